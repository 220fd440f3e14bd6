# Every fuzz target also runs with the tests, for a bounded time, through a driver of our
# own (replay_main.cpp) in the compiler and sanitizers of the test build: its corpus, then
# random mutations of it. The coverage-guided runs of scripts/fuzz need clang; these do not.
set(FERROWIN_FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)
set(FERROWIN_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz target runs with the tests")
# The tests run one fixed sequence of inputs, so that a run that fails fails again; a
# slower machine runs a shorter part of the same sequence. Runs by hand take a new seed.
set(FERROWIN_FUZZ_SEED 1 CACHE STRING "The seed of the mutations the fuzz tests run")

function(ferrowin_fuzz_replay name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DICT" "SOURCES;LIBRARIES;INCLUDES")
  set(target ${name}_fuzz_replay)
  add_executable(${target} ${FERROWIN_FUZZ_DIR}/replay_main.cpp ${FERROWIN_FUZZ_DIR}/${name}_fuzz.cpp ${arg_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${arg_INCLUDES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
  set(command ${target} --seconds ${FERROWIN_FUZZ_SECONDS} --seed ${FERROWIN_FUZZ_SEED} --crash-file ${CMAKE_CURRENT_BINARY_DIR}/${name}-fuzz-crash.bin)
  if(arg_DICT)
    list(APPEND command --dict ${FERROWIN_FUZZ_DIR}/${arg_DICT})
  endif()
  add_test(NAME fuzz.${name} COMMAND ${command} ${FERROWIN_FUZZ_DIR}/corpus/${name})
  set_tests_properties(fuzz.${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Asia/Kolkata" LABELS fuzz COST 50)
endfunction()

ferrowin_fuzz_replay(records
  SOURCES ${PROJECT_SOURCE_DIR}/tests/support/record_samples.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/tests
  LIBRARIES ferrowin_records)
ferrowin_fuzz_replay(query DICT query.dict
  INCLUDES ${PROJECT_SOURCE_DIR}/tools/standin-server/src
  LIBRARIES standin_core)
ferrowin_fuzz_replay(redaction LIBRARIES ferrowin_app)
