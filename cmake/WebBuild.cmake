# The browser build (cmake --preset web): the same engine, game and program compiled to
# WebAssembly with emscripten, linked twice:
#   portlot       the page's game (build/web/portlot.js, .wasm, .data): WebGL 2, saves in the
#                 browser's storage, the content and font as a preloaded package;
#   portlot-node  the same code for Node.js on the real file system, which runs the scenario
#                 files (scripts/web-scenario) as `portlot scenario` does on the desktop.
# The libraries come from Debian's source packages, built once by scripts/web-deps.sh into
# build/web-deps/prefix; the header-only ones (glm, fmt, nlohmann-json, CLI11) from Debian's
# packages, seen through a folder of their own so no other desktop header leaks in.

set(PORTLOT_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps.sh put the browser build's libraries")
if(NOT EXISTS "${PORTLOT_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${PORTLOT_WEB_PREFIX}/src/sqlite3/sqlite3.c")
  message(FATAL_ERROR "The browser build's libraries are not built in ${PORTLOT_WEB_PREFIX}: run ./play.sh --web, "
                      "or source scripts/common.sh and scripts/web-deps.sh and run portlot_web_deps")
endif()

set(PORTLOT_WEB_HEADERS "${CMAKE_BINARY_DIR}/debian-headers")
file(MAKE_DIRECTORY "${PORTLOT_WEB_HEADERS}")
foreach(dir glm fmt nlohmann CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the Debian packages of scripts/common.sh")
  endif()
  if(NOT EXISTS "${PORTLOT_WEB_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${PORTLOT_WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()

# Compiled for speed with WebAssembly's own exceptions (the game throws on bad content and
# files); no threads, so the page needs no cross-origin isolation from its host.
set(PORTLOT_WEB_FLAGS -fwasm-exceptions)
add_compile_options(${PORTLOT_WEB_FLAGS} -O2)
add_link_options(${PORTLOT_WEB_FLAGS} -O2)

# SQLite from its one-file source. Exclusive locking keeps the write-ahead log's index in memory
# (the browser's file system has no shared memory); one thread.
add_library(portlot_sqlite STATIC "${PORTLOT_WEB_PREFIX}/src/sqlite3/sqlite3.c")
target_include_directories(portlot_sqlite SYSTEM PUBLIC "${PORTLOT_WEB_PREFIX}/src/sqlite3")
target_compile_definitions(portlot_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_OMIT_LOAD_EXTENSION
                                                  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(portlot_sqlite PRIVATE -w)

# Dear ImGui from its sources.
set(PORTLOT_IMGUI "${PORTLOT_WEB_PREFIX}/src/imgui")
add_library(portlot_imgui STATIC ${PORTLOT_IMGUI}/imgui.cpp ${PORTLOT_IMGUI}/imgui_draw.cpp ${PORTLOT_IMGUI}/imgui_tables.cpp
                                 ${PORTLOT_IMGUI}/imgui_widgets.cpp ${PORTLOT_IMGUI}/imgui_stdlib.cpp)
target_include_directories(portlot_imgui SYSTEM PUBLIC ${PORTLOT_IMGUI})
target_compile_options(portlot_imgui PRIVATE -w)

add_library(portlot_web_libs INTERFACE)
target_include_directories(portlot_web_libs SYSTEM INTERFACE "${PORTLOT_WEB_HEADERS}" "${PORTLOT_WEB_PREFIX}/include"
                                                             "${PORTLOT_WEB_PREFIX}/include/SDL2" "${PORTLOT_WEB_PREFIX}/include/bullet")
target_compile_definitions(portlot_web_libs INTERFACE FMT_HEADER_ONLY=1)
target_link_libraries(portlot_web_libs INTERFACE portlot_sqlite portlot_imgui
                      ${PORTLOT_WEB_PREFIX}/lib/libSDL2.a ${PORTLOT_WEB_PREFIX}/lib/libBulletDynamics.a
                      ${PORTLOT_WEB_PREFIX}/lib/libBulletCollision.a ${PORTLOT_WEB_PREFIX}/lib/libLinearMath.a
                      ${PORTLOT_WEB_PREFIX}/lib/libsodium.a)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
add_library(portlot_engine STATIC ${ENGINE_SOURCES})
target_include_directories(portlot_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(portlot_engine PUBLIC portlot_web_libs)
target_compile_definitions(portlot_engine PUBLIC PORTLOT_VERSION="${PROJECT_VERSION}")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(portlot_game OBJECT ${GAME_SOURCES})
target_link_libraries(portlot_game PUBLIC portlot_engine)

file(GLOB APP_LIB_SOURCES CONFIGURE_DEPENDS app/*.cpp app/scenario/*.cpp)
list(REMOVE_ITEM APP_LIB_SOURCES ${CMAKE_SOURCE_DIR}/app/main.cpp)
add_library(portlot_app OBJECT ${APP_LIB_SOURCES})
target_link_libraries(portlot_app PUBLIC portlot_game)

# The common standard and library headers (PORTLOT_PCH_HEADERS, set before this file is read)
# compiled once per target, as the desktop's clang builds do (emscripten's compiler is a clang).
option(PORTLOT_PCH "Precompile the common standard and library headers" ON)
if(PORTLOT_PCH)
  foreach(target portlot_engine portlot_game portlot_app)
    target_precompile_headers(${target} PRIVATE ${PORTLOT_PCH_HEADERS})
  endforeach()
endif()

# The content the page preloads: the game's files and its font, as the desktop build lays them
# out beside the program.
set(PORTLOT_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "DejaVu Sans, copied into the game's content (Debian: fonts-dejavu-core)")
file(GLOB CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(PORTLOT_WEB_CONTENT "${CMAKE_BINARY_DIR}/content")
set(CONTENT_COPIES)
foreach(content_file ${CONTENT_FILES} ${PORTLOT_FONT_FILE})
  get_filename_component(content_name ${content_file} NAME)
  add_custom_command(OUTPUT ${PORTLOT_WEB_CONTENT}/${content_name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${content_file} ${PORTLOT_WEB_CONTENT}/${content_name}
                     DEPENDS ${content_file})
  list(APPEND CONTENT_COPIES ${PORTLOT_WEB_CONTENT}/${content_name})
endforeach()
add_custom_target(portlot_content ALL DEPENDS ${CONTENT_COPIES})

# The page's folder, apart from the build's own files: exactly what a web host serves.
set(PORTLOT_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the browser build writes the page")
set(PORTLOT_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
                            "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS,ENV]")

# The page's game. SDL's sound calls two of emscripten's own script functions by name; they are
# listed in a file, as a '$' would not survive the build's shell.
set(PORTLOT_WEB_SDL_FUNCS "${CMAKE_BINARY_DIR}/sdl-library-funcs.json")
file(WRITE "${PORTLOT_WEB_SDL_FUNCS}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
add_executable(portlot app/main.cpp app/web/WebMain.cpp)
target_compile_definitions(portlot PRIVATE PORTLOT_WEB_PAGE=1)
target_link_libraries(portlot PRIVATE portlot_app portlot_game portlot_engine)
set_target_properties(portlot PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PORTLOT_WEB_OUT}")
target_link_options(portlot PRIVATE ${PORTLOT_WEB_COMMON_LINK} -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PORTLOT_WEB_SDL_FUNCS}"
                    -lidbfs.js "--pre-js=${CMAKE_SOURCE_DIR}/web/module.js"
                    "--preload-file=${PORTLOT_WEB_CONTENT}@/content"
                    "-sEXPORTED_FUNCTIONS=[_main,_htons,_ntohs,_portlot_web_status,_portlot_web_persisted,_portlot_web_stored,_portlot_web_pause,_portlot_web_picked]")
set_property(TARGET portlot APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/module.js ${CONTENT_COPIES})
add_dependencies(portlot portlot_content)

# The same code for Node.js: the scenario runner and the command line, on the real file system.
add_executable(portlot-node app/main.cpp)
target_link_libraries(portlot-node PRIVATE portlot_app portlot_game portlot_engine)
set_target_properties(portlot-node PROPERTIES SUFFIX ".js")
target_link_options(portlot-node PRIVATE ${PORTLOT_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sMAX_WEBGL_VERSION=2
                    "-sEXPORTED_FUNCTIONS=[_main,_htons,_ntohs]"
                    "--pre-js=${CMAKE_SOURCE_DIR}/web/node.js")
set_property(TARGET portlot-node APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node.js)

if(EXISTS ${CMAKE_SOURCE_DIR}/web/WebPage.cmake)
  set(PORTLOT_WEB_GAME_TARGET portlot)
  include(${CMAKE_SOURCE_DIR}/web/WebPage.cmake)
endif()

# The browser build's own tests (ctest --preset web): the scenario files on Node.js, and the game
# in a real browser.
enable_testing()
# The tests play on the content with the tests' own promo codes, as the desktop suite does.
include(${CMAKE_SOURCE_DIR}/cmake/TestContent.cmake)
set(TEST_CONTENT_DIR ${CMAKE_BINARY_DIR}/test-content)
portlot_test_content(${TEST_CONTENT_DIR} ${PORTLOT_FONT_FILE} ${CONTENT_FILES})

# Every scenario file on the WebAssembly build, as the desktop suite runs each on the program,
# but those that need a picture drawn: Node.js has no GL to draw one (the browser tests see the
# pictures there).
set(PORTLOT_WEB_PICTURE_SCENARIOS photo_mode)
file(GLOB SCENARIO_FILES CONFIGURE_DEPENDS tests/scenarios/*.scn)
foreach(scenario ${SCENARIO_FILES})
  get_filename_component(scenario_name ${scenario} NAME_WE)
  if(scenario_name IN_LIST PORTLOT_WEB_PICTURE_SCENARIOS)
    continue()
  endif()
  add_test(NAME web_scenario.${scenario_name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-scenario ${scenario})
  set_tests_properties(web_scenario.${scenario_name} PROPERTIES LABELS web ENVIRONMENT
                       "PORTLOT_CONTENT_DIR=${TEST_CONTENT_DIR};PORTLOT_WEB_NODE=${CMAKE_BINARY_DIR}/portlot-node.js")
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/web/WebTests.cmake)
  include(${CMAKE_SOURCE_DIR}/tests/web/WebTests.cmake)
endif()
