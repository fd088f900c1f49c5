# Pictures and videos the gfx tests load, made at build time by our own generators and
# data scripts (data/Media.cmake).
set(GFX_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/fixtures/gfx)

# One picture with see-through blocks in every format that keeps alpha, and opaque in
# those that do not.
foreach(extension png tga bmp jpg)
  ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/blocks.${extension}
    SCRIPT make_image.py ARGS --kind blocks --size 24x16 --cell 4 --seed 5
      --colors D02818,2060C0,F0D070,802878C0,40F0F0F0,00000000 --out ${GFX_FIXTURES}/blocks.${extension})
endforeach()

ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/seethrough.jng ${GFX_FIXTURES}/seethrough_twin.png
  SCRIPT make_jng_pair.py ARGS --out ${GFX_FIXTURES}/seethrough.jng --twin ${GFX_FIXTURES}/seethrough_twin.png
    --quality 90 --kind blocks --size 24x16 --cell 4 --seed 7 --colors D02818,2060C0,802878C0,40F0F0F0,00000000)
ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/opaque.jng ${GFX_FIXTURES}/opaque_twin.png
  SCRIPT make_jng_pair.py ARGS --out ${GFX_FIXTURES}/opaque.jng --twin ${GFX_FIXTURES}/opaque_twin.png
    --quality 80 --kind gradient --size 20x12 --colors C02010,1040E0)

# Videos: frame i of an "index" video is one flat colour, media::indexColor(i)
# (data/tools/VideoPatterns.h). 50x30 is coded as 64x32: the picture is smaller than the
# frame in both directions.
ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/index.ogv
  TOOL videogen ARGS --out ${GFX_FIXTURES}/index.ogv --size 50x30 --frames 5 --fps 10 --pattern index)
ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/audio_first.ogv
  TOOL videogen ARGS --out ${GFX_FIXTURES}/audio_first.ogv --size 18x14 --frames 3 --fps 25 --pattern index
    --audio-first)

# Fonts. The block fonts are made of solid rectangles, so every glyph's pixels and every
# width are known exactly: A 4x10, B 6x10, C 3x6, "_" 5x10, a blank space and T 8x40 (the
# tallest), spacing 1, with kerning after A and after "_" before B.
set(block_glyphs --glyph 41:4:10:0:1 --glyph 42:6:10:1:0 --glyph 43:3:6:0.5:0.5 --glyph 5F:5:10
  --glyph 20:0:10:0:3 --glyph 54:8:40 --spacing 1 --kerning 41:42:-2 --kerning 5F:42:-1)
ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/fonts/blocks.ini ${GFX_FIXTURES}/fonts/blocks.png
  SCRIPT make_block_font.py ARGS --out ${GFX_FIXTURES}/fonts/blocks.ini ${block_glyphs})
ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/fonts/underlined.ini ${GFX_FIXTURES}/fonts/underlined_sheet.png
  SCRIPT make_block_font.py ARGS --out ${GFX_FIXTURES}/fonts/underlined.ini --texture underlined_sheet.png
    ${block_glyphs} --underline 12 --underline-thickness 2 --underline-color FF00FF00 --format16 0565)
# A font baked from DejaVu by fontbake, so the loader reads what the baker writes.
ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/fonts/sans.ini ${GFX_FIXTURES}/fonts/sans.png
  TOOL fontbake ARGS --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --size 12 --chars 20-7E
    --underline 11 --out ${GFX_FIXTURES}/fonts/sans.ini)

# Curves as a room keeps them (Curves/trajectory_N.data), made by the trajectory script.
ovk_media(gfx_fixtures OUTPUT ${GFX_FIXTURES}/Curves/trajectory_0.data ${GFX_FIXTURES}/Curves/trajectory_1.data
  SCRIPT make_trajectory.py ARGS --out-folder ${GFX_FIXTURES}/Curves --type polyline
    --curve "10,20 110,20 110,70,f" --curve "0,0 50,0")

ovk_needs_to_run(gfx_tests gfx_fixtures)
target_include_directories(gfx_tests PRIVATE ${PROJECT_SOURCE_DIR}/data/tools)
target_compile_definitions(gfx_tests PRIVATE OVK_GFX_FIXTURES="${GFX_FIXTURES}")
