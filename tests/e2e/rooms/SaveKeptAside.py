"""A saved game set aside is never set aside without a word, however the run that set it aside
ends; two homes side by side, each a new profile whose Play of case 1 the window's close saved
(its intro under way). A save cut in half: Play sets it aside as the case loads, and the window
is closed at once, before the notice can stand; the next start's Play tells her that it could
not be read, the file it is kept as and its folder (a screenshot: the notice over the loading
screen), and on its Ok the case starts afresh; the start after says nothing. A save of a case
this game does not have (its record names "Atlantis"): Play sets it aside and tells her so; the
program is sent SIGTERM while the notice stands; the next start's Play tells her again, and on
its Ok case 1 starts. Checked: clean runs, the log's lines in order, no complaint, the kept
files byte for byte, the notices' files gone once read, the screens."""
import os

from case_e2e import INTRO, LOADING, write_records
from gamerun import (MENU_READY, PLAY, PROFILES_LOAD_FAILED, click, dialog_hidden, dialog_shown, expect_clean_run,
                     expect_in_order, expect_no_complaints, frames, held_for_signal, new_profile_then_play, on_log,
                     program_copy, read_records, read_screenshot, run_game, save_path)
from roomkit import REST, SAVE_REFUSED_OK, SAVE_VERSION, beside_a_fresh_home, notice_shown, pause, tap

SET_ASIDE = "CSpyMain: unreadable save file"
HELP = "PersonagesHelp"
# The case started afresh with no notice before it: the notice will never come.
UNTOLD = (INTRO, dialog_shown("SaveRefused"))
NOT_FOUND = "CSpyMain::ContinuePlay(). Investigation 'Atlantis' not found!"


def closed():
    return ["close", frames(10000)]


def saved_by_a_close(program, home, failures):
    """A new profile, Play; the window closed as the intro runs: the game is saved. Its bytes."""
    home.program = program_copy(program, home, {("Other", "SplashScrEnabled"): "0"})
    script = ["# A new profile, Play; the window closed as the intro runs."] + new_profile_then_play(home, INTRO)
    code, stderr, lines = run_game(home.program, home, "first", script + closed())
    expect_clean_run(failures, "first", code, stderr, lines)
    expect_no_complaints(failures, "first", lines, allowed=(PROFILES_LOAD_FAILED,))
    return open(save_path(home), "rb").read()


def load_failed(home):
    stored = save_path(home).replace(os.path.join(home.root, ""), "userprof:")
    return 'SaveLoadSystem: file "%s" load failed!' % stored


def told_then(home, then):
    """Script lines: Play; the notice, once it stands, shot and read (Ok); then the log's line."""
    return ['until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY), on_log(dialog_shown("SaveRefused")),
            "wait 10", "move %d %d" % REST, "wait 5", "screenshot"] + tap(SAVE_REFUSED_OK, 500) + \
        ['until "%s" %s' % (home.log, then)] + pause(500)


def expect_kept(failures, name, home, kept_bytes, ending):
    """The save set aside is kept byte for byte, and whether its notice stands beside it."""
    kept = save_path(home) + ".old"
    if failures.check(os.path.exists(kept), "%s: nothing kept as %s" % (name, kept)):
        failures.check(open(kept, "rb").read() == kept_bytes, "%s: the kept file is not the save set aside" % name)
    return os.path.exists(kept + ending)


def expect_told_once(failures, name, home, lines, shot_number):
    """The notice stood once, over the case loaded (shot), and once read the case started afresh."""
    expect_in_order(failures, name, lines, [MENU_READY, LOADING, dialog_shown("SaveRefused"), "Screenshot saved",
                                            dialog_hidden("SaveRefused"), INTRO, "ovk7 Engine stopped"])
    failures.check(lines.count(dialog_shown("SaveRefused")) == 1, "%s: not told once" % name)
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % shot_number))
    if shot is not None:
        notice_shown(failures, name, home.program, shot)
    failures.check(not any(entry.endswith((".unread", ".unlisted")) for entry in os.listdir(os.path.dirname(
        save_path(home)))), "%s: a notice stands after it was read" % name)


def unreadable(program, home, failures):
    saved = saved_by_a_close(program, home, failures)
    cut = saved[:len(saved) // 2]
    with open(save_path(home), "wb") as f:
        f.write(cut)
    script = ["# Play: the save is set aside as the case loads; the window closed at once.",
              'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY),
              'until "%s" %s' % (home.log, SET_ASIDE)] + closed()
    code, stderr, lines = run_game(home.program, home, "closed", script)
    expect_clean_run(failures, "closed", code, stderr, lines)
    expect_in_order(failures, "closed", lines, [MENU_READY, SET_ASIDE, "ovk7 Engine stopped"])
    failures.check(dialog_shown("SaveRefused") not in lines, "closed: the notice stood before the close")
    expect_no_complaints(failures, "closed", [line for line in lines if not line.startswith(SET_ASIDE)],
                         allowed=(load_failed(home),))
    if not failures.check(expect_kept(failures, "closed", home, cut, ".unread"),
                          "closed: no notice stands for the next start"):
        return  # the next start would wait for a notice that never comes

    script = ["# The next start's Play: told; the case afresh; the window closed."] + told_then(home, INTRO) + closed()
    code, stderr, lines = run_game(home.program, home, "told", script, gives_up_on=(UNTOLD,))
    expect_clean_run(failures, "told", code, stderr, lines)
    expect_told_once(failures, "told", home, lines, 0)
    expect_no_complaints(failures, "told", lines)

    # The game the close saved goes on where it was, to Maren's help page, not from its intro.
    script = ["# The start after: Play continues without a word, to the help page."] + [
        'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY), on_log(dialog_shown(HELP)),
        frames(500)] + closed()
    code, stderr, lines = run_game(home.program, home, "said once", script, gives_up_on=(dialog_shown("SaveRefused"),))
    expect_clean_run(failures, "said once", code, stderr, lines)
    expect_in_order(failures, "said once", lines, [LOADING, dialog_shown(HELP), "ovk7 Engine stopped"])
    failures.check(INTRO not in lines, "said once: the case started afresh")


def unlisted(program, home, failures):
    saved_by_a_close(program, home, failures)
    # The save's own record names a case this game does not have.
    records = [(key, b"Atlantis\0" + payload[payload.index(b"\0") + 1:] if key == "<SpyMain>" else payload)
               for key, payload in read_records(failures, save_path(home), SAVE_VERSION)]
    write_records(save_path(home), SAVE_VERSION, records)
    saved = open(save_path(home), "rb").read()
    script = ["# Play: a save of a case not listed, set aside and told; SIGTERM while it stands.",
              'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY), on_log(dialog_shown("SaveRefused")),
              "wait 10", "move %d %d" % REST, "wait 5", "screenshot", held_for_signal()]
    code, stderr, lines = run_game(home.program, home, "ended over it", script, terminate_after="Screenshot saved")
    expect_clean_run(failures, "ended over it", code, stderr, lines)
    expect_in_order(failures, "ended over it", lines, [MENU_READY, NOT_FOUND, SET_ASIDE, dialog_shown("SaveRefused"),
                                                       "ovk7 Engine stopped"])
    expect_no_complaints(failures, "ended over it", [line for line in lines if not line.startswith(SET_ASIDE)],
                         allowed=(NOT_FOUND,))
    standing = failures.check(expect_kept(failures, "ended over it", home, saved, ".unlisted"),
                              "ended over it: no notice stands for the next start")
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if shot is not None:
        notice_shown(failures, "ended over it", home.program, shot)
    if not standing:
        return

    script = ["# The next start's Play: told again; case 1 starts; the window closed."] + told_then(home, INTRO) + \
        closed()
    code, stderr, lines = run_game(home.program, home, "told", script, gives_up_on=(UNTOLD,))
    expect_clean_run(failures, "told", code, stderr, lines)
    expect_told_once(failures, "told", home, lines, 1)
    expect_no_complaints(failures, "told", lines)


def play(program, home, failures):
    beside_a_fresh_home(failures, lambda: unreadable(program, home, failures),
                        lambda fresh: unlisted(program, fresh, failures))
