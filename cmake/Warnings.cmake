# One warning set for every target of the project.
add_library(ovk_warnings INTERFACE)
target_compile_options(ovk_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)
