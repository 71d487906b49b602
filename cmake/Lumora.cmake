# Helpers shared by every folder of the project.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(LUMORA_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# lumora_library(<target> [DEPS <targets or libraries>...] [PKG <pkg-config modules>...])
# Builds every .cpp of the calling folder (recursively) into one static library.
function(lumora_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PKG" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${LUMORA_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} Threads::Threads)
  foreach(pkg ${ARG_PKG})
    string(MAKE_C_IDENTIFIER "pkg_${pkg}" var)
    pkg_check_modules(${var} REQUIRED IMPORTED_TARGET ${pkg})
    target_link_libraries(${target} PUBLIC PkgConfig::${var})
  endforeach()
endfunction()

# lumora_test(<target> DEPS <targets>...)
# One GoogleTest program from every .cpp of the calling folder; each test case is a ctest test.
function(lumora_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  # Test files are most of the build: they are optimized less and carry less debug detail than the
  # code under test, and each program parses GoogleTest and the common standard headers once.
  target_compile_options(${target} PRIVATE ${LUMORA_WARNINGS} $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <filesystem> <fstream> <functional> <memory>
                            <string> <vector>)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} lumora_testsupport GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "LUMORA_TEST_OUT=${CMAKE_BINARY_DIR}/out")
endfunction()

# lumora_fuzzer(<name> DEPS <targets>...): fuzz/<name>/*.cpp -> fuzz_<name>, a libFuzzer program.
# Its seed corpus lives in fuzz/<name>/corpus/.
function(lumora_fuzzer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(fuzz_${name} ${sources})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers fuzz_${name})
endfunction()

# lumora_benchmark(<name> DEPS <targets>...): bench/<name>/*.cpp -> bench_<name> (Google Benchmark,
# with the main of bench/support/Comparison.cpp).
function(lumora_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${name} ${sources})
  target_compile_options(bench_${name} PRIVATE ${LUMORA_WARNINGS})
  target_compile_definitions(bench_${name} PRIVATE LUMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} lumora_benchmain)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
