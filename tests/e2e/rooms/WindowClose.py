"""The window closed in play, in each case, two homes side by side. Case 1: a new profile,
Play, the Office settled and its cigar box opened, then the window's own close event (its title
bar's close button): the program saves the game and ends. The next start's Play continues in the Office as she left it (the box open,
its coin shown, the score and hints kept), not at the intro, no event run again. Case 2, on a
copy of the program folder listing it alone: settled on the Row, the window closed; the next
start's Play continues on the Row, its intro not again, and is ended by SIGTERM, as a logout
ends it: that too saves the game. Checked: clean runs that the close
ends, the log's lines in order, no complaint, no failure told, the saves (the case held in
its menu state) and the screens, the continued one against the one left. A game that a close
does not end fails its run a minute after the close, not at the run's long time-out, and a start
that continues a close whose run failed is not made."""
import os
import struct

from case_e2e import BOX_OPENED, BOX_SCORE, CASE, COIN_SEEN, COMIC, INTRO, LOADING, Office, continue_play, \
    expect_office, expect_save, new_player_plays
from gamerun import (MENU_READY, PLAY, PROFILES_LOAD_FAILED, click, dialog_shown, expect_clean_run, expect_in_order,
                     expect_no_complaints, frames, held_for_signal, on_log, program_copy, read_records,
                     read_screenshot, room_shown, run_game, save_path, share_matching)
from roomkit import (GASLIGHT, GASLIGHT_INTRO, MESSAGE_TOP, REST, SAVE_VERSION, Room, beside_a_fresh_home,
                     gaslight_start)

# The investigation's state in its record when it was saved as the in-game menu holds it.
MENU_STATE = 32


# A run that the close ends: the game ends within this many seconds of the screenshot taken
# just before the close.
CLOSE_ENDS = ("Screenshot saved", 60)


def closed(by_window=False):
    """Script lines: the pointer off the room, a screenshot, then the system's close, or the
    window's own close event; the program ends within the frames that follow (a script that
    ends first is a failure). The run is given CLOSE_ENDS."""
    close = "close --window" if by_window else "close"
    return ["move %d %d" % REST, "wait 5", "screenshot", close, frames(10000)]


def expect_closed_run(failures, name, code, stderr, lines, expected, allowed=()):
    expect_clean_run(failures, name, code, stderr, lines)
    expect_in_order(failures, name, lines, list(expected) + ["Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, name, lines, allowed=allowed)
    failures.check(dialog_shown("SaveRefused") not in lines, "%s: a save was refused" % name)


def expect_held_for_menu(failures, name, home, case):
    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    record = payloads.get("Investigation : " + case, b"")
    state = struct.unpack_from("<i", record, 0)[0] if len(record) >= 4 else None
    failures.check(state == MENU_STATE, "%s: the case was saved in state %r" % (name, state))


def expect_same_screen(failures, name, shot, left):
    """The continued screen is the one left, above the message window's place."""
    rows = slice(0, MESSAGE_TOP)
    share = share_matching(shot[rows], left[rows], tolerance=12)
    failures.check(share > 0.9, "%s: the screen matches the one left in %.0f%%" % (name, 100 * share))


def office(program, home, failures):
    home.program = program_copy(program, home, {("Other", "SplashScrEnabled"): "0"})
    room = Office(program)
    box = room.centre("CIGAR_BOX")
    script = ["# A new profile, Play; the Office settled, its cigar box opened; the window closed."] + \
        new_player_plays(home, room) + ["move %d %d" % box, "wait 5", click(box), on_log(COIN_SEEN), frames(1500)] + \
        closed(by_window=True)
    told = len(failures.messages)
    code, stderr, lines = run_game(home.program, home, "office closed", script, ends_after=CLOSE_ENDS)
    expect_closed_run(failures, "office closed", code, stderr, lines, [LOADING, INTRO, COMIC, BOX_OPENED, COIN_SEEN],
                      allowed=(PROFILES_LOAD_FAILED,))
    # Saved as leaving with a save saves it: the box's events done, its coin shown, the score.
    expect_save(failures, "office closed", save_path(home), office_events=(1, 1, 0, 0), coin_shown=True, panel_hints=5,
                panel_score=BOX_SCORE)
    if len(failures.messages) > told:
        return  # the next start would wait for a room that no save holds

    script = ["# Play continues the case the close saved."] + continue_play(home) + closed()
    code, stderr, lines = run_game(home.program, home, "office continued", script, ends_after=CLOSE_ENDS)
    expect_closed_run(failures, "office continued", code, stderr, lines, [MENU_READY, LOADING, room_shown("Office")])
    for line in (INTRO, COMIC, BOX_OPENED, COIN_SEEN):
        failures.check(line not in lines, "office continued: an event ran again: %r" % line)
    left = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if shot is not None:
        expect_office(failures, "office continued", shot, room, {"CIGAR_BOX"}, bottom=MESSAGE_TOP)
        if left is not None:
            expect_same_screen(failures, "office continued", shot, left)
    expect_held_for_menu(failures, "office continued", home, CASE)


def row(program, home, failures):
    script = gaslight_start(program, home) + ["# Settled on the Row; the window closed."] + closed()
    told = len(failures.messages)
    code, stderr, lines = run_game(home.program, home, "row closed", script, ends_after=CLOSE_ENDS)
    expect_closed_run(failures, "row closed", code, stderr, lines, ["Load investigation: " + GASLIGHT, GASLIGHT_INTRO],
                      allowed=(PROFILES_LOAD_FAILED,))
    expect_held_for_menu(failures, "row closed", home, GASLIGHT)
    if len(failures.messages) > told:
        return  # the next start continues what this one saved

    # This time a logout ends it: SIGTERM, once the screen is taken. The save the Play read is
    # gone by then: the one the next start finds is the one the ending wrote.
    script = ["# Play continues case 2 on the Row; the program is sent SIGTERM.",
              'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY),
              'until "%s" %s' % (home.log, room_shown("GaslightRow")), frames(1000), "move %d %d" % REST, "wait 5",
              "screenshot", held_for_signal()]
    code, stderr, lines = run_game(home.program, home, "row continued", script, terminate_after="Screenshot saved",
                                   before_terminate=lambda: os.remove(save_path(home)))
    expect_closed_run(failures, "row continued", code, stderr, lines,
                      [MENU_READY, "Load investigation: " + GASLIGHT, room_shown("GaslightRow")])
    failures.check(GASLIGHT_INTRO not in lines, "row continued: the intro ran again")
    failures.check(os.path.exists(save_path(home)), "row continued: SIGTERM ended the game without a save")
    expect_held_for_menu(failures, "row ended by SIGTERM", home, GASLIGHT)
    left = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if shot is not None:
        Room(program, "Rooms", "GaslightRow").expect_shown(failures, "row continued", shot, hidden={"FLASH"},
                                                         bottom=MESSAGE_TOP)
        if left is not None:
            expect_same_screen(failures, "row continued", shot, left)


def play(program, home, failures):
    beside_a_fresh_home(failures, lambda: office(program, home, failures),
                        lambda fresh: row(program, fresh, failures))
