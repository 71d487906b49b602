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
  target_compile_options(${target} PRIVATE ${LUMORA_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} lumora_testsupport GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "LUMORA_TEST_OUT=${CMAKE_BINARY_DIR}/out")
endfunction()
