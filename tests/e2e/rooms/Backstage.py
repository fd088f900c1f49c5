"""Case 2's Playhouse, backstage, from the lit sign over the Row's roofs. The figure box on the
prop table, dealt as it is first entered: the figures lying at three of the loose places (the
box deals two of nine home, so at least one lies there) each taken and set down on the box clear
of every slot (the wrong-shape message and a click mark, the figure back in its place), two text
hints; Menu, Exit, Yes. The deal is read from the save (where each loose figure lies), and Play
continues in the box: the screen shows the figures where the save has them; each is taken from
its place and fitted into its own slot, until every figure is home (a screenshot: the lid full
of grey figures) and the padlock sparkles; a click on it opens the box (a screenshot: the box
open, what lies in it, the notepad's title saying so), its end event and Continue: the
Playhouse's notepad lists the box and the costume, the box's struck. The wardrobe room: the hat,
pinned behind the cloak, clicked (an ordinary click); the cloak carried over the mannequin (its
carried look) and clicked there before the bodice is on (refused, still carried), carried away
(its rail look) and hung back by a click beside the rail; then the chemise, the bodice, the
cloak and the hat put on, each ticking off its task; the costume's end event, and back backstage
the costume's line struck too; the wardrobe never offers Solve (its solve flag stays 0 in the
save). The box's steps wait on its log lines. Side by side, in a fresh home: the box dealt,
Solve, Yes, one click opens it. The log holds no complaint."""
import os
import shutil

import numpy as np

from Park import solid_point
from case_e2e import items_visible, object_places
from gamerun import (MENU_READY, PLAY, PROFILES_LOAD_FAILED, Home, click, event_line, expect_clean_run,
                     expect_in_order, expect_no_complaints, leave_with_save, over, read_records,
                     read_screenshot, room_shown, run_game, save_path, share_matching)
from roomkit import (CONTINUE, GASLIGHT, GASLIGHT_INTRO, MESSAGE_BOX, REST, SAVE_VERSION, SOLVE, SOLVE_YES, Room,
                     gaslight_start, notepad_changed, notepad_written, pause, screenshot, side_by_side, tap)

BOX_OPENED = event_line("PuzzleComplete", "PropBoxOpened", GASLIGHT)
DRESSED = event_line("PuzzleComplete", "CostumeDressed", GASLIGHT)
# The Playhouse's notepad: the box's line struck, then the costume's.
BOX_STRUCK = event_line("SetTaskCompleted", "PlayhouseBoxOpened", GASLIGHT)
COSTUME_STRUCK = event_line("SetTaskCompleted", "PlayhouseCostumeDressed", GASLIGHT)
THINGS = {1: "ChemiseOn", 2: "BodiceOn", 3: "CloakOn", 4: "HatOn"}
# The panel's hint button.
HINTS = (46, 681)
# Inside the box (250, 150 to 600, 500 in the room), right of the lid's last column of slots.
OFF_SLOTS = (179 + 580, 0 + 320)
# Beside the rail, below its pieces: nothing there answers a click.
BESIDE_RAIL = (179 + 250, 0 + 560)
FIGURES = ["%d%d" % (row, col) for row in (1, 2, 3) for col in (1, 2, 3)]
# A locked lid figure is drawn in 0xFF808080.
LOCKED_SHADE = 128.0 / 255.0
# The lid's slots on the screen (rows, columns): 3 x 3 homes of 70 pixels, 100 apart.
LID = (slice(190, 460), slice(179 + 290, 179 + 560))


def room_line(room_class, operation, room, text):
    return "%s::%s(). Room '%s', %s" % (room_class, operation, room, text)


def box_line(operation, text):
    return room_line("CTurantBox", operation, "PropBox", text)


DEALT = box_line("Enter", "the figures dealt")
ALL_HOME = box_line("LockCheck", "every figure is home: the padlock sparkles")
OPENS = box_line("OnMouseClick", "the box opens")


def until(home, line):
    return ['until "%s" %s' % (home.log, line), "wait 10"]


def into_box(program, home):
    """Script lines: the Playhouse from the Row's sign, its first words closed, and the prop
    table's figure box, dealt."""
    row = Room(program, "Rooms", "GaslightRow")
    playhouse = Room(program, "Rooms", "Playhouse")
    script = ["# The Playhouse's sign: backstage; Maren's first words closed."]
    script += tap(row.centre("PLAYHOUSE_BILL"), 0) + until(home, room_shown("Playhouse")) + pause(1000)
    script += tap(playhouse.clear_point(MESSAGE_BOX))
    script += ["# The prop table: the figure box, dealt."] + tap(playhouse.centre("PROP_TABLE"))
    return script + until(home, DEALT) + pause(1000)


def box_dealt(program, home):
    """Script lines of the first run: into the box, three figures set down off the slots, two
    hints; Menu, Exit, Yes."""
    box = Room(program, "Puzzles", "PropBox")
    script = into_box(program, home)
    for place in ("S11", "S21", "S31"):
        script += ["# Whatever lies at %s's place set down on the box, clear of the slots." % place]
        script += tap(box.centre(place), 500) + tap(OFF_SLOTS, 1500) + tap(box.clear_point(MESSAGE_BOX), 500)
    script += ["# Two hints: their texts."]
    for _ in range(2):
        script += tap(HINTS, 2500) + tap(REST, 500)
    return script + leave_with_save()


def dealt_figures(failures, home):
    """Figure (row and column, "23") -> the top left of its loose picture on the screen, for
    each figure the save has lying loose (the others are home)."""
    records = dict(read_records(failures, save_path(home), SAVE_VERSION))
    places = object_places(records.get("SpyObjManager : PropBox", b""))
    shown = items_visible(records.get("SpyItemManager : PropBox", b"\0\0\0\0"))
    return {figure: places["S" + figure] for figure in FIGURES if shown.get("S" + figure) and "S" + figure in places}


def moved(box, item, place):
    """A point of the item's picture where it is opaque, the picture's top left at place."""
    x, y = solid_point(box, item)
    _, left, top = box.places[item]
    return x - left + place[0], y - top + place[1]


def figures_fitted(program, home, dealt):
    """Script lines of the second run: Play continues in the box; a screenshot of the figures
    where the save has them; each taken and fitted into its own slot, the padlock sparkling (a
    screenshot), a click on it opening the box (a screenshot), its end event and Continue."""
    box = Room(program, "Puzzles", "PropBox")
    script = ["# Play continues in the box, dealt as it was saved.", 'until "%s" %s' % (home.log, MENU_READY),
              "wait 20", click(PLAY)] + until(home, room_shown("PropBox")) + pause(1000)
    script += screenshot()
    for figure, place in sorted(dealt.items()):
        script += ["# S%s taken from where it lies and fitted into its slot." % figure]
        script += ["move %d %d" % moved(box, "S" + figure, place), "wait 5", click(moved(box, "S" + figure, place))]
        script += until(home, box_line("OnMouseClick", "figure S%s taken" % figure))
        home_point = solid_point(box, figure + "COVER")
        script += ["move %d %d" % home_point, "wait 5", click(home_point)]
        script += until(home, box_line("OnMouseClickWithItem", "figure S%s put in slot %s" % (figure, figure)))
    script += ["# Every figure home: the padlock sparkles; clicked, the box opens."] + until(home, ALL_HOME)
    script += screenshot()
    script += ["move %d %d" % box.centre("LOCK"), "wait 5", click(box.centre("LOCK"))] + until(home, OPENS)
    script += until(home, BOX_OPENED) + pause(1000) + screenshot()
    script += tap(box.clear_point(MESSAGE_BOX))
    script += tap(CONTINUE, 0) + until(home, room_shown("Playhouse")) + pause(500)
    return script + screenshot()


def wardrobe_played(program, home):
    playhouse = Room(program, "Rooms", "Playhouse")
    wardrobe = Room(program, "Puzzles", "Wardrobe")
    mannequin = wardrobe.centre("MANEKEN")

    def line(operation, text):
        return room_line("CDressingRoom", operation, "Wardrobe", text)

    script = ["# The wardrobe room: the dressing starts as Maren comes in."] + tap(playhouse.centre("WARDROBE_DOOR"))
    script += until(home, event_line("EventForItem", "WardrobeOpened", "Wardrobe")) + pause(500)
    script += ["# The hat hangs behind the cloak: an ordinary click."] + tap(wardrobe.centre("THING4_OFF"))
    script += until(home, line("OnMouseClick", "THING4_OFF hangs behind THING3"))
    script += ["# The cloak over the mannequin before the bodice: refused; away and hung back."]
    script += tap(wardrobe.centre("THING3_OFF")) + until(home, line("OnMouseClick", "THING3_OFF taken off the rail"))
    script += ["move %d %d" % mannequin] + until(home, line("OnMouseClickWithItem", "THING3_OFF over the mannequin"))
    script += tap(mannequin) + until(home, line("OnMouseClickWithItem", "THING3_OFF waits for THING2"))
    script += ["move %d %d" % BESIDE_RAIL]
    script += until(home, line("OnMouseClickWithItem", "THING3_OFF away from the mannequin"))
    script += tap(BESIDE_RAIL) + until(home, line("OnMouseClickWithItem", "THING3_OFF hung back on the rail"))
    for number, event in THINGS.items():
        thing = "THING%d_OFF" % number
        script += ["# %s put on." % thing] + tap(wardrobe.centre(thing))
        script += until(home, line("OnMouseClick", thing + " taken off the rail"))
        script += ["move %d %d" % mannequin, "wait 10"] + tap(mannequin)
        script += until(home, line("OnMouseClickWithItem", thing + " put on"))
        script += until(home, event_line("SetTaskCompleted", event, "Wardrobe"))
    script += until(home, DRESSED) + until(home, COSTUME_STRUCK) + pause(1000) + tap(CONTINUE, 0)
    return script + until(home, room_shown("Playhouse")) + pause(500) + screenshot()


def expect_notepads(failures, program, shots):
    """The box's notepad title, which asked for the figures, says the box is open once it is;
    backstage, the notepad's title over the box and the costume (a line each), the box's line
    struck once it is open, the costume's too once it is on."""
    dealt, _, opened, box_done, costume_done = shots
    failures.check(notepad_changed(dealt, opened) > 0.003, "backstage: the box's notepad title stays once it is open")
    written = [notepad_written(shot, program) for shot in (box_done, costume_done)]
    failures.check(written == [(3, 1), (3, 2)], "backstage: the notepad's lines and strokes %r, not the box's line "
                   "struck, then the costume's" % written)


def solve_flag(failures, home):
    """The wardrobe's saved solve flag: flag 3 of the six flag bytes that open its room record."""
    records = dict(read_records(failures, save_path(home), SAVE_VERSION))
    payload = records.get("DressingRoom : Wardrobe")
    if not failures.check(payload is not None, "no record of the wardrobe in the save: %r" % sorted(records)):
        return None
    return payload[2]


def expect_dealt_shown(failures, box, shot, dealt):
    """Each loose figure on the screen where the save has it."""
    for figure, (x, y) in dealt.items():
        picture = box.picture("S" + figure)
        h, w = picture.shape[:2]
        opaque = picture[..., 3] > 250
        close = np.all(np.abs(shot[y:y + h, x:x + w] - picture[..., :3]) <= 16, axis=-1)[opaque].mean()
        failures.check(close > 0.85, "backstage: S%s lies where the save has it in %.0f%% of its pixels" %
                       (figure, 100 * close))


def expect_lid_full(failures, box, shot):
    """The lid's nine slots each hold their own figure, grey, in its brass rim."""
    expected = box.composite(hidden=set(box.places) - {"BACKGROUND"})
    for figure in FIGURES:
        rows, columns = box.box(figure)
        expected[rows, columns] = over(expected[rows, columns], box.picture(figure))
        rows, columns = box.box(figure + "COVER")
        grey = box.picture(figure + "COVER").copy()
        grey[..., :3] *= LOCKED_SHADE
        expected[rows, columns] = over(expected[rows, columns], grey)
    share = share_matching(shot[LID], expected[LID], tolerance=12)
    failures.check(share > 0.9, "backstage: the lid holds every figure, grey, in %.0f%% of its pixels" % (100 * share))


def expect_open(failures, box, shot):
    """The box open: its inside and what lies in it over the box."""
    expected = box.composite(hidden=set(box.places) - {"BACKGROUND", "INSIDE", "WINPUZZLE"})
    rows, columns = box.box("INSIDE")
    share = share_matching(shot[rows, columns], expected[rows, columns], tolerance=12)
    failures.check(share > 0.9, "backstage: the open box shows in %.0f%% of its pixels" % (100 * share))


def solved(program, failures):
    """A fresh home: the box dealt, Solve, Yes; one click on the box opens it."""
    home = Home()
    try:
        box = Room(program, "Puzzles", "PropBox")
        script = gaslight_start(program, home) + into_box(program, home)
        script += ["# Solve, Yes; the box clicked open."] + tap(SOLVE) + tap(SOLVE_YES) + until(home, ALL_HOME)
        script += tap(box.centre("INSIDE")) + until(home, BOX_OPENED) + leave_with_save()
        code, stderr, lines = run_game(home.program, home, "box solved", script)
        expect_clean_run(failures, "box solved", code, stderr, lines)
        expect_in_order(failures, "box solved", lines, [GASLIGHT_INTRO, DEALT, ALL_HOME, OPENS, BOX_OPENED,
                                                        "ovk7 Engine stopped"])
        expect_no_complaints(failures, "box solved", lines, allowed=(PROFILES_LOAD_FAILED,))
    finally:
        shutil.rmtree(home.root, ignore_errors=True)


def played(program, home, failures):
    box = Room(program, "Puzzles", "PropBox")
    script = gaslight_start(program, home) + box_dealt(program, home)
    code, stderr, lines = run_game(home.program, home, "backstage dealt", script)
    expect_clean_run(failures, "backstage dealt", code, stderr, lines)
    expect_in_order(failures, "backstage dealt", lines, [GASLIGHT_INTRO, DEALT, "ovk7 Engine stopped"])
    set_back = box_line("OnMouseClickWithItem", "figure ")
    set_down = [l for l in lines if set_back in l and " set back" in l]
    failures.check(len(set_down) >= 1, "backstage: no figure was set down off the slots")
    failures.check(all("no slot of its shape" in l for l in set_down),
                   "backstage: a figure found a slot off the slots: %r" % set_down)
    expect_no_complaints(failures, "backstage dealt", lines, allowed=(PROFILES_LOAD_FAILED,))
    dealt = dealt_figures(failures, home)
    if not failures.check(len(dealt) == len(FIGURES) - 2, "backstage: the save has %r lying loose" % sorted(dealt)):
        return

    script = figures_fitted(program, home, dealt) + wardrobe_played(program, home) + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "backstage", script)
    expect_clean_run(failures, "backstage", code, stderr, lines)
    expect_in_order(failures, "backstage", lines, [room_shown("PropBox"), "Screenshot saved"] +
                    [box_line("OnMouseClickWithItem", "figure S%s put in slot %s" % (f, f)) for f in sorted(dealt)] +
                    [ALL_HOME, "Screenshot saved", OPENS, BOX_OPENED, BOX_STRUCK, "Screenshot saved",
                     "Screenshot saved"] +
                    [event_line("SetTaskCompleted", event, "Wardrobe") for event in THINGS.values()] +
                    [DRESSED, COSTUME_STRUCK, "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(sum("THING3_OFF put on" in l for l in lines) == 1, "backstage: the cloak put on more than once")
    failures.check(not any(" set back: " in l for l in lines), "backstage: a figure did not fit its own slot")
    expect_no_complaints(failures, "backstage", lines)
    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i)) for i in range(5)]
    if shots[0] is not None:
        expect_dealt_shown(failures, box, shots[0], dealt)
    if shots[1] is not None:
        expect_lid_full(failures, box, shots[1])
    if shots[2] is not None:
        expect_open(failures, box, shots[2])
    if all(shot is not None for shot in shots):
        expect_notepads(failures, program, shots)
    flag = solve_flag(failures, home)
    failures.check(flag == 0, "backstage: the wardrobe's saved solve flag is %r" % (flag,))


def play(program, home, failures):
    side_by_side(failures, lambda: played(program, home, failures), lambda: solved(program, failures))
