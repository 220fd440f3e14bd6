# The libFuzzer programs (clang only), <name>_fuzz: fuzz/<name>_fuzz.cpp with what it reads.
# The record readers and the stand-in's query reader are compiled into their programs, so
# that the coverage instrumentation reaches them. The redaction and the failure road are
# the application layer's, linked as that layer is built: fuzz/CMakeLists.txt instruments
# the layer as well, the test build does not (there that program is guided by its own code).
set(FERROWIN_FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)

function(ferrowin_libfuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;INCLUDES")
  set(target ${name}_fuzz)
  set(sources ${FERROWIN_FUZZ_DIR}/${name}_fuzz.cpp ${arg_SOURCES})
  add_executable(${target} ${sources})
  ferrowin_unity_by_folder(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${arg_INCLUDES})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  if(FERROWIN_SANITIZER_RUNTIME_DIR)
    # The sanitizers' runtime is a shared library here, which the loader must meet before any
    # other; -fsanitize=fuzzer would make the driver name the C++ library ahead of it, so
    # libFuzzer's own archive is linked by name instead.
    target_link_libraries(${target} PRIVATE
      -Wl,--whole-archive ${FERROWIN_SANITIZER_RUNTIME_DIR}/libclang_rt.fuzzer-x86_64.a -Wl,--no-whole-archive)
  else()
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  endif()
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
endfunction()

file(GLOB FERROWIN_FUZZ_RECORD_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/dataModels/*.cpp)
ferrowin_libfuzzer(records
  SOURCES ${FERROWIN_FUZZ_RECORD_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/record_samples.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/tests
  LIBRARIES Qt6::Core simdjson::simdjson nlohmann_json::nlohmann_json)

# The stand-in server's query reader and evaluator (filter, sort, paging).
set(STANDIN_SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/standin-server/src)
ferrowin_libfuzzer(query
  SOURCES ${STANDIN_SOURCE_DIR}/query.cpp ${STANDIN_SOURCE_DIR}/schema.cpp ${STANDIN_SOURCE_DIR}/dates.cpp
  INCLUDES ${STANDIN_SOURCE_DIR}
  LIBRARIES nlohmann_json::nlohmann_json PkgConfig::RE2)

# The redaction of logged and reported bodies and the failure road, over what the server
# may answer.
ferrowin_libfuzzer(redaction LIBRARIES ferrowin_app)
