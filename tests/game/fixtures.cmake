# Media and files the game tests load, made at build time by our own generators (data/Media.cmake).
set(GAME_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/fixtures/game)
file(MAKE_DIRECTORY ${GAME_FIXTURES}/Video)

# Frame i of an "index" video is one flat colour, media::indexColor(i) (data/tools/VideoPatterns.h).
ovk_media(game_fixtures OUTPUT ${GAME_FIXTURES}/Video/rain.ogv
  TOOL videogen ARGS --out ${GAME_FIXTURES}/Video/rain.ogv --size 32x24 --frames 4 --fps 10 --pattern index)

# A cut-scene's stand-in video long enough for key frames in the hundreds: 250 frames.
ovk_media(game_fixtures OUTPUT ${GAME_FIXTURES}/frames250.ogv
  TOOL videogen ARGS --out ${GAME_FIXTURES}/frames250.ogv --size 16x16 --frames 250 --fps 25 --pattern index)

ovk_needs_to_run(game_tests game_fixtures)
target_include_directories(game_tests PRIVATE ${PROJECT_SOURCE_DIR}/data/tools)
target_compile_definitions(game_tests PRIVATE OVK_GAME_FIXTURES="${GAME_FIXTURES}")
# Where the demo scenes' manifests say each picture of a room lies.
target_compile_definitions(game_tests PRIVATE OVK_SCENE_MANIFESTS="${OVK_SCENE_MANIFESTS}")
