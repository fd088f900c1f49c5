# Pictures the image tests load, made at build time by our own data scripts.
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

add_dependencies(gfx_tests gfx_fixtures)
target_compile_definitions(gfx_tests PRIVATE OVK_GFX_FIXTURES="${GFX_FIXTURES}")
