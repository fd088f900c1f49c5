"""A saved game continues whatever letter case the investigations list spells its case in, two
homes side by side. Case 1: a new profile plays the Office under the shipped list, opens its
cigar box, and leaves with a save; the list then spells the cases "nightingale" and
"GASLIGHT": Play continues in the Office as it was left (the box open, its coin shown, the
score, the notepad, the lamp in the inventory), no event again, nothing set aside, nothing
told; Menu, Exit, Yes saves it again under its own name; with the shipped list back, Play
continues it once more. Case 2, on a copy of the program folder listing it alone: a new game
begun under "gaslight" and left with a save on the Row continues on the Row, its intro not
again, under the shipped spelling "Gaslight". Checked: clean runs, the log's lines in order,
no complaint, the saves' records (keyed by the case's name as its save gives it) and the
screens, each continued one against the one left."""
import os

from case_e2e import BOX_OPENED, BOX_SCORE, CASE, COIN_SEEN, COMIC, INTRO, LOADING, Office, continue_play, \
    expect_office, expect_save, new_player_plays
from gamerun import (MENU_READY, PLAY, PROFILES_LOAD_FAILED, click, dialog_shown, event_line, expect_clean_run,
                     expect_in_order, expect_no_complaints, frames, leave_with_save, on_log, program_copy_listing,
                     read_records, read_screenshot, room_shown, run_game, save_path, share_matching)
from roomkit import (GASLIGHT, MESSAGE_TOP, REST, SAVE_VERSION, Room, beside_a_fresh_home, gaslight_start,
                     list_cases)

SET_ASIDE = "CSpyMain: unreadable save file"
# A continued run that sets the save aside, or tells of it, waits for a room it never shows.
GONE_WRONG = (SET_ASIDE, dialog_shown("SaveRefused"))


def screenshot():
    return ["move %d %d" % REST, "wait 5", "screenshot"]


def expect_continued(failures, name, lines, case, first_lines):
    """The run continued the saved case: loaded under the save's name, nothing set aside or
    told, none of the lines of the case's first start again."""
    expect_in_order(failures, name, lines, [MENU_READY, "Load investigation: " + case, room_shown(),
                                            "Screenshot saved", dialog_shown("ConfirmSaveExit"), "ovk7 Engine stopped"])
    expect_no_complaints(failures, name, lines)
    failures.check(not any(line.startswith(SET_ASIDE) for line in lines), "%s: the save was set aside" % name)
    failures.check(dialog_shown("SaveRefused") not in lines, "%s: a notice was told" % name)
    for line in first_lines:
        failures.check(line not in lines, "%s: %r again" % (name, line))


def expect_same_screen(failures, name, home, left, continued):
    """The continued screen (panel, notepad, inventory, score and room) is the one left, above
    the message window's place."""
    before = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % left))
    after = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % continued))
    if before is not None and after is not None:
        share = share_matching(after[:MESSAGE_TOP], before[:MESSAGE_TOP], tolerance=12)
        failures.check(share > 0.9, "%s: the screen matches the one left in %.0f%%" % (name, 100 * share))
    return after


def office(program, home, failures):
    home.program = program_copy_listing(program, home, {("Other", "SplashScrEnabled"): "0"}, [CASE, GASLIGHT])
    room = Office(program)
    box = room.centre("CIGAR_BOX")
    script = ["# A new profile, Play; the Office settled, its cigar box opened; left with a save."] + \
        new_player_plays(home, room) + ["move %d %d" % box, "wait 5", click(box), on_log(COIN_SEEN),
                                         frames(1500)] + screenshot() + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "office", script)
    expect_clean_run(failures, "office", code, stderr, lines)
    expect_in_order(failures, "office", lines, [LOADING, INTRO, COMIC, BOX_OPENED, COIN_SEEN, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "office", lines, allowed=(PROFILES_LOAD_FAILED,))
    expect_save(failures, "office", save_path(home), office_events=(1, 1, 0, 0), coin_shown=True, panel_hints=5,
                panel_score=BOX_SCORE)

    for number, cases in enumerate(([CASE.lower(), GASLIGHT.upper()], [CASE, GASLIGHT]), start=1):
        name = "office under %s" % " and ".join(cases)
        list_cases(home, cases)
        script = ["# Play continues the case under the list's spelling %s." % cases[0]] + continue_play(home) + \
            screenshot() + leave_with_save()
        code, stderr, lines = run_game(home.program, home, name, script, gives_up_on=GONE_WRONG)
        expect_clean_run(failures, name, code, stderr, lines)
        expect_continued(failures, name, lines, CASE, (INTRO, COMIC, BOX_OPENED, COIN_SEEN))
        shot = expect_same_screen(failures, name, home, 0, number)
        if shot is not None:
            expect_office(failures, name, shot, room, {"CIGAR_BOX"}, bottom=MESSAGE_TOP)
        # Saved again under the case's own name, as it was continued: the box's events done,
        # its coin shown, the score, Maren's lamp.
        expect_save(failures, name, save_path(home), office_events=(1, 1, 0, 0), coin_shown=True, panel_hints=5,
                    panel_score=BOX_SCORE)


def row(program, home, failures):
    spelled = GASLIGHT.lower()
    intro = event_line("ShowIntro", "Intro", spelled)
    script = gaslight_start(program, home, spelled=spelled) + ["# Settled on the Row; left with a save."] + \
        screenshot() + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "row", script)
    expect_clean_run(failures, "row", code, stderr, lines)
    expect_in_order(failures, "row", lines, ["Load investigation: " + spelled, intro, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "row", lines, allowed=(PROFILES_LOAD_FAILED,))
    keys = [key for key, _ in read_records(failures, save_path(home), SAVE_VERSION)]
    failures.check("Investigation : " + spelled in keys, "row: the case's record is not keyed %r: %r" % (spelled, keys))

    # The shipped spelling: the game begun under the other continues.
    list_cases(home, [GASLIGHT])
    script = ["# Play continues case 2 under the list's spelling Gaslight.",
              'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY),
              'until "%s" %s' % (home.log, room_shown("GaslightRow")), frames(1000)] + screenshot() + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "row under Gaslight", script, gives_up_on=GONE_WRONG)
    expect_clean_run(failures, "row under Gaslight", code, stderr, lines)
    expect_continued(failures, "row under Gaslight", lines, spelled, (intro,))
    shot = expect_same_screen(failures, "row under Gaslight", home, 0, 1)
    if shot is not None:
        Room(program, "Rooms", "GaslightRow").expect_shown(failures, "row under Gaslight", shot, hidden={"FLASH"},
                                                           bottom=MESSAGE_TOP)
    keys = [key for key, _ in read_records(failures, save_path(home), SAVE_VERSION)]
    failures.check("Investigation : " + spelled in keys, "row under Gaslight: saved again as %r" % (keys,))


def play(program, home, failures):
    beside_a_fresh_home(failures, lambda: office(program, home, failures), lambda fresh: row(program, fresh, failures))
