# Path-map files the path-map tests load, made at build time by the data scripts
# (data/Media.cmake) from walk-mask pictures and text grids.
set(UTIL_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/fixtures/util)

# A checker of black (wall) and white 8-pixel squares: 5 x 4 cells of 8 pixels.
ovk_media(util_fixtures OUTPUT ${UTIL_FIXTURES}/checker.png
  SCRIPT make_image.py ARGS --kind checker --size 40x32 --cell 8 --colors 000000,FFFFFF --out ${UTIL_FIXTURES}/checker.png)
ovk_media(util_fixtures OUTPUT ${UTIL_FIXTURES}/checker.map
  SCRIPT make_pathmap.py ARGS --mask ${UTIL_FIXTURES}/checker.png --cell 8 --out ${UTIL_FIXTURES}/checker.map
  DEPENDS ${UTIL_FIXTURES}/checker.png)
# Random 2 x 2 blocks of four light greys, one cell a pixel, 4 bits a cell: costs 0 to 3, so
# the block holds zero runs, repeat runs, literals and packed items.
ovk_media(util_fixtures OUTPUT ${UTIL_FIXTURES}/greys.png
  SCRIPT make_image.py ARGS --kind blocks --size 96x64 --cell 2 --seed 4 --colors FFFFFF,EDEDED,DBDBDB,C8C8C8
    --out ${UTIL_FIXTURES}/greys.png)
ovk_media(util_fixtures OUTPUT ${UTIL_FIXTURES}/greys.map
  SCRIPT make_pathmap.py ARGS --mask ${UTIL_FIXTURES}/greys.png --bits 4 --out ${UTIL_FIXTURES}/greys.map
  DEPENDS ${UTIL_FIXTURES}/greys.png)
ovk_media(util_fixtures OUTPUT ${UTIL_FIXTURES}/grid.map
  SCRIPT make_pathmap.py ARGS --grid "#####/#.3.#/#.#6#/#####" --bits 3 --out ${UTIL_FIXTURES}/grid.map)

ovk_needs_to_run(util_tests util_fixtures)
target_compile_definitions(util_tests PRIVATE OVK_UTIL_FIXTURES="${UTIL_FIXTURES}")
