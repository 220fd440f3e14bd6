# Run after a test program is linked: asks it for its tests and writes the CTest file
# that runs it once per suite. One process per suite rather than per test: the start of
# a sanitized Qt program (loading and relocating the libraries, the application object)
# costs more than most tests, and a suite's tests share their set-up anyway.
#
# The program also names the ctest labels of its suites and tests (FERROWIN_SUITE_LABEL and
# FERROWIN_TEST_LABEL, tests/support/ctest_labels.h); each CTest test carries those of what
# it runs. What is labelled timezone depends on the local time zone: it runs a second time,
# in a zone west of universal time, under the same labels.
#
# A program whose tests each take long (EACH_TEST set: the end-to-end runs, the fault
# table) runs a process per test instead, so that its tests run side by side.
#
#   cmake -D EXE=... -D OUT=... -D COST=... [-D EACH_TEST=ON] -P list_suites.cmake

cmake_minimum_required(VERSION 3.25)

set(zone_label timezone)

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${EXE}" --ctest_labels --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} could not list its tests (${status}):\n${listing}${errors}")
endif()

# The labels come first, one "ctest-label <label> <Suite>[.<test>]" line each. Then gtest
# lists "Suite." lines, each followed by its "  test" lines; either may end in a comment
# that names the parameter or the type ("  # GetParam() = ...", "  # TypeParam = ...").
# A suite is labelled by the name it is declared with: without the prefix of its
# instantiation ("Table/Suite") or, when typed, the name of its type ("Suite/Type"); a
# test without the name of its case ("test/case").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(labelled "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ctest-label ([^ ]+) ([^ ]+)$")
    list(APPEND "labels_of_${CMAKE_MATCH_2}" "${CMAKE_MATCH_1}")
    list(APPEND labelled "${CMAKE_MATCH_2}")
    continue()
  endif()
  set(typed OFF)
  if(line MATCHES "[ ]+# TypeParam = ")
    set(typed ON)
  endif()
  string(REGEX REPLACE "[ ]+#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set("tests_of_${suite}" "")
    set(declared "${suite}")
    if(typed)
      string(REGEX REPLACE "/[^/]*$" "" declared "${declared}")
    endif()
    string(REGEX REPLACE "^.*/" "" declared "${declared}")
    set("declared_${suite}" "${declared}")
  elseif(line MATCHES "^  (.+)$")
    list(APPEND "tests_of_${suite}" "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES labelled)

set(content "")
function(add_entry name filter zone labels)
  string(APPEND content
    "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT TZ=${zone} COST ${COST}")
  if(NOT labels STREQUAL "")
    string(APPEND content " LABELS [==[${labels}]==]")
  endif()
  string(APPEND content ")\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

# Each test carries the labels of its suite and its own; a suite's run, those of its tests.
set(found "")
foreach(suite IN LISTS suites)
  set(declared "${declared_${suite}}")
  list(APPEND found "${declared}")
  set(suite_labels "")
  set(west "")
  foreach(test IN LISTS "tests_of_${suite}")
    string(REGEX REPLACE "/.*$" "" declared_test "${test}")
    set(labels ${labels_of_${declared}})
    if(DEFINED "labels_of_${declared}.${declared_test}")
      list(APPEND labels ${labels_of_${declared}.${declared_test}})
      list(APPEND found "${declared}.${declared_test}")
    endif()
    list(REMOVE_DUPLICATES labels)
    set("labels_of_test_${test}" "${labels}")
    list(APPEND suite_labels ${labels})
    if(zone_label IN_LIST labels)
      list(APPEND west "${suite}.${test}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suite_labels)
  if(EACH_TEST)
    foreach(test IN LISTS "tests_of_${suite}")
      add_entry("${suite}.${test}" "${suite}.${test}" Asia/Kolkata "${labels_of_test_${test}}")
      if("${suite}.${test}" IN_LIST west)
        add_entry("westOfUtc.${suite}.${test}" "${suite}.${test}" America/New_York "${labels_of_test_${test}}")
      endif()
    endforeach()
  else()
    add_entry("${suite}" "${suite}.*" Asia/Kolkata "${suite_labels}")
    if(west)
      if(zone_label IN_LIST "labels_of_${declared}")
        set(west "${suite}.*")
      endif()
      list(JOIN west ":" west)
      add_entry("westOfUtc.${suite}" "${west}" America/New_York "${suite_labels}")
    endif()
  endif()
endforeach()

foreach(name IN LISTS labelled)
  if(NOT name IN_LIST found)
    message(FATAL_ERROR "${EXE} gives a ctest label to ${name}, which is none of its suites or tests")
  endif()
endforeach()
file(WRITE "${OUT}" "${content}")
