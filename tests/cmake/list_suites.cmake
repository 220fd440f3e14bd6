# Run after a test program is linked: asks it for its tests and writes the CTest file
# that runs it once per suite. One process per suite rather than per test: the start of
# a sanitized Qt program (loading and relocating the libraries, the application object)
# costs more than most tests, and a suite's tests share their set-up anyway.
#
# Suites whose name holds "Date", and the tests of other suites whose name does, depend
# on the local time zone: they run a second time in a zone west of universal time.
#
#   cmake -D EXE=... -D OUT=... -D COST=... -P list_suites.cmake

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} could not list its tests (${status}):\n${listing}${errors}")
endif()

# gtest lists "Suite." lines, each followed by its "  test" lines; either may end in a
# comment that names the parameter ("  # GetParam() = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ ]+#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set("tests_of_${suite}" "")
  elseif(line MATCHES "^  (.+)$")
    list(APPEND "tests_of_${suite}" "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(content "")
foreach(suite IN LISTS suites)
  string(APPEND content
    "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT TZ=Asia/Kolkata COST ${COST})\n")
  set(west "")
  if(suite MATCHES "Date")
    set(west "${suite}.*")
  else()
    foreach(test IN LISTS "tests_of_${suite}")
      if(test MATCHES "Date")
        list(APPEND west "${suite}.${test}")
      endif()
    endforeach()
    list(JOIN west ":" west)
  endif()
  if(west)
    string(APPEND content
      "add_test([==[westOfUtc.${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${west}]==])\n"
      "set_tests_properties([==[westOfUtc.${suite}]==] PROPERTIES ENVIRONMENT TZ=America/New_York COST ${COST})\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${content}")
