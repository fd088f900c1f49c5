# ovk_unity_sources(OUT_VAR TARGET SOURCE...)
# With OVK_UNITY_TESTS on, sets OUT_VAR to generated files that each compile up to
# OVK_UNITY_CHUNK of the sources (in path order, so that sources of one folder, which share
# their fixtures, come together); otherwise to the sources as given. Every source is parsed
# with its headers once a chunk rather than once a file: a whole build of the tests takes
# about half the time, while one changed source recompiles its chunk.
set(OVK_UNITY_CHUNK 16 CACHE STRING "Sources compiled together in one file when OVK_UNITY_TESTS is on")
set(OVK_UNITY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/UnityChunk.py)

function(ovk_unity_sources out_var target)
  set(sources ${ARGN})
  if(NOT OVK_UNITY_TESTS)
    set(${out_var} ${sources} PARENT_SCOPE)
    return()
  endif()
  list(SORT sources)
  list(LENGTH sources count)
  set(chunks)
  set(index 0)
  set(first 0)
  while(first LESS count)
    math(EXPR last "${first} + ${OVK_UNITY_CHUNK} - 1")
    if(last GREATER_EQUAL count)
      math(EXPR last "${count} - 1")
    endif()
    set(members)
    foreach(position RANGE ${first} ${last})
      list(GET sources ${position} source)
      list(APPEND members ${source})
    endforeach()
    set(chunk ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
    add_custom_command(OUTPUT ${chunk}
      COMMAND ${OVK_PYTHON} ${OVK_UNITY_SCRIPT} ${chunk} ${members}
      DEPENDS ${OVK_UNITY_SCRIPT} ${members}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      COMMENT "Joining ${target}'s sources, chunk ${index}"
      VERBATIM)
    list(APPEND chunks ${chunk})
    math(EXPR index "${index} + 1")
    math(EXPR first "${last} + 1")
  endwhile()
  # g++ takes the joined code for a header (its #line names another file) and would warn of
  # every test class whose fixture lies in an anonymous namespace.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${chunks} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  set(${out_var} ${chunks} PARENT_SCOPE)
endfunction()

# ovk_unity_library(TARGET)
# With OVK_UNITY_TESTS on, compiles a library's sources OVK_UNITY_CHUNK to a file, by CMake's
# own unity build: each generated file includes the sources as they are (in path order), so
# every message and __FILE__ still names the source and its line. The sources of one library
# then share one scope: what each keeps to itself (in an anonymous namespace, static, or a
# const at namespace scope) takes a name no other source of its library uses, and a source
# names what it takes from another namespace (using X::name, using enum) or opens it within a
# function, as a using-directive at namespace scope would reach the sources after it.
function(ovk_unity_library target)
  if(OVK_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${OVK_UNITY_CHUNK})
  endif()
endfunction()
