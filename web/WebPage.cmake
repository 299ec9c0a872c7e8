# The browser page around the game, included by the web build.
#
# Copies the page (index.html, its script and style, the service worker, the web app manifest and
# the icons) into PORTLOT_WEB_OUT beside the game's portlot.js, portlot.wasm and portlot.data, and
# writes files.json there: every file the service worker keeps for playing offline, with its size,
# and a version that changes with any of their contents.
#
#   PORTLOT_WEB_OUT           the folder to fill (default: the build folder)
#   PORTLOT_WEB_GAME_TARGET   the target that links portlot.js (default: portlot)
#   PORTLOT_WEB_EXTRA_FILES   more files of that folder the game needs (names relative to it)

if(NOT DEFINED PORTLOT_WEB_OUT)
  set(PORTLOT_WEB_OUT ${CMAKE_BINARY_DIR})
endif()
if(NOT DEFINED PORTLOT_WEB_GAME_TARGET)
  set(PORTLOT_WEB_GAME_TARGET portlot)
endif()

set(PORTLOT_WEB_PAGE_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(PORTLOT_WEB_PAGE_FILES
    index.html page.css page.js sw.js manifest.webmanifest
    icons/icon-192.png icons/icon-512.png icons/apple-touch-icon.png)
set(PORTLOT_WEB_GAME_FILES portlot.js portlot.wasm portlot.data ${PORTLOT_WEB_EXTRA_FILES})

set(portlot_web_copied "")
foreach(name IN LISTS PORTLOT_WEB_PAGE_FILES)
  add_custom_command(
    OUTPUT ${PORTLOT_WEB_OUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PORTLOT_WEB_PAGE_SOURCE}/${name} ${PORTLOT_WEB_OUT}/${name}
    DEPENDS ${PORTLOT_WEB_PAGE_SOURCE}/${name}
    COMMENT "Copying the page's ${name}"
    VERBATIM)
  list(APPEND portlot_web_copied ${PORTLOT_WEB_OUT}/${name})
endforeach()
add_custom_target(portlot_web_page_files DEPENDS ${portlot_web_copied})

# One list for the command line: a ';' there would split it into several arguments.
set(portlot_web_all_files ${PORTLOT_WEB_PAGE_FILES} ${PORTLOT_WEB_GAME_FILES})
list(JOIN portlot_web_all_files "|" portlot_web_files_arg)
set(PORTLOT_WEB_FILES_JSON_COMMAND
    ${CMAKE_COMMAND} -DDIR=${PORTLOT_WEB_OUT} -DFILES=${portlot_web_files_arg}
    -P ${PORTLOT_WEB_PAGE_SOURCE}/FilesJson.cmake)

# Run on every build (it is quick and rewrites files.json only when a file changed), so that a
# change to the page alone gives a new version too.
add_custom_target(portlot_web_page ALL
                  COMMAND ${PORTLOT_WEB_FILES_JSON_COMMAND}
                  COMMENT "Listing the page's files in files.json"
                  VERBATIM)
add_dependencies(portlot_web_page portlot_web_page_files)

# The game's target may be defined after this file is included: tie the two together once the
# whole folder has been read. The page is copied before the game links, so the game's own step
# after linking finds every file to list.
function(portlot_web_page_attach)
  if(NOT TARGET ${PORTLOT_WEB_GAME_TARGET})
    list(JOIN PORTLOT_WEB_GAME_FILES ", " game_files)
    message(STATUS "The browser page: no target ${PORTLOT_WEB_GAME_TARGET} here; files.json lists "
                   "${game_files} once they are in ${PORTLOT_WEB_OUT}")
    return()
  endif()
  add_dependencies(${PORTLOT_WEB_GAME_TARGET} portlot_web_page_files)
  add_dependencies(portlot_web_page ${PORTLOT_WEB_GAME_TARGET})
  add_custom_command(TARGET ${PORTLOT_WEB_GAME_TARGET} POST_BUILD
                     COMMAND ${PORTLOT_WEB_FILES_JSON_COMMAND}
                     COMMENT "Listing the page's files in files.json"
                     VERBATIM)
endfunction()
cmake_language(DEFER CALL portlot_web_page_attach)
