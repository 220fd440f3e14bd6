# Runs one libFuzzer program as a test, for at most SECONDS and RUNS inputs, seeded with
# SEED: from the committed CORPUS, writing what it finds to SCRATCH, which is emptied first,
# so that every run starts from the same inputs and the committed corpus is never written.
#   cmake -D FUZZER=... -D CORPUS=... -D SCRATCH=... -D SECONDS=... -D RUNS=... -D SEED=... [-D DICT=...] -P libfuzzer_run.cmake
file(REMOVE_RECURSE ${SCRATCH} ${SCRATCH}-crash)
file(MAKE_DIRECTORY ${SCRATCH} ${SCRATCH}-crash)
set(options -max_total_time=${SECONDS} -runs=${RUNS} -seed=${SEED} -timeout=30 -rss_limit_mb=4096
  -artifact_prefix=${SCRATCH}-crash/)
if(DICT)
  list(APPEND options -dict=${DICT})
endif()
execute_process(COMMAND ${FUZZER} ${options} ${SCRATCH} ${CORPUS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${status}); the input it failed on is in ${SCRATCH}-crash")
endif()
