# The game in a real browser (label web): each script serves the page's folder on loopback and
# drives headless Chromium through its DevTools protocol, with Debian's python3 and its
# python3-websocket. The scripts find the page through their argument. They share the machine's
# browser one at a time: the game is slow on the software renderer, and two at once would only
# make each wait longer.
find_program(PORTLOT_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT PORTLOT_WEB_PYTHON)
  find_program(PORTLOT_WEB_PYTHON python3)
endif()
set(PORTLOT_WEB_TESTS "${CMAKE_SOURCE_DIR}/tests/web")

# portlot_web_test(NAME SCRIPT TIMEOUT LABELS [ENV...])
function(portlot_web_test name script timeout labels)
  add_test(NAME ${name} COMMAND ${PORTLOT_WEB_PYTHON} "${PORTLOT_WEB_TESTS}/${script}" "${PORTLOT_WEB_OUT}")
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${timeout} SKIP_RETURN_CODE 77
                                          RESOURCE_LOCK portlot_browser ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;${ARGN}")
endfunction()

portlot_web_test(web_page_load test_page_load.py 300 web)
portlot_web_test(web_play_touch test_play_touch.py 900 web)
portlot_web_test(web_offline test_offline.py 600 web)
portlot_web_test(web_second_tab test_second_tab.py 300 web)
portlot_web_test(web_unreadable test_unreadable.py 300 web)
# Kills of the browser during play: a few in the normal run, fifty in the long one (each kill
# waits for a rewarded advert's end, about twenty seconds a round).
portlot_web_test(web_kills test_kills.py 900 web PORTLOT_WEB_KILLS=10)
portlot_web_test(web_kills_long test_kills.py 3600 "long;kills" PORTLOT_WEB_KILLS=50)
