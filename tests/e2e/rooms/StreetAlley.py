"""Case 2's Halverd Alley: from the Row's HALVERD ALLEY board into the alley; its gas box opens
the lamp's repair: the door opened, the striker used once the log says the lighter is ready (a
click during its fix sound swallowed), then the panel's Back to the alley, which takes the
repair step the box showed (its blinking grows quicker); into the box again for the second
strike and back, and again for the third, out at once while its fix is still heard, so that
the alley takes the last step too; into the box once more: the lamp mended (WINPUZZLE, the
case's PuzzleComplete; a screenshot: the mantle lit, the jets burning) and Continue back to the
alley, where the lamp's light stands still and its lantern burns (two screenshots a moment
apart, alike; the notepad's task of the lamp struck, its lamp relit in the box's). The crate
and the barrel piled under the lantern, the barrel taken back from the top and put again (its
remark both times), the plank on top: the pile reaches the lantern, LAMP shows and with the
lamp mended the alley is lit (the case's AlleyLit; a screenshot: the pile in place, both the
alley's tasks struck). The
stain's close-up opened from the alley (a screenshot: the close-up's picture), Maren's words on
it closed and the close-up left by Back. The gas box shines no more once the lamp is mended,
nor the stain once seen (shots a moment apart, alike round each).
Menu, Exit, Yes: the save holds the pile complete and the lamp mended. Side by side, in a fresh
home: Solve, Yes in the alley and in the gas box, each complete and the alley lit."""
import os
import re
import shutil
import struct

import numpy as np

from gamerun import (PROFILES_LOAD_FAILED, click, event_line, expect_clean_run, expect_in_order,
                     expect_no_complaints, frames, Home, leave_with_save, read_records, read_screenshot,
                     room_shown, run_game, save_path, share_matching)
from roomkit import (BACK, CONTINUE, GASLIGHT, GASLIGHT_INTRO, MESSAGE, MESSAGE_BOX, ROOM_AT, SAVE_VERSION, SKY, Room, close_up,
                     gaslight_start, pause, screenshot, side_by_side, solve_confirmed, struck_lines)

ALLEY = "HalverdAlley"
LAMP = "RepairLamp"
EXAM = "HalverdAlleyExam"
STEP_TAKEN = "CHalverdAlley: repair step %s taken"
# The top of the panel's buttons over the room's foot (GameDialogs.agui).
BUTTONS_TOP = 705
LAMP_MENDED = event_line("PuzzleComplete", "LampMended", GASLIGHT)
ALLEY_LIT = event_line("EventForItem", "AlleyLit", GASLIGHT)
LANTERN_LIT = event_line("EventForItem", "LanternLit", GASLIGHT)
# The notepad's tasks struck: the lamp relit (the alley's and the box's), the lantern reached.
LAMP_RELIT = event_line("SetTaskCompleted", "AlleyLampRelit", GASLIGHT)
BOX_RELIT = event_line("SetTaskCompleted", "GasBoxRelit", GASLIGHT)
LANTERN_REACHED = event_line("SetTaskCompleted", "AlleyLanternReached", GASLIGHT)
READY = "CRepairLamp: the lighter is ready for use %d of 3"
USE = "CRepairLamp: lighter use %d of 3"
SWALLOWED = "CRepairLamp: the lighter waits for the sounds"
MENDED = "CRepairLamp: the lamp is mended"
PILE = "CHalverdAlley: the pile is %s"
TAKEN_BACK = "CHalverdAlley: BARREL_UP taken back from the pile"
REACHED = "CHalverdAlley: the pile reaches the lamp"
# The pile, bottom first: each object and its look on the pile.
PILED = (("CRATE", "CRATE_UP"), ("BARREL", "BARREL_UP"), ("PLANK", "PLANK_UP"))
# The lamp's pool of light round the lantern, clear of the objects and the panel's plates.
LIGHT_BOX = (slice(60, 360), slice(ROOM_AT[0] + 60, ROOM_AT[0] + 520))


def drop_point(alley):
    """The middle of the drop area on the screen (the area takes a click wherever it lies)."""
    return alley.centre("AREA")


def until(home, line):
    return 'until "%s" %s' % (home.log, line)


def into_alley(row):
    """Script lines: the HALVERD ALLEY board from the Row, and Maren's first words in the alley
    read (the message stands long enough in game time to close on a click)."""
    return ["# The Row's message closed; the HALVERD ALLEY board leads into the alley.", click(SKY)] + pause(1000) + \
        [click(row.centre("BOARD_ALLEY"))] + pause(3000) + [click(MESSAGE)] + pause(1500)


def read_remark(home, line):
    """Script lines: the log line of the pile reached, then its remark read and closed."""
    return [until(home, line)] + pause(2500) + [click(MESSAGE)] + pause(1500)


def strike(lamp, home, use):
    """Script lines: the lighter struck once the log says it is ready again."""
    return ["# Strike %d once the lighter is ready." % use, until(home, READY % use),
            click(lamp.centre("PICK_LIGHTER")), until(home, USE % use)]


def back_to_alley(home, step):
    """Script lines: the panel's Back out of the gas box; the alley takes the repair step the
    box showed, once it is shown again."""
    return ["# Back in the alley: it takes the repair step %s." % step, click(BACK), until(home, STEP_TAKEN % step),
            "wait 20"]


def into_box(alley, home):
    return ["# The gas box.", click(alley.centre("LAMP_BOX")), until(home, room_shown(LAMP)), "wait 10"]


def walk(program, home):
    row = Room(program, "Rooms", "GaslightRow")
    alley = Room(program, "Rooms", ALLEY)
    lamp = close_up(program, LAMP)
    script = gaslight_start(program, home) + into_alley(row)
    script += into_box(alley, home) + ["# Its door opened.", click(lamp.centre("PICK_DOOR_CLOSE"))]
    script += strike(lamp, home, 1) + ["# A second strike at once: the fix sound swallows it.",
                                      click(lamp.centre("PICK_LIGHTER")), until(home, SWALLOWED)]
    script += back_to_alley(home, "STEP_3") + into_box(alley, home) + strike(lamp, home, 2)
    script += back_to_alley(home, "STEP_2") + into_box(alley, home) + strike(lamp, home, 3)
    # Out at once, while the last fix is still heard: the alley takes the last step before the
    # lamp counts as mended.
    script += back_to_alley(home, "STEP_1") + into_box(alley, home)
    script += ["# The last fix heard out: the lamp is mended.", until(home, MENDED), until(home, LAMP_MENDED),
               frames(500)] + screenshot()
    script += ["# Continue back to the alley: its light stands still."] + [click(CONTINUE)] + pause(3000)
    script += screenshot() + pause(2500) + screenshot()
    drop = drop_point(alley)
    script += ["# The crate, then the barrel, onto the pile under the lantern."]
    script += [click(alley.centre("CRATE")), "wait 5", click(drop)] + read_remark(home, PILE % "CRATE_UP")
    script += [click(alley.centre("BARREL")), "wait 5", click(drop)] + read_remark(home, PILE % "CRATE_UP-BARREL_UP")
    barrel_on_pile = pile_centre(alley, "BARREL_UP", ["CRATE_UP"])
    script += ["# The barrel taken back from the top and put again: its remark again.",
               click(barrel_on_pile), until(home, TAKEN_BACK), "wait 5", click(drop)]
    script += read_remark(home, PILE % "CRATE_UP-BARREL_UP")
    script += ["# The plank on top: the pile reaches the lantern, and the alley is lit.",
               click(alley.centre("PLANK")), "wait 5", click(drop)] + read_remark(home, REACHED) + \
        [until(home, ALLEY_LIT)] + pause(500) + screenshot()
    stain = above_the_panel(alley, "BLOOD_SPOT")
    exam = close_up(program, EXAM)
    script += ["# The stain's close-up: Maren's words on it closed, and Back.", "move %d %d" % stain, "wait 5",
               click(stain), until(home, room_shown(EXAM)), "wait 20"] + screenshot()
    script += [click(exam.clear_point(MESSAGE_BOX)), "wait 10", click(BACK), until(home, room_shown(ALLEY)), "wait 10"]
    script += ["# Back in the alley, nothing left to do there: two shots a moment apart."]
    script += ["move %d %d" % SKY, "wait 5"] + screenshot() + pause(1500) + screenshot()
    script += ["# Leave by the menu: the game is saved."] + leave_with_save()
    return script, alley, lamp


def above_the_panel(room, item):
    """The point of the item's picture nearest its middle where it is opaque and above the
    panel's buttons over the room's foot (Back, Continue, Solve)."""
    picture = room.picture(item)
    rows, columns = room.box(item)
    ys, xs = np.nonzero(picture[..., 3] > 200)
    keep = rows.start + ys < BUTTONS_TOP
    ys, xs = ys[keep], xs[keep]
    if len(xs) == 0:
        raise SystemExit("%s shows nothing above the panel's buttons" % item)
    h, w = picture.shape[:2]
    nearest = np.argmin((xs - w / 2) ** 2 + (ys - h / 2) ** 2)
    return int(columns.start + xs[nearest]), int(rows.start + ys[nearest])


def marker_region(look, below):
    """The click region of the marker where the look stands on the looks below it (bottom
    first): its layout object's name."""
    return "MARK_" + "_".join([look] + list(below))


def pile_box(alley, look, below):
    """(rows, columns) on the screen of a look standing on the pile."""
    rows, columns = alley.box(marker_region(look, below))
    h, w = alley.picture(look).shape[:2]
    return slice(rows.start, rows.start + h), slice(columns.start, columns.start + w)


def pile_centre(alley, look, below):
    """The screen middle of a look standing on the pile."""
    rows, columns = pile_box(alley, look, below)
    return (columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2


def expect_lamp_mended(failures, lamp, shot):
    """The mantle lit and the jets burning, each as its picture over the box; the repair steps
    gone, each taken by the alley."""
    shown = {"BACKGROUND", "DOOR_OPEN", "LIGHTER", "WINPUZZLE", "PICK_LIGHTER_1", "PICK_LIGHTER_2", "PICK_LIGHTER_3"}
    expected = lamp.composite(hidden=set(lamp.places) - shown)
    for item in ("WINPUZZLE", "PICK_LIGHTER_1", "PICK_LIGHTER_3"):
        box = lamp.box(item)
        share = share_matching(shot[box], expected[box], tolerance=16)
        failures.check(share > 0.85, "lamp: %s matches its picture in %.0f%% of its pixels" % (item, 100 * share))


def expect_exam(failures, program, shot):
    """The stain's close-up on the screen: its picture wherever the rain's animation is not."""
    exam = close_up(program, EXAM)
    objects = open(os.path.join(program, "GameData", "Language", "English", "_Locations", "CloseUps", EXAM,
                                "objects.ini"), encoding="utf-8-sig").read()
    x, y = (int(v) for v in re.search(r"\[preset09\][^\[]*?X=(\d+)\s+Y=(\d+)", objects).groups())
    frame_w, frame_h = 180, 120  # animations.ini: RectFirstSprite 0 0 180 120
    height, width = exam.background.shape[:2]
    rows, columns = slice(exam.at[1], exam.at[1] + height), slice(exam.at[0], exam.at[0] + width)
    close = np.all(np.abs(shot[rows, columns] - exam.composite()[rows, columns]) <= 12, axis=-1)
    rain = np.zeros(close.shape, bool)
    rain[y:y + frame_h, x:x + frame_w] = True
    share = float(close[~rain].mean())
    failures.check(share > 0.9, "alley: the stain's close-up matches its picture in %.0f%% of its pixels" % (100 * share))


def expect_no_stars(failures, alley, first, second, name, spots):
    """No magic stars turn round the spots: around each, two shots a moment apart are alike
    (the stars' sparks come and go)."""
    for spot in spots:
        rows, columns = alley.box(spot)
        around = (slice(rows.start - 20, rows.stop + 20), slice(columns.start - 20, columns.stop + 20))
        changed = float((np.abs(first[around].astype(np.float32) - second[around].astype(np.float32)).max(axis=-1)
                         > 40).mean())
        failures.check(changed < 0.002, "%s: %s still shines (%.1f%% of its pixels changed)" % (name, spot, 100 * changed))


def expect_light_still(failures, first, second):
    share = share_matching(first[LIGHT_BOX], second[LIGHT_BOX], tolerance=3)
    failures.check(share > 0.98, "alley: the lamp's light changed between two shots (%.0f%% alike)" % (100 * share))


def expect_lantern_lit(failures, alley, shot, name):
    """The lantern burning over its dark look: its picture where it is opaque."""
    box = alley.box("LANTERN_LIT")
    picture = alley.picture("LANTERN_LIT")
    opaque = picture[:, :, 3] > 0.9
    close = np.all(np.abs(shot[box] - picture[:, :, :3]) <= 16, axis=-1)
    share = float(close[opaque].mean())
    failures.check(share > 0.85, "%s: the lantern burns in %.0f%% of its pixels" % (name, 100 * share))


def expect_struck(failures, mended, reached):
    """The notepad's lines struck: the lamp's once it is mended, the lantern's too once the
    pile reaches it (a task may take more than one line)."""
    lamp, both = struck_lines(mended), struck_lines(reached)
    failures.check(lamp > 0, "alley, mended: no line of the notepad struck")
    failures.check(both > lamp, "alley, reached: %d of the notepad's lines struck, as many as once mended" % both)


def expect_pile(failures, alley, shot):
    """Each look of the pile stands where its marker puts it: over the opaque pixels of its
    picture the shot shows a body, not the dark alley (its light overlay blinks no more but
    may stand at any level, so the look is not compared pixel for pixel)."""
    below = []
    empty = alley.composite(hidden=set(alley.places) - {"BACKGROUND"})
    for _, look in PILED:
        box = pile_box(alley, look, below)
        mask = alley.picture(look)[:, :, 3] > 0.9
        differs = (abs(shot[box].astype("float32") - empty[box]).sum(axis=2) > 30)[mask].mean()
        failures.check(differs > 0.6, "alley: %s stands on the pile in %.0f%% of its pixels" % (look, 100 * differs))
        below.append(look)


def alley_record(failures, home):
    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    alley = payloads.get("%s : %s" % (ALLEY, ALLEY))
    lamp = payloads.get("%s : %s" % (LAMP, LAMP))
    failures.check(None not in (alley, lamp), "save: records %r" % sorted(payloads))
    return alley, lamp


def expect_saved(failures, home, name, lamp_tail):
    """The alley's pile saved complete and lit, its watched step the lamp's; the lamp's record
    ending in lamp_tail (solved, shown, uses left, the preview's reference, its number)."""
    alley, lamp = alley_record(failures, home)
    if alley is None or lamp is None:
        return
    # The placements from the bottom (item, object), then the complete and lit bytes.
    placements = struct.pack("<i", 3) + b"".join(look.encode() + b"\0" + obj.encode() + b"\0" for obj, look in PILED)
    failures.check(placements + b"\x01\x01" in alley, "%s save: the alley's pile is not saved complete and lit" % name)
    failures.check(alley.endswith(b"RepairLamp\0"), "%s save: the alley's watched step %r" % (name, alley[-24:]))
    failures.check(lamp.endswith(lamp_tail), "%s save: the lamp's record ends %r" % (name, lamp[-len(lamp_tail):]))


def solve_both(program, failures):
    """A fresh home: Solve, Yes in the alley, then in the gas box."""
    home = Home()
    try:
        row = Room(program, "Rooms", "GaslightRow")
        alley = Room(program, "Rooms", ALLEY)
        script = gaslight_start(program, home) + into_alley(row)
        script += solve_confirmed() + read_remark(home, REACHED)
        script += ["# The gas box, solved too."] + [click(alley.centre("LAMP_BOX"))] + pause(2500)
        script += solve_confirmed() + [until(home, LAMP_MENDED), until(home, ALLEY_LIT), frames(500)]
        script += [click(CONTINUE)] + pause(2000) + leave_with_save()
        code, stderr, lines = run_game(home.program, home, "solve", script)
        expect_clean_run(failures, "solve", code, stderr, lines)
        expect_in_order(failures, "solve", lines, ["Load investigation: " + GASLIGHT, GASLIGHT_INTRO, REACHED,
                                                   LAMP_MENDED, ALLEY_LIT, "ovk7 Engine stopped"])
        expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
        # Solved at once: three uses left, the first preview kept (item, then room).
        expect_saved(failures, home, "solve",
                     b"\x01\x01" + struct.pack("<i", 3) + b"LIGHTER1\0RepairLamp\0" + struct.pack("<i", 1))
    finally:
        shutil.rmtree(home.root, ignore_errors=True)


def play(program, home, failures):
    side_by_side(failures, lambda: walked(program, home, failures), lambda: solve_both(program, failures))


def walked(program, home, failures):
    script, alley, lamp = walk(program, home)
    code, stderr, lines = run_game(home.program, home, "alley", script)
    expect_clean_run(failures, "alley", code, stderr, lines)
    expect_in_order(failures, "alley", lines, [
        "Load investigation: " + GASLIGHT, GASLIGHT_INTRO, READY % 1, USE % 1, SWALLOWED, STEP_TAKEN % "STEP_3",
        READY % 2, USE % 2, STEP_TAKEN % "STEP_2", READY % 3, USE % 3, STEP_TAKEN % "STEP_1", MENDED, LAMP_MENDED,
        LANTERN_LIT, LAMP_RELIT, BOX_RELIT,
        PILE % "CRATE_UP", PILE % "CRATE_UP-BARREL_UP", TAKEN_BACK, PILE % "CRATE_UP-BARREL_UP",
        PILE % "CRATE_UP-BARREL_UP-PLANK_UP", REACHED, ALLEY_LIT, LANTERN_REACHED, room_shown(EXAM), room_shown(ALLEY),
        "ovk7 Engine stopped"])
    failures.check(sum(line.startswith("CHalverdAlley: repair step") for line in lines) == 3,
                   "alley: the alley took %d repair steps" % sum(
                       line.startswith("CHalverdAlley: repair step") for line in lines))
    failures.check(sum(SWALLOWED in line for line in lines) == 1, "alley: one strike swallowed")
    failures.check(sum("CRepairLamp: lighter use" in line for line in lines) == 3, "alley: three strikes taken")
    expect_no_complaints(failures, "alley", lines, allowed=(PROFILES_LOAD_FAILED,))
    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i)) for i in range(7)]
    if shots[0] is not None:
        expect_lamp_mended(failures, lamp, shots[0])
    if shots[1] is not None and shots[2] is not None:
        expect_light_still(failures, shots[1], shots[2])
        expect_no_stars(failures, alley, shots[1], shots[2], "alley, mended", ["LAMP_BOX"])
        expect_lantern_lit(failures, alley, shots[1], "alley, mended")
    if shots[3] is not None:
        expect_pile(failures, alley, shots[3])
        expect_lantern_lit(failures, alley, shots[3], "alley, reached")
    if shots[1] is not None and shots[3] is not None:
        expect_struck(failures, shots[1], shots[3])
    if shots[4] is not None:
        expect_exam(failures, program, shots[4])
    if shots[5] is not None and shots[6] is not None:
        expect_no_stars(failures, alley, shots[5], shots[6], "alley, done", ["LAMP_BOX", "BLOOD_SPOT"])
    # Mended by play: no use left, no preview, the third one's number.
    expect_saved(failures, home, "alley", b"\x01\x01" + struct.pack("<i", 0) + b"\0\0" + struct.pack("<i", 3))
