# One CTest entry per test suite of a GoogleTest program: the suite's tests run in one process
# (--gtest_filter=Suite.*), so a test pays for starting the program once per suite rather than
# once per test. The suites are listed after each build of the program, as gtest_discover_tests
# lists tests, into a file CTest includes.
set(OVK_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesAddTests.cmake)

# ovk_add_gtest_suites(TARGET [PREFIX text] [TIMEOUT seconds] [RESOURCE_LOCK name]
#                      [ENVIRONMENT VAR=value...] [SECONDS Suite=seconds...])
# PREFIX goes before each suite's name, to keep the entries of two programs apart. Each entry
# counts as OVK_TEST_SLOTS_PER_CORE processors (a core's worth), or 1 where that is not set.
# A suite SECONDS names (by its entry's name) gets the COST 10000 + seconds, the measure the
# end-to-end walks are ordered by (tests/CMakeLists.txt), so that the longest start first.
function(ovk_add_gtest_suites target)
  cmake_parse_arguments(ARG "" "PREFIX;TIMEOUT;RESOURCE_LOCK" "ENVIRONMENT;SECONDS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set(processors 1)
  if(OVK_TEST_SLOTS_PER_CORE)
    set(processors ${OVK_TEST_SLOTS_PER_CORE})
  endif()
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  # The environment crosses the command line with "|" between its entries.
  string(REPLACE ";" "|" environment "${ARG_ENVIRONMENT}")
  string(REPLACE ";" "|" seconds "${ARG_SECONDS}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
            -D CTEST_FILE=${ctest_file}
            -D TEST_PREFIX=${ARG_PREFIX}
            -D TEST_TIMEOUT=${ARG_TIMEOUT}
            -D TEST_PROCESSORS=${processors}
            -D TEST_RESOURCE_LOCK=${ARG_RESOURCE_LOCK}
            "-DTEST_ENVIRONMENT=${environment}"
            "-DTEST_SECONDS=${seconds}"
            -P ${OVK_GTEST_SUITES_SCRIPT}
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  # Before the first build there is no list yet: CTest then finds no entries for the program.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_file})
endfunction()
