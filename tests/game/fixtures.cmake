# Files the game tests load, made at build time by our own generators (data/Media.cmake).
set(GAME_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/fixtures/game)

# A cut-scene's stand-in video long enough for key frames in the hundreds: 250 frames.
ovk_media(game_fixtures OUTPUT ${GAME_FIXTURES}/frames250.ogv
  TOOL videogen ARGS --out ${GAME_FIXTURES}/frames250.ogv --size 16x16 --frames 250 --fps 25 --pattern index)

add_dependencies(game_tests game_fixtures)
target_compile_definitions(game_tests PRIVATE OVK_GAME_FIXTURES="${GAME_FIXTURES}")
