# Videos the gfx tests play, made at build time by videogen (data/Media.cmake). Frame i of
# an "index" video is one flat colour, media::indexColor(i) (data/tools/VideoPatterns.h).
set(GFX_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/fixtures/gfx)

# 50x30 is coded as 64x32: the picture is smaller than the frame in both directions.
ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/index.ogv
  TOOL videogen ARGS --out ${GFX_FIXTURES}/index.ogv --size 50x30 --frames 5 --fps 10 --pattern index)
ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/audio_first.ogv
  TOOL videogen ARGS --out ${GFX_FIXTURES}/audio_first.ogv --size 18x14 --frames 3 --fps 25 --pattern index
    --audio-first)

add_dependencies(gfx_tests gfx_fixtures)
target_include_directories(gfx_tests PRIVATE ${PROJECT_SOURCE_DIR}/data/tools)
target_compile_definitions(gfx_tests PRIVATE OVK_GFX_FIXTURES="${GFX_FIXTURES}")
