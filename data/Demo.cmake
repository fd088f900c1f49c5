# The demo program folder (Game.ini, GameData/, SplashScr/) beside the executable,
# made at build time by the target demo_data. Hand-written texts (ini, lists, GUI
# scripts, text tables) live in demo/ and are installed as they are; every picture,
# font, sound, music track and video is drawn or synthesised here by our generators.
set(DEMO_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/demo)
set(DEMO ${OVK_PROGRAM_DIR})
set(DEMO_DATA ${DEMO}/GameData)
set(DEMO_ENGLISH ${DEMO_DATA}/Language/English)
set(DEMO_SCORES ${CMAKE_CURRENT_SOURCE_DIR}/scores)
set(dejavu /usr/share/fonts/truetype/dejavu)

# Texts: copied, text tables given their byte-order mark. Texts ending in ".in" take
# coordinates from the scene manifests and are installed at the end of this file.
file(GLOB_RECURSE demo_texts RELATIVE ${DEMO_SOURCE} CONFIGURE_DEPENDS ${DEMO_SOURCE}/*)
list(SORT demo_texts)
set(demo_templates ${demo_texts})
list(FILTER demo_texts EXCLUDE REGEX "\\.in$")
list(FILTER demo_templates INCLUDE REGEX "\\.in$")
set(demo_text_outputs "")
set(demo_text_inputs "")
foreach(text IN LISTS demo_texts)
  list(APPEND demo_text_outputs ${DEMO}/${text})
  list(APPEND demo_text_inputs ${DEMO_SOURCE}/${text})
endforeach()
ovk_media(demo_data OUTPUT ${demo_text_outputs}
  SCRIPT install_texts.py ARGS --from ${DEMO_SOURCE} --to ${DEMO} ${demo_texts}
  DEPENDS ${demo_text_inputs})

# Pictures: make_art.py draws each by name; the extension picks the file format.
function(demo_art name file)
  ovk_media(demo_data OUTPUT ${file} SCRIPT make_art.py ARGS --asset ${name} --out ${file})
endfunction()
foreach(name menu_backdrop.jpg Help_screen.jpg menu_window.png menu_button.png small_button.png
             arrow_button.png dialog_frame.png welcome_card.png slider_track.png slider_knob.png
             check_box.png check_mark.png name_field.png row_select.png cursor_pen.png
             hint_slip.png tip_balloon0.png tip_balloon1.png tip_balloon2.png tip_balloon3.png)
  demo_art(${name} ${DEMO_DATA}/Images/${name})
endforeach()
foreach(name dust.png glow.png spark.png drop.png smoke.png)
  demo_art(${name} ${DEMO_DATA}/Images/Particles/${name})
endforeach()
demo_art(loading_back.jpg ${DEMO_DATA}/Images/LoadingScreen/loading_back.jpg)
demo_art(progress_bar.png ${DEMO_DATA}/Images/LoadingScreen/progress_bar.png)
demo_art(loading_logo.png ${DEMO_ENGLISH}/Images/LoadingScreen/loading_logo.png)
demo_art(quillmere.png ${DEMO}/SplashScr/quillmere.png)
# The window's icon.
demo_art(icon.png ${DEMO_DATA}/Images/icon.png)
# The title logo is the one JNG: JPEG colour with a deflated alpha channel.
ovk_media(demo_data OUTPUT ${DEMO_ENGLISH}/Images/menu_logo.jng
  SCRIPT make_art.py ARGS --asset menu_logo.jng --out ${DEMO_ENGLISH}/Images/menu_logo.jng)

# Particle definitions of the main menu.
set(demo_particles "")
foreach(n RANGE 1 10)
  list(APPEND demo_particles ${DEMO_DATA}/Particles/menu${n}.psys)
endforeach()
ovk_media(demo_data OUTPUT ${demo_particles} SCRIPT make_particles.py ARGS --out ${DEMO_DATA}/Particles)
# The common effects: the magic stars over an item to notice, the gold leaf of a won case.
ovk_media(demo_data OUTPUT ${DEMO_DATA}/Particles/MagicStars.psys ${DEMO_DATA}/Particles/InvestigationComplete.psys
  SCRIPT make_particles.py ARGS --set common --out ${DEMO_DATA}/Particles)

# Bitmap fonts from DejaVu: Latin with the typographic marks the texts use; the
# fonts that show player names also carry Cyrillic.
set(latin 20-7E,A0-AC,AE-FF,2013,2014,2018,2019,201C,201D,2026,2116)
set(cyrillic 401,410-44F,451)
function(demo_font name ttf size)
  ovk_media(demo_data OUTPUT ${DEMO_ENGLISH}/Fonts/${name}.ini ${DEMO_ENGLISH}/Fonts/${name}.png
    TOOL fontbake ARGS --font ${dejavu}/${ttf} --size ${size} --out ${DEMO_ENGLISH}/Fonts/${name}.ini ${ARGN})
endfunction()
demo_font(kokila26 DejaVuSerif-Bold.ttf 26 --chars ${latin} --outline 2 --outline-color FF1A0E06)
demo_font(loading_text DejaVuSerif-Italic.ttf 22 --chars ${latin} --outline 1 --outline-color C0100804)
demo_font(menu_button DejaVuSerif-Bold.ttf 25 --chars ${latin},${cyrillic} --outline 2 --outline-color FF160C04 --spacing 0.5)
demo_font(text_title DejaVuSerif-Bold.ttf 30 --chars ${latin} --outline 1 --outline-color FF1A0E06 --spacing 0.5)
demo_font(text_body DejaVuSerif.ttf 19 --chars ${latin},${cyrillic})
demo_font(text_small DejaVuSans.ttf 15 --chars ${latin},${cyrillic})
demo_font(ink DejaVuSerif-Italic.ttf 26 --chars ${latin},${cyrillic})
# The safe's display: the cells are measured in safe_display and drawn in safe_keys.
demo_font(safe_display DejaVuSansMono-Bold.ttf 34 --chars ${latin})
demo_font(safe_keys DejaVuSansMono-Bold.ttf 32 --chars ${latin} --spacing 0.5)
# The index machines' paper screens: what is typed and what they answer.
demo_font(index_screen DejaVuSansMono-Bold.ttf 18 --chars ${latin})
# The gun shop's card board: the count under each picture.
demo_font(sys_s DejaVuSans-Bold.ttf 16 --chars ${latin} --outline 2 --outline-color FF1A0E06)
# The law archives' floating year labels over the hall.
demo_font(arialnarrow20 DejaVuSansCondensed-Bold.ttf 20 --chars ${latin} --outline 2 --outline-color FF1A0E06)
# The station board's flaps: white letters, tinted by the board's text colours.
demo_font(flap_letters DejaVuSansMono-Bold.ttf 40 --chars ${latin})
# The diner's word machine: its glass letters, and the warning shown to other languages.
demo_font(Font_CapOJoe DejaVuSansMono-Bold.ttf 22 --chars ${latin})
demo_font(blair DejaVuSerif-Bold.ttf 20 --chars ${latin},${cyrillic})

# Sounds: synthesised from the score files in data/scores.
function(demo_sound file score)
  ovk_media(demo_data OUTPUT ${file}
    TOOL soundgen ARGS --out ${file} --score ${DEMO_SCORES}/${score} ${ARGN}
    DEPENDS ${DEMO_SCORES}/${score})
endfunction()
demo_sound(${DEMO_DATA}/Sounds/click.wav click.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_DATA}/Sounds/paper.ogg paper.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DATA}/Sounds/test_volume.wav bell.score --rate 22050 --normalize 0.8)
# The dialogs of play: a message rising, a hint appearing, a tip's balloon.
demo_sound(${DEMO_DATA}/Sounds/message_appear.ogg paper.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_DATA}/Sounds/show_hint.wav chime.score --rate 22050 --normalize 0.35)
demo_sound(${DEMO_DATA}/Sounds/show_tip.wav bell.score --rate 22050 --normalize 0.45)
# A dialog of the case opening; a close-up coming near and going away.
demo_sound(${DEMO_DATA}/Sounds/dialog_show.ogg paper.score --rate 22050 --normalize 0.45)
demo_sound(${DEMO_DATA}/Sounds/closeup_zoomin.wav box_click.score --rate 22050 --normalize 0.4)
demo_sound(${DEMO_DATA}/Sounds/closeup_zoomout.wav knock.score --rate 22050 --normalize 0.3)
# What every room plays: a good and a bad click, the picks of a quest item, an item onto the
# cursor, a clue and an investigation card.
demo_sound(${DEMO_DATA}/Sounds/object_click_good.wav click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DATA}/Sounds/object_click_bad.wav knock.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DATA}/Sounds/pick_quest_item.ogg paper.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DATA}/Sounds/pick_item_on_cursor.wav click.score --rate 22050 --normalize 0.45)
demo_sound(${DEMO_DATA}/Sounds/found_clue.wav bell.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DATA}/Sounds/found_inv_card.ogg paper.score --rate 22050 --normalize 0.7)
# An item dropped into the inventory and one taken out of it.
demo_sound(${DEMO_DATA}/Sounds/inventory_item_put.wav box_click.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_DATA}/Sounds/inventory_item_take.wav click.score --rate 22050 --normalize 0.5)
# The telephone ringing for a call.
demo_sound(${DEMO_DATA}/Sounds/phone_ring.wav phone_ring.score --rate 22050 --normalize 0.6)
# A location of a case done.
demo_sound(${DEMO_DATA}/Sounds/location_completed.ogg bell.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DATA}/Sounds/Ambient/rain.ogg rain.score --rate 22050 --channels 2 --duration 12 --quality 0.2)
demo_sound(${DEMO_DATA}/Sounds/Ambient/thunder.ogg thunder.score --rate 22050 --channels 2 --normalize 0.9 --quality 0.2)
demo_sound(${DEMO_DATA}/Sounds/Ambient/clock.wav clock.score --rate 11025 --duration 2)
demo_sound(${DEMO_DATA}/Sounds/Ambient/tram_bell.ogg tram_bell.score --rate 22050 --normalize 0.7 --quality 0.2)
demo_sound(${DEMO}/SplashScr/quillmere.ogg sting.score --rate 22050 --channels 2 --normalize 0.7 --quality 0.3)
demo_sound(${DEMO_DATA}/_Locations/Global/GlobalMap/Sounds/cursor_hover_icon.wav map_hover.score --rate 22050 --normalize 0.5)
# The sting of a won case: the complete effect's timeline follows its whole seconds (five).
demo_sound(${DEMO_DATA}/Sounds/investigation_completed.ogg investigation_completed.score --rate 22050 --channels 2
  --normalize 0.8 --quality 0.3)

# Music: the menu theme and the credits theme, slow noir jazz loops.
ovk_media(demo_data OUTPUT ${DEMO_DATA}/Music/warning_vozi.ogg
  SCRIPT make_music.py ARGS --out ${DEMO_DATA}/Music/warning_vozi.ogg --mood noir --tempo 76 --bars 16
    --progression Am7,Dm7,E7,Am7,Fmaj7,Dm7,E7,E7 --rate 32000 --quality 0.2 --seed 4)
ovk_media(demo_data OUTPUT ${DEMO_DATA}/Music/my_clue.ogg
  SCRIPT make_music.py ARGS --out ${DEMO_DATA}/Music/my_clue.ogg --mood noir --tempo 92 --bars 16
    --progression Cm7,Abmaj7,Fm7,G7,Cm7,Ebmaj7,Dm7,G7 --rate 32000 --quality 0.2 --seed 9)
# The opening comic of case 1 plays a tense track of its own under its pages.
ovk_media(demo_data OUTPUT ${DEMO_DATA}/Music/comic_nightingale.ogg
  SCRIPT make_music.py ARGS --out ${DEMO_DATA}/Music/comic_nightingale.ogg --mood tense --tempo 70 --bars 8
    --progression Dm,Bb,Gm,A7,Dm,Bb,Em7b5,A7 --rate 32000 --quality 0.2 --seed 12)

# Each case plays its own track in its rooms: the club's swing for the Nightingale, a slow
# minor walk through the gaslit streets for Gaslight.
ovk_media(demo_data OUTPUT ${DEMO_DATA}/Music/case_nightingale.ogg
  SCRIPT make_music.py ARGS --out ${DEMO_DATA}/Music/case_nightingale.ogg --mood noir --tempo 84 --bars 16
    --progression Dm7,G7,Cmaj7,Am7,Dm7,G7,Em7,A7 --rate 32000 --quality 0.2 --seed 21)
ovk_media(demo_data OUTPUT ${DEMO_DATA}/Music/case_gaslight.ogg
  SCRIPT make_music.py ARGS --out ${DEMO_DATA}/Music/case_gaslight.ogg --mood noir --tempo 66 --bars 16
    --progression Em7,Cmaj7,Am7,B7,Em7,Am7,Gbm7b5,B7 --rate 32000 --quality 0.2 --seed 33)

# Videos: rain on the office window (looped behind the menu), the title card, and the
# arrest that ends case 1 (the cut-scene the Flash dialog plays in place of a movie).
ovk_media(demo_data OUTPUT ${DEMO_DATA}/Video/menu.ogv
  SCRIPT make_video.py ARGS --out ${DEMO_DATA}/Video/menu.ogv --size 260x196 --frames 96 --fps 16 --scene rain)
ovk_media(demo_data OUTPUT ${DEMO}/SplashScr/intro.ogv
  SCRIPT make_video.py ARGS --out ${DEMO}/SplashScr/intro.ogv --size 640x360 --frames 140 --fps 20
    --scene intro --text "THE LAMPLIGHT CASES")
ovk_media(demo_data OUTPUT ${DEMO_ENGLISH}/Flash/Nightingale_arrest.ogv
  SCRIPT make_video.py ARGS --out ${DEMO_ENGLISH}/Flash/Nightingale_arrest.ogv --size 640x480 --frames 90 --fps 15
    --scene arrest --text "Felix Ardent, under arrest.")

# Scenes: make_scene.py draws every picture of a scene (a room, a close-up, the panel ...)
# in one run into a folder of the program folder, and writes the scene's manifest (where
# each picture lies, its size) into DEMO_MANIFESTS. The files a scene makes are asked of
# the script when CMake configures, so a changed scene module configures again. The
# hand-written data files take the pictures' places from the manifests (see README.md).
set(DEMO_MANIFESTS ${OVK_SCENE_MANIFESTS})
file(GLOB demo_scene_modules CONFIGURE_DEPENDS ${OVK_MEDIA_SCRIPTS}/scenes/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${demo_scene_modules})
set(demo_manifests "")
set(demo_scene_index "")
set(demo_scene_names "")
set(demo_scene_listing "")
macro(demo_scene name folder)
  list(APPEND demo_scene_names ${name})
  set(demo_scene_folder_${name} ${folder})
  list(APPEND demo_scene_listing "${name}=${DEMO}/${folder}")
endmacro()
demo_scene(Office GameData/_Locations/Rooms/Office/Images)
demo_scene(Desk GameData/_Locations/CloseUps/Desk/Images)
demo_scene(GamePanel GameData/Images/GamePanel)
demo_scene(CrimeScene GameData/_Locations/Rooms/CrimeScene/Images)
demo_scene(Vanity GameData/_Locations/CloseUps/Vanity/Images)
demo_scene(Evidence GameData/_Locations/InvDockets/Evidence/Images)
demo_scene(InvCards GameData/_Locations/Global/InvCards/Images)
demo_scene(GlobalMap GameData/_Locations/Global/GlobalMap/Images)
demo_scene(Dialogs GameData/Images)
demo_scene(Common GameData/Images)
demo_scene(Captions GameData/Language/English/Images)
demo_scene(Comics GameData/Language/English/Comics)
demo_scene(SafeRoom GameData/_Locations/Puzzles/SafeRoom/Images)
demo_scene(LieDetector GameData/_Locations/Puzzles/LieDetector/Images)
demo_scene(Stairwell GameData/_Locations/Rooms/Stairwell/Images)
demo_scene(RecordsCellar GameData/_Locations/Puzzles/RecordsCellar/Images)
demo_scene(LawArchives GameData/_Locations/Puzzles/LawArchives/Images)
demo_scene(QuenbysVictorian GameData/_Locations/Rooms/QuenbysVictorian/Images)
demo_scene(VarnetsDayCare GameData/_Locations/Rooms/VarnetsDayCare/Images)
demo_scene(QuenbysHouse GameData/_Locations/Rooms/QuenbysHouse/Images)
demo_scene(CipherNote GameData/_Locations/Puzzles/CipherNote/Images)
demo_scene(RecordStacks GameData/_Locations/Puzzles/RecordStacks/Images)
demo_scene(GaslightRow GameData/_Locations/Rooms/GaslightRow/Images)
demo_scene(Station GameData/_Locations/Rooms/Station/Images)
demo_scene(DepartureBoard GameData/_Locations/Puzzles/DepartureBoard/Images)
demo_scene(ExcursionCoupon GameData/_Locations/Puzzles/ExcursionCoupon/Images)
demo_scene(MapTable GameData/_Locations/Puzzles/MapTable/Images)
demo_scene(MapTable2 GameData/_Locations/Puzzles/MapTable2/Images)
demo_scene(DinerMachine GameData/_Locations/Puzzles/DinerMachine/Images)
demo_scene(RecordShop GameData/_Locations/Puzzles/RecordShop/Images)
demo_scene(BoilerRoom GameData/_Locations/Puzzles/BoilerRoom/Images)
demo_scene(WetPaintH2721 GameData/_Locations/CloseUps/WetPaintH2721/Images)
demo_scene(WetPaintH2743 GameData/_Locations/CloseUps/WetPaintH2743/Images)
demo_scene(PoliceHQ GameData/_Locations/Rooms/PoliceHQ/Images)
demo_scene(RecordsBureau GameData/_Locations/Puzzles/RecordsBureau/Images)
demo_scene(LabShelf GameData/_Locations/Puzzles/LabShelf/Images)
demo_scene(ForensicLabAnalysis GameData/_Locations/Puzzles/ForensicLabAnalysis/Images)
demo_scene(ColdStore GameData/_Locations/Rooms/ColdStore/Images)
demo_scene(Victim GameData/_Locations/CloseUps/Victim/Images)
demo_scene(VictimExam GameData/_Locations/CloseUps/VictimExam/Images)
demo_scene(VictimExam2 GameData/_Locations/CloseUps/VictimExam2/Images)
demo_scene(VictimLegs GameData/_Locations/CloseUps/VictimLegs/Images)
demo_scene(DeadWomenExam2Card GameData/_Locations/CloseUps/DeadWomenExam2Card/Images)
demo_scene(RecordsHall GameData/_Locations/Rooms/RecordsHall/Images)
demo_scene(CatalogueEngine GameData/_Locations/Puzzles/CatalogueEngine/Images)
demo_scene(CourierIndex GameData/_Locations/Puzzles/CourierIndex/Images)
demo_scene(CourierIndex2 GameData/_Locations/Puzzles/CourierIndex2/Images)
demo_scene(Bookshop GameData/_Locations/Puzzles/Bookshop/Images)
demo_scene(Park GameData/_Locations/Rooms/Park/Images)
demo_scene(TornLetter GameData/_Locations/CloseUps/TornLetter/Images)
demo_scene(OakHollow GameData/_Locations/CloseUps/OakHollow/Images)
demo_scene(Gunsmith GameData/_Locations/Rooms/Gunsmith/Images)
demo_scene(LedgerDesk GameData/_Locations/CloseUps/LedgerDesk/Images)
demo_scene(Cafe GameData/_Locations/Rooms/Cafe/Images)
demo_scene(MorvekGarden GameData/_Locations/Rooms/MorvekGarden/Images)
demo_scene(Bookstore GameData/_Locations/Rooms/Bookstore/Images)
demo_scene(Motel GameData/_Locations/Rooms/Motel/Images)
demo_scene(HalverdAlley GameData/_Locations/Rooms/HalverdAlley/Images)
demo_scene(RepairLamp GameData/_Locations/CloseUps/RepairLamp/Images)
demo_scene(HalverdAlleyExam GameData/_Locations/CloseUps/HalverdAlleyExam/Images)
demo_scene(Playhouse GameData/_Locations/Rooms/Playhouse/Images)
demo_scene(PropBox GameData/_Locations/Puzzles/PropBox/Images)
demo_scene(Wardrobe GameData/_Locations/Puzzles/Wardrobe/Images)
# One run of the script lists the files of every scene (a run each cost a third of a second
# of every configure).
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
          ${OVK_PYTHON} ${OVK_MEDIA_SCRIPTS}/make_scene.py --list-scenes ${demo_scene_listing}
  OUTPUT_VARIABLE demo_scene_lines ERROR_VARIABLE demo_scene_error RESULT_VARIABLE demo_scene_result)
if(NOT demo_scene_result EQUAL 0)
  message(FATAL_ERROR "make_scene.py cannot list the scenes:\n${demo_scene_error}")
endif()
string(REGEX REPLACE "\n$" "" demo_scene_lines "${demo_scene_lines}")
string(REPLACE "\n" ";" demo_scene_lines "${demo_scene_lines}")
foreach(demo_line IN LISTS demo_scene_lines)
  string(FIND "${demo_line}" "\t" demo_tab)
  string(SUBSTRING "${demo_line}" 0 ${demo_tab} demo_name)
  math(EXPR demo_tab "${demo_tab} + 1")
  string(SUBSTRING "${demo_line}" ${demo_tab} -1 demo_file)
  list(APPEND demo_scene_files_${demo_name} "${demo_file}")
endforeach()
foreach(demo_name IN LISTS demo_scene_names)
  set(demo_folder ${demo_scene_folder_${demo_name}})
  ovk_media(demo_data OUTPUT ${DEMO_MANIFESTS}/${demo_name}.json ${demo_scene_files_${demo_name}}
    SCRIPT make_scene.py ARGS --scene ${demo_name} --out ${DEMO}/${demo_folder} --manifest ${DEMO_MANIFESTS}/${demo_name}.json
    DEPENDS ${demo_scene_modules})
  list(APPEND demo_manifests ${DEMO_MANIFESTS}/${demo_name}.json)
  string(APPEND demo_scene_index "${demo_name} ${demo_folder}\n")
endforeach()
# The index of the scenes and their folders, for the test that checks them against their files.
file(CONFIGURE OUTPUT ${DEMO_MANIFESTS}/scenes.txt CONTENT "${demo_scene_index}")

# Texts with placeholders for the scenes' coordinates.
set(demo_template_outputs "")
set(demo_template_inputs "")
foreach(text IN LISTS demo_templates)
  string(REGEX REPLACE "\\.in$" "" installed ${text})
  list(APPEND demo_template_outputs ${DEMO}/${installed})
  list(APPEND demo_template_inputs ${DEMO_SOURCE}/${text})
endforeach()
if(demo_templates)
  ovk_media(demo_data OUTPUT ${demo_template_outputs}
    SCRIPT install_texts.py ARGS --from ${DEMO_SOURCE} --to ${DEMO} --manifests ${DEMO_MANIFESTS} ${demo_templates}
    DEPENDS ${demo_template_inputs} ${demo_manifests})
endif()

# Case 1's first room, the office: the rain on its window and its particle effects.
set(DEMO_OFFICE ${DEMO_DATA}/_Locations/Rooms/Office)
ovk_media(demo_data OUTPUT ${DEMO_OFFICE}/Video/rain.ogv
  SCRIPT make_video.py ARGS --out ${DEMO_OFFICE}/Video/rain.ogv --size 110x132 --frames 48 --fps 12 --scene rain)
ovk_media(demo_data OUTPUT ${DEMO_OFFICE}/Particles/dust.psys ${DEMO_OFFICE}/Particles/smoke.psys
  SCRIPT make_particles.py ARGS --set office --out ${DEMO_OFFICE}/Particles)
# Its sounds: the cigar box's lid and the pendulum's tick while the clock swings.
demo_sound(${DEMO_OFFICE}/Sounds/box_click.wav box_click.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_OFFICE}/Sounds/pendulum.wav clock.score --rate 11025 --duration 2)

# Case 2's hall of records: the catalogue engine's key strike.
demo_sound(${DEMO_DATA}/_Locations/Puzzles/CatalogueEngine/Sounds/type_symbol.wav key_strike.score --rate 22050 --normalize 0.6)
# The courier index and its second register: a key strike, a doubtful buzz, a chime, a click.
foreach(room CourierIndex CourierIndex2)
  set(demo_index ${DEMO_DATA}/_Locations/Puzzles/${room}/Sounds)
  demo_sound(${demo_index}/pc_symbol_print.wav key_strike.score --rate 22050 --normalize 0.6)
  demo_sound(${demo_index}/pc_result_wrong.wav wrong_way.score --rate 22050 --normalize 0.6)
  demo_sound(${demo_index}/pc_result_right.wav chime.score --rate 22050 --normalize 0.7)
  demo_sound(${demo_index}/pc_click_button.wav click.score --rate 22050 --normalize 0.7)
endforeach()
# Case 2's pawnbroker's safe: the bolts and the hinge as it opens.
demo_sound(${DEMO_DATA}/_Locations/Puzzles/SafeRoom/Sounds/safe_opening.wav safe_opening.score --rate 22050 --normalize 0.8)
# The gun shop's ledger desk: a tool taken up and laid down, a lock that will not turn, the drawer's bolt.
set(demo_ledger ${DEMO_DATA}/_Locations/CloseUps/LedgerDesk/Sounds)
demo_sound(${demo_ledger}/get.wav paper.score --rate 22050 --normalize 0.6)
demo_sound(${demo_ledger}/put.wav click.score --rate 22050 --normalize 0.6)
demo_sound(${demo_ledger}/not_open.wav wrong_way.score --rate 22050 --normalize 0.6)
demo_sound(${demo_ledger}/open_lock.wav safe_opening.score --rate 22050 --normalize 0.8)

# Case 2's records engine: its keys clicked and hovered, a letter typed, an inquiry answered
# and refused; the forensic shelf: a bottle taken up, two tags swapped, the shelf put right.
set(DEMO_BUREAU ${DEMO_DATA}/_Locations/Puzzles/RecordsBureau/Sounds)
demo_sound(${DEMO_BUREAU}/pc_button_mouseclick.wav click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_BUREAU}/pc_button_mouseover.wav map_hover.score --rate 22050 --normalize 0.3)
demo_sound(${DEMO_BUREAU}/pc_type_symbol.wav punch.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_BUREAU}/pc_result_complete.wav chime.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_BUREAU}/pc_result_failed.wav wrong_way.score --rate 22050 --normalize 0.7)
set(DEMO_SHELF ${DEMO_DATA}/_Locations/Puzzles/LabShelf/Sounds)
demo_sound(${DEMO_SHELF}/buttles_select.wav box_click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_SHELF}/buttles_swap.wav paper.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_SHELF}/buttles_win.wav bell.score --rate 22050 --normalize 0.7)

# Case 2's word machine: the letters shuffling, a coin in the slot, a bonus coin out, the
# buttons, the win and the loss.
set(DEMO_DINER ${DEMO_DATA}/_Locations/Puzzles/DinerMachine/Sounds)
demo_sound(${DEMO_DINER}/cupojoe_shuffling_letters.wav letters_shuffle.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_DINER}/cupojoe_5_free_letters.wav chime.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_DINER}/cupojoe_token_putting.wav coin_slot.score --rate 22050 --normalize 0.8)
demo_sound(${DEMO_DINER}/cupojoe_token_bonus.wav bell.score --rate 22050 --normalize 0.8)
demo_sound(${DEMO_DINER}/cupojoe_solve.wav click.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_DINER}/cupojoe_close_msg.wav box_click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DINER}/cupojoe_won.wav machine_won.score --rate 22050 --normalize 0.8)
demo_sound(${DEMO_DINER}/cupojoe_lost.wav machine_lost.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_DINER}/cupojoe_out_of_tockens.wav wrong_way.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_DINER}/cupojoe_type_letter.wav punch.score --rate 22050 --normalize 0.6)
# Case 2's boiler cellar: the water's hiss in the pipes, a valve's click, the tub filling, the
# water gone the wrong way.
set(DEMO_BOILER ${DEMO_DATA}/_Locations/Puzzles/BoilerRoom/Sounds)
demo_sound(${DEMO_BOILER}/pipe_liquid_move.wav cellar_steam.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_BOILER}/pipe_valve_turn.wav box_click.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_BOILER}/pipe_done.wav chime.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_BOILER}/pipe_corrupted.wav wrong_way.score --rate 22050 --normalize 0.7)

# Case 2's interview room: the polygraph pen's scratch, and the question card's click.
demo_sound(${DEMO_DATA}/_Locations/Puzzles/LieDetector/Sounds/polygraph.wav polygraph.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DATA}/_Locations/Puzzles/LieDetector/Sounds/menu_click.wav click.score --rate 22050 --normalize 0.6)

# Case 1's records cellar: its path map from the scene's walk mask (16-pixel cells, 4 bits),
# the rats' curves as the scene module gives them, the vents' steam, and its sounds.
set(DEMO_CELLAR ${DEMO_DATA}/_Locations/Puzzles/RecordsCellar)
ovk_media(demo_data OUTPUT ${DEMO_CELLAR}/PathMap/dormhallway.map
  SCRIPT make_pathmap.py ARGS --mask ${DEMO_CELLAR}/Images/WALK_MASK.png --cell 16 --bits 4
    --out ${DEMO_CELLAR}/PathMap/dormhallway.map
  DEPENDS ${DEMO_CELLAR}/Images/WALK_MASK.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 ${OVK_PYTHON} -c
          "import sys; sys.path.insert(0, sys.argv[1]); from scenes import records_cellar; print(';'.join(records_cellar.rat_curves()))"
          ${OVK_MEDIA_SCRIPTS}
  OUTPUT_VARIABLE demo_cellar_curves OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE demo_cellar_result)
if(NOT demo_cellar_result EQUAL 0)
  message(FATAL_ERROR "records_cellar.rat_curves() failed")
endif()
set(demo_cellar_curve_args "")
set(demo_cellar_curve_files "")
set(curve_index 0)
foreach(curve IN LISTS demo_cellar_curves)
  list(APPEND demo_cellar_curve_args --curve "${curve}")
  list(APPEND demo_cellar_curve_files ${DEMO_CELLAR}/Curves/trajectory_${curve_index}.data)
  math(EXPR curve_index "${curve_index} + 1")
endforeach()
ovk_media(demo_data OUTPUT ${demo_cellar_curve_files}
  SCRIPT make_trajectory.py ARGS --out-folder ${DEMO_CELLAR}/Curves --type polyline ${demo_cellar_curve_args}
  DEPENDS ${OVK_MEDIA_SCRIPTS}/scenes/records_cellar.py)
# The steam's names begin with "#", which no build rule may name: the rule names the list.
ovk_media(demo_data OUTPUT ${DEMO_CELLAR}/Particles/_particles.list
  SCRIPT make_particles.py ARGS --set cellar --out ${DEMO_CELLAR}/Particles --list ${DEMO_CELLAR}/Particles/_particles.list)
demo_sound(${DEMO_CELLAR}/Sounds/steps.wav cellar_steps.score --rate 22050 --normalize 0.6 --duration 1)
demo_sound(${DEMO_CELLAR}/Sounds/rats.ogg cellar_rats.score --rate 22050 --normalize 0.5 --duration 3 --quality 0.2)
demo_sound(${DEMO_CELLAR}/Sounds/basement_warning.wav cellar_warning.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_CELLAR}/Sounds/basement_steam.ogg cellar_steam.score --rate 22050 --normalize 0.7 --quality 0.2)
demo_sound(${DEMO_CELLAR}/Sounds/basement_pers_caught.ogg sting.score --rate 22050 --normalize 0.8 --quality 0.2)
demo_sound(${DEMO_CELLAR}/Sounds/basement_door_close.wav knock.score --rate 22050 --normalize 0.8)
demo_sound(${DEMO_CELLAR}/Sounds/basement_alarm.ogg cellar_alarm.score --rate 22050 --normalize 0.7 --duration 1 --quality 0.2)
demo_sound(${DEMO_CELLAR}/Sounds/basement_retry_message.ogg paper.score --rate 22050 --normalize 0.6 --quality 0.2)

# Case 1's law archives: the rover's drive, its idling hum in front of a case, two platforms
# meeting, and the bell of a docket found.
set(DEMO_LAW_ARCHIVES ${DEMO_DATA}/_Locations/Puzzles/LawArchives/Sounds)
demo_sound(${DEMO_LAW_ARCHIVES}/rover_move.wav rover_move.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_LAW_ARCHIVES}/rover_stop.wav rover_stop.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_LAW_ARCHIVES}/rover_collision.wav rover_collision.score --rate 22050 --normalize 0.8)
demo_sound(${DEMO_LAW_ARCHIVES}/rover_found_needed.wav rover_found.score --rate 22050 --normalize 0.7)

# Case 2's notice board: a typewriter key striking each letter, and the CLEAR plaque's click.
demo_sound(${DEMO_DATA}/_Locations/Puzzles/CipherNote/Sounds/symbol_print.wav box_click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DATA}/_Locations/Puzzles/CipherNote/Sounds/click_reset_button.wav click.score --rate 22050 --normalize 0.7)
# Case 1's record stacks: the doors' hinges and latches, the doubtful phrase of a wrong way, and
# the two walkers' footsteps.
set(DEMO_STACKS ${DEMO_DATA}/_Locations/Puzzles/RecordStacks/Sounds)
demo_sound(${DEMO_STACKS}/maze_door_open.wav door_creak.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_STACKS}/maze_door_close.wav knock.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_STACKS}/maze_wrong_way.wav wrong_way.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_STACKS}/maze_steps_maren.wav footsteps.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_STACKS}/maze_steps_kell.wav footsteps.score --rate 22050 --normalize 0.45)
# Case 2's departure board: a flap falling, two flaps changing places, the whole line turning.
set(DEMO_BOARD ${DEMO_DATA}/_Locations/Puzzles/DepartureBoard/Sounds)
demo_sound(${DEMO_BOARD}/anagram_symbol_choose.wav flap.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_BOARD}/anagram_symbol_exchange.wav flaps.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_BOARD}/anagram_puzzle_complete.wav flap_board.score --rate 22050 --normalize 0.8)

# Case 2's map tables: the ruler laid down, the marker's scratch (looped while it draws), the
# eraser's rub, the dull knock of a click on a crossing, and the plan's paper.
foreach(map MapTable MapTable2)
  set(DEMO_MAP ${DEMO_DATA}/_Locations/Puzzles/${map}/Sounds)
  demo_sound(${DEMO_MAP}/marker_liner.wav knock.score --rate 22050 --normalize 0.5)
  demo_sound(${DEMO_MAP}/marker_paint.wav polygraph.score --rate 22050 --normalize 0.4)
  demo_sound(${DEMO_MAP}/marker_erase.wav paper.score --rate 22050 --normalize 0.6)
  demo_sound(${DEMO_MAP}/marker_cross.wav wrong_way.score --rate 22050 --normalize 0.6)
  demo_sound(${DEMO_MAP}/marker_paper.wav paper.score --rate 22050 --normalize 0.5)
endforeach()

# Case 2's excursion coupon: the clerk's punch on a right letter, a click for a wrong one lit,
# and a dull knock for any letter put out.
set(DEMO_COUPON ${DEMO_DATA}/_Locations/Puzzles/ExcursionCoupon/Sounds)
demo_sound(${DEMO_COUPON}/tourist_coupon_letter_right.wav punch.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_COUPON}/tourist_coupon_letter_unlight.wav click.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_COUPON}/tourist_coupon_letter_wrong.wav knock.score --rate 22050 --normalize 0.5)
# Case 2's record shop: the hiss of a record turned in its well, a record laid in, and the bell
# of one locked upright.
set(DEMO_RECORD_SHOP ${DEMO_DATA}/_Locations/Puzzles/RecordShop/Sounds)
demo_sound(${DEMO_RECORD_SHOP}/cd_rotate.wav record_turn.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_RECORD_SHOP}/cd_put.wav box_click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_RECORD_SHOP}/cd_release_right.wav bell.score --rate 22050 --normalize 0.7)

# Case 2's cold store and the body's examinations: the lamp's switch as its light comes into the
# view and leaves it.
foreach(room Rooms/ColdStore CloseUps/VictimExam CloseUps/VictimExam2)
  demo_sound(${DEMO_DATA}/_Locations/${room}/Sounds/alley_flashlight.wav click.score --rate 22050 --normalize 0.6)
endforeach()
# Case 2's bookshop: the rumble of its shelves' belts, looped while they run.
demo_sound(${DEMO_DATA}/_Locations/Puzzles/Bookshop/Sounds/book_move.wav rover_move.score --rate 22050 --normalize 0.4)
# Case 2's torn letter: a scrap taken up, put down, locked in place, turned, and the letter whole.
set(DEMO_TORN_LETTER ${DEMO_DATA}/_Locations/CloseUps/TornLetter/Sounds)
demo_sound(${DEMO_TORN_LETTER}/letter_assemble_grab.wav paper.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_TORN_LETTER}/letter_assemble_placeback.wav knock.score --rate 22050 --normalize 0.4)
demo_sound(${DEMO_TORN_LETTER}/letter_assemble_lock.wav box_click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_TORN_LETTER}/letter_assemble_rotate.wav click.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_TORN_LETTER}/letter_assemble_completed.wav chime.score --rate 22050 --normalize 0.6)
# Case 2's bookstore: the counter's bell that calls the bookseller.
demo_sound(${DEMO_DATA}/_Locations/Rooms/Bookstore/Sounds/shop_bell.wav bell.score --rate 22050 --normalize 0.7)
# Case 2's hall of records: the night clerk's murmur that the front desk waits out.
demo_sound(${DEMO_DATA}/_Locations/Rooms/RecordsHall/Sounds/maren_wait.wav murmur.score --rate 22050 --normalize 0.6)
# Case 2's room 7 at the Blue Anchor: the gas hissing from the open tap (looped while it runs),
# and the window going as the table hits it.
demo_sound(${DEMO_DATA}/_Locations/Rooms/Motel/Sounds/gas_hiss.wav gas_hiss.score --rate 22050 --normalize 0.4)
demo_sound(${DEMO_DATA}/_Locations/Rooms/Motel/Sounds/window_break.wav window_break.score --rate 22050 --normalize 0.8)
# Case 2's Halverd Alley: a crate or barrel lifted and set down on the cobbles, the lamp's gas
# catching as it blinks; in its gas box the door's dry hinges and a strike of the pilot.
set(DEMO_ALLEY ${DEMO_DATA}/_Locations/Rooms/HalverdAlley/Sounds)
demo_sound(${DEMO_ALLEY}/alley_item_take.wav box_click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_ALLEY}/alley_item_put.wav knock.score --rate 22050 --normalize 0.7)
foreach(room Rooms/HalverdAlley CloseUps/RepairLamp)
  demo_sound(${DEMO_DATA}/_Locations/${room}/Sounds/alley_light_flashing.wav gas_catch.score --rate 22050 --normalize 0.4)
endforeach()
demo_sound(${DEMO_DATA}/_Locations/CloseUps/RepairLamp/Sounds/alley_light_open.wav door_creak.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_DATA}/_Locations/CloseUps/RepairLamp/Sounds/alley_light_fix.wav pilot_strike.score --rate 22050 --normalize 0.7)
# Case 2's figure box: a figure lifted, one set down off its place, home (a bell), in the wrong
# row (a dull knock), and the padlock springing.
set(DEMO_PROP_BOX ${DEMO_DATA}/_Locations/Puzzles/PropBox/Sounds)
demo_sound(${DEMO_PROP_BOX}/tyrant_figure_take.wav click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_PROP_BOX}/tyrant_figure_put.wav box_click.score --rate 22050 --normalize 0.6)
demo_sound(${DEMO_PROP_BOX}/tyrant_figure_put_correct.wav bell.score --rate 22050 --normalize 0.7)
demo_sound(${DEMO_PROP_BOX}/tyrant_figure_put_wrong.wav knock.score --rate 22050 --normalize 0.5)
demo_sound(${DEMO_PROP_BOX}/tyrant_padlock_open.wav safe_opening.score --rate 22050 --normalize 0.8)
