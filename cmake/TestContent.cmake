# The tests play on a copy of the content whose promo codes are their own (tests/content/): the
# shipped codes are known to the game by their hashes only, and to no test. Both the desktop and
# the browser builds make it: portlot_test_content(DIR FONT FILE...) copies the content FILEs and
# the FONT into DIR, with the tests' settings.json, as the target portlot_test_content.
function(portlot_test_content dir font)
  set(copies)
  foreach(content_file ${ARGN})
    get_filename_component(content_name ${content_file} NAME)
    if(content_name STREQUAL "settings.json")
      continue()
    endif()
    add_custom_command(OUTPUT ${dir}/${content_name}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${content_file} ${dir}/${content_name}
                       DEPENDS ${content_file})
    list(APPEND copies ${dir}/${content_name})
  endforeach()
  add_custom_command(OUTPUT ${dir}/settings.json
                     COMMAND ${CMAKE_COMMAND} -DSETTINGS=${CMAKE_SOURCE_DIR}/content/settings.json
                             -DPROMO=${CMAKE_SOURCE_DIR}/tests/content/promo_codes.json -DOUT=${dir}/settings.json
                             -P ${CMAKE_SOURCE_DIR}/tests/content/TestSettings.cmake
                     DEPENDS ${CMAKE_SOURCE_DIR}/content/settings.json ${CMAKE_SOURCE_DIR}/tests/content/promo_codes.json
                             ${CMAKE_SOURCE_DIR}/tests/content/TestSettings.cmake)
  list(APPEND copies ${dir}/settings.json)
  add_custom_command(OUTPUT ${dir}/DejaVuSans.ttf COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${dir}/DejaVuSans.ttf
                     DEPENDS ${font})
  list(APPEND copies ${dir}/DejaVuSans.ttf)
  add_custom_target(portlot_test_content ALL DEPENDS ${copies})
endfunction()
