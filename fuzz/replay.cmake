# Every fuzz target also runs with the tests, for a bounded time, through a driver of our
# own (replay_main.cpp) in the compiler and sanitizers of the test build: its corpus, then
# random mutations of it. The coverage-guided runs of scripts/fuzz need clang; these do not.
set(FERROWIN_FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)
set(FERROWIN_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz target runs with the tests")
# The tests run one fixed sequence of inputs, so that a run that fails fails again; a
# slower machine runs a shorter part of the same sequence. Runs by hand take a new seed.
set(FERROWIN_FUZZ_SEED 1 CACHE STRING "The seed of the mutations the fuzz tests run")

# A clang test build also builds every target as a libFuzzer program, guided by coverage,
# and runs each for FERROWIN_LIBFUZZER_SECONDS with the tests (libfuzzer.<name>), from its
# corpus and with the same seed (fuzz/libfuzzer_run.cmake).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND FERROWIN_SANITIZE AND NOT FERROWIN_FUZZ)
  include(${FERROWIN_FUZZ_DIR}/libfuzzer.cmake)
endif()
set(FERROWIN_LIBFUZZER_SECONDS 10 CACHE STRING "How long each libFuzzer program runs with the tests")
set(FERROWIN_LIBFUZZER_RUNS 1000000 CACHE STRING "The most inputs each libFuzzer program runs with the tests")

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
  if(TARGET ${name}_fuzz)
    set(run -D FUZZER=$<TARGET_FILE:${name}_fuzz> -D CORPUS=${FERROWIN_FUZZ_DIR}/corpus/${name}
      -D SCRATCH=${CMAKE_CURRENT_BINARY_DIR}/libfuzzer-${name} -D SECONDS=${FERROWIN_LIBFUZZER_SECONDS}
      -D RUNS=${FERROWIN_LIBFUZZER_RUNS} -D SEED=${FERROWIN_FUZZ_SEED})
    if(arg_DICT)
      list(APPEND run -D DICT=${FERROWIN_FUZZ_DIR}/${arg_DICT})
    endif()
    add_test(NAME libfuzzer.${name} COMMAND ${CMAKE_COMMAND} ${run} -P ${FERROWIN_FUZZ_DIR}/libfuzzer_run.cmake)
    # Leaks are the other tests' to find; a fuzzer stops at the first crash or failed check.
    set_tests_properties(libfuzzer.${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Asia/Kolkata;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:intercept_tls_get_addr=0"
      LABELS fuzz COST 50)
  endif()
endfunction()

ferrowin_fuzz_replay(records
  SOURCES ${PROJECT_SOURCE_DIR}/tests/support/record_samples.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/tests
  LIBRARIES ferrowin_records)
ferrowin_fuzz_replay(query DICT query.dict
  INCLUDES ${PROJECT_SOURCE_DIR}/tools/standin-server/src
  LIBRARIES standin_core)
ferrowin_fuzz_replay(redaction LIBRARIES ferrowin_app)
