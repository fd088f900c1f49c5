# Files the generator tests check, made at build time by the generators themselves
# through ovk_media (data/Media.cmake), so the build proves that path too.
set(TOOLS_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/fixtures/tools)
set(dejavu /usr/share/fonts/truetype/dejavu)

ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/index.ogv
  TOOL videogen ARGS --out ${TOOLS_FIXTURES}/index.ogv --size 50x30 --frames 5 --fps 10 --pattern index)
ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/audio_first.ogv
  TOOL videogen ARGS --out ${TOOLS_FIXTURES}/audio_first.ogv --size 18x14 --frames 3 --audio-first)
ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/title.ogv
  SCRIPT make_video.py ARGS --out ${TOOLS_FIXTURES}/title.ogv --size 34x20 --frames 4 --scene title --text Hi)

ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/tone.wav
  TOOL soundgen ARGS --out ${TOOLS_FIXTURES}/tone.wav --rate 22050 --duration 0.3
    --voice "dur=0.25 notes=A4 vol=0.5 a=0.02 d=0 s=1 r=0.05")
ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/chord.ogg
  TOOL soundgen ARGS --out ${TOOLS_FIXTURES}/chord.ogg --rate 44100 --channels 2 --duration 0.5
    --score ${CMAKE_CURRENT_SOURCE_DIR}/data/tools/chord.score
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/tools/chord.score)

ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/music.ogg
  SCRIPT make_music.py ARGS --out ${TOOLS_FIXTURES}/music.ogg --bars 2 --tempo 120 --rate 22050)

ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/Plain.ini ${TOOLS_FIXTURES}/Plain.png
  TOOL fontbake ARGS --font ${dejavu}/DejaVuSans.ttf --size 14 --chars 20-7E,401,410-44F,451
    --out ${TOOLS_FIXTURES}/Plain.ini)
ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/Fancy.ini ${TOOLS_FIXTURES}/Fancy_sheet.png
  TOOL fontbake ARGS --font ${dejavu}/DejaVuSerif-Bold.ttf --size 18 --chars 41-5A,410-42F --outline 2
    --underline 17 --underline-color FF102030 --spacing 1 --format16 1555 --no-kerning
    --texture Fancy_sheet.png --out ${TOOLS_FIXTURES}/Fancy.ini)

ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/blocks.jng ${TOOLS_FIXTURES}/blocks_twin.png ${TOOLS_FIXTURES}/blocks_source.png
  SCRIPT make_jng_pair.py ARGS --out ${TOOLS_FIXTURES}/blocks.jng --twin ${TOOLS_FIXTURES}/blocks_twin.png
    --source ${TOOLS_FIXTURES}/blocks_source.png --quality 100
    --kind blocks --size 40x24 --colors D02818,2060C0,F0D070,802878C0,40F0F0F0,00000000 --seed 3)
ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/backdrop.jng ${TOOLS_FIXTURES}/backdrop_twin.png
  SCRIPT make_jng_pair.py ARGS --out ${TOOLS_FIXTURES}/backdrop.jng --twin ${TOOLS_FIXTURES}/backdrop_twin.png
    --quality 95 --kind backdrop --size 400x300)

foreach(extension png jpg bmp tga)
  ovk_media(tools_fixtures OUTPUT ${TOOLS_FIXTURES}/gradient.${extension}
    SCRIPT make_image.py ARGS --kind gradient --size 24x16 --colors C02010,1040E0 --out ${TOOLS_FIXTURES}/gradient.${extension})
endforeach()

ovk_needs_to_run(tools_tests tools_fixtures)
target_link_libraries(tools_tests PRIVATE ovk_media_common PkgConfig::THEORA PkgConfig::OGG PkgConfig::SNDFILE
  PkgConfig::SDL2_TTF PkgConfig::ZLIB ovk_mng)
target_compile_definitions(tools_tests PRIVATE
  OVK_TOOLS_FIXTURES="${TOOLS_FIXTURES}"
  OVK_MEDIA_TOOLS_DIR="$<TARGET_FILE_DIR:videogen>"
  OVK_DEJAVU_DIR="${dejavu}")
