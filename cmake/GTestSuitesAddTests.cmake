# Run after a GoogleTest program is built: lists its suites and writes one add_test per suite
# into CTEST_FILE (see GTestSuites.cmake). Inputs: TEST_EXECUTABLE, CTEST_FILE, TEST_PREFIX,
# TEST_TIMEOUT, TEST_PROCESSORS, TEST_RESOURCE_LOCK, TEST_ENVIRONMENT and TEST_SECONDS (entries
# separated by "|"; Suite=seconds gives that entry the COST 10000 + seconds).
string(REPLACE "|" ";" environment "${TEST_ENVIRONMENT}")
foreach(entry IN LISTS environment)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${entry}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors TIMEOUT 300)
if(NOT result EQUAL 0)
  file(REMOVE ${CTEST_FILE})
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}\n${errors}")
endif()

# Suite lines start in the first column and end with "."; a typed or value-parameterised
# suite's line carries a comment after it ("Suite.  # TypeParam = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)

string(REPLACE "|" ";" environment_property "${TEST_ENVIRONMENT}")
set(content "# Made by GTestSuitesAddTests.cmake from ${TEST_EXECUTABLE}\n")
foreach(suite IN LISTS suites)
  set(name "${TEST_PREFIX}${suite}")
  string(APPEND content
    "add_test([=[${name}]=] [==[${TEST_EXECUTABLE}]==] [=[--gtest_filter=${suite}.*]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${TEST_TIMEOUT} PROCESSORS ${TEST_PROCESSORS} "
    "ENVIRONMENT \"${environment_property}\"")
  if(TEST_RESOURCE_LOCK)
    string(APPEND content " RESOURCE_LOCK ${TEST_RESOURCE_LOCK}")
  endif()
  if("|${TEST_SECONDS}|" MATCHES "\\|${name}=([0-9]+)\\|")
    math(EXPR cost "10000 + ${CMAKE_MATCH_1}")
    string(APPEND content " COST ${cost}")
  endif()
  string(APPEND content ")\n")
endforeach()
file(WRITE ${CTEST_FILE} "${content}")
