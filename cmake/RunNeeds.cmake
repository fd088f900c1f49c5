# ovk_needs_to_run(TARGET DEPENDENCY...)
# The targets a program needs only when it runs (the data and fixtures it reads, the game it
# starts) are built before the program is linked, and so before its tests are listed, but no
# longer hold back its compiles: add_dependencies would keep every source of the program
# waiting for them, and the game's tests, the heaviest compiles of the build, waited for the
# whole game and its demo data. The dependencies reach the link through a stamp that is made
# once after them; building the program alone still brings them up to date.
function(ovk_needs_to_run target)
  if(TARGET ${target}_needs)
    add_dependencies(${target}_needs ${ARGN})
    return()
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_needs.stamp)
  add_custom_command(OUTPUT ${stamp} COMMAND ${CMAKE_COMMAND} -E touch ${stamp} VERBATIM)
  add_custom_target(${target}_needs DEPENDS ${stamp})
  add_dependencies(${target}_needs ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stamp})
endfunction()
