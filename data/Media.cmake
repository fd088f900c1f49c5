# Media files made at build time by our own generators, so data never drifts from
# the programs and scripts that make it.
#
#   ovk_media(<target>
#             OUTPUT <file>...                       # relative paths: in the current build folder
#             TOOL videogen|soundgen|fontbake|jngwrite | SCRIPT <name.py>
#             [ARGS <argument>...]
#             [DEPENDS <file>...])                   # extra inputs (score files, source pictures)
#
# Adds one build step that runs the generator and attaches its outputs to <target>, a
# custom target made on first use and built by default. A step runs again when its
# generator, its script (or any script of data/scripts) or a listed input changes.
# Scripts run with OVK_PYTHON and find the generators through OVK_MEDIA_TOOLS.

set(OVK_MEDIA_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/scripts CACHE INTERNAL "Data scripts")
set(OVK_MEDIA_TOOLS videogen soundgen fontbake jngwrite CACHE INTERNAL "Media generators")

function(ovk_media target)
  cmake_parse_arguments(PARSE_ARGV 1 MEDIA "" "TOOL;SCRIPT" "OUTPUT;ARGS;DEPENDS")
  if(NOT MEDIA_OUTPUT)
    message(FATAL_ERROR "ovk_media(${target}): OUTPUT is missing")
  endif()
  if(MEDIA_TOOL AND MEDIA_SCRIPT OR NOT MEDIA_TOOL AND NOT MEDIA_SCRIPT)
    message(FATAL_ERROR "ovk_media(${target}): give one of TOOL and SCRIPT")
  endif()
  if(MEDIA_TOOL)
    if(NOT MEDIA_TOOL IN_LIST OVK_MEDIA_TOOLS)
      message(FATAL_ERROR "ovk_media(${target}): unknown TOOL ${MEDIA_TOOL}")
    endif()
    set(command $<TARGET_FILE:${MEDIA_TOOL}>)
    set(inputs ${MEDIA_TOOL})
  else()
    file(GLOB scripts CONFIGURE_DEPENDS ${OVK_MEDIA_SCRIPTS}/*.py)
    set(command ${CMAKE_COMMAND} -E env OVK_MEDIA_TOOLS=$<TARGET_FILE_DIR:videogen> PYTHONDONTWRITEBYTECODE=1
                ${OVK_PYTHON} ${OVK_MEDIA_SCRIPTS}/${MEDIA_SCRIPT})
    set(inputs ${OVK_MEDIA_TOOLS} ${scripts})
  endif()

  set(outputs "")
  foreach(output IN LISTS MEDIA_OUTPUT)
    cmake_path(ABSOLUTE_PATH output BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    list(APPEND outputs ${output})
  endforeach()
  list(GET outputs 0 first)
  cmake_path(GET first FILENAME first)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${command} ${MEDIA_ARGS}
    DEPENDS ${inputs} ${MEDIA_DEPENDS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Making ${first}"
    VERBATIM)
  if(NOT TARGET ${target})
    add_custom_target(${target} ALL)
  endif()
  target_sources(${target} PRIVATE ${outputs})
endfunction()
