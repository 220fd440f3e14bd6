# Run after a test program is linked: asks it for its tests and writes the CTest file
# that runs it once per suite. One process per suite rather than per test: the start of
# a sanitized Qt program (loading and relocating the libraries, the application object)
# costs more than most tests, and a suite's tests share their set-up anyway.
#
# Suites whose name holds "Date", and the tests of other suites whose name does, depend
# on the local time zone: they run a second time in a zone west of universal time.
#
# A program whose tests each take long (EACH_TEST set: the end-to-end runs, the fault
# table) runs a process per test instead, so that its tests run side by side.
#
#   cmake -D EXE=... -D OUT=... -D COST=... [-D EACH_TEST=ON] -P list_suites.cmake

cmake_minimum_required(VERSION 3.25)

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
function(add_entry name filter zone)
  string(APPEND content
    "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT TZ=${zone} COST ${COST})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

foreach(suite IN LISTS suites)
  set(west "")
  foreach(test IN LISTS "tests_of_${suite}")
    if(suite MATCHES "Date" OR test MATCHES "Date")
      list(APPEND west "${suite}.${test}")
    endif()
  endforeach()
  if(EACH_TEST)
    foreach(test IN LISTS "tests_of_${suite}")
      add_entry("${suite}.${test}" "${suite}.${test}" Asia/Kolkata)
      if("${suite}.${test}" IN_LIST west)
        add_entry("westOfUtc.${suite}.${test}" "${suite}.${test}" America/New_York)
      endif()
    endforeach()
  else()
    add_entry("${suite}" "${suite}.*" Asia/Kolkata)
    if(west)
      if(suite MATCHES "Date")
        set(west "${suite}.*")
      endif()
      list(JOIN west ":" west)
      add_entry("westOfUtc.${suite}" "${west}" America/New_York)
    endif()
  endif()
endforeach()
file(WRITE "${OUT}" "${content}")
