# The fuzz targets built as scripts/fuzz.sh builds them, libFuzzer programs made by clang, but
# unoptimised and without the sanitizers: a change that clang refuses fails this build, not the
# next campaign. A build tree of its own (clang-check), on half the processors by default, as
# the rest of this build runs beside it.
#
# Included before any other target is made: Ninja starts the steps that are ready in the order
# its build file lists them, and this chain (a configure, then a build of its own) so starts at
# once, where listed after the test programs it started last and ran alone at the end.
if(OVK_CLANG_CHECK AND OVK_TESTS AND NOT OVK_FUZZ)
  include(ExternalProject)
  cmake_host_system_information(RESULT ovk_processors QUERY NUMBER_OF_LOGICAL_CORES)
  math(EXPR ovk_half_the_processors "(${ovk_processors} + 1) / 2")
  set(OVK_CLANG_CHECK_JOBS ${ovk_half_the_processors} CACHE STRING "Jobs of the clang build of the fuzz targets")
  ExternalProject_Add(fuzz_clang_check
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/clang-check
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DOVK_FUZZ=ON
               -DOVK_TESTS=ON -DOVK_BENCH=OFF -DOVK_UNITY_TESTS=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g0"
               "-DCMAKE_C_FLAGS_DEBUG=-O0 -g0"
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target fuzz_programs --parallel ${OVK_CLANG_CHECK_JOBS}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)
endif()
