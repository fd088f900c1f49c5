"""A saved game set aside is never set aside without a word, however the run that set it aside
ends; two homes side by side, each a new profile that played case 1's Office and left with a
save. A save cut in half: Play sets it aside as the case loads, and the window is closed at
once, before the notice can stand; the next start's Play tells her that it could not be read,
the file it is kept as and its folder (a screenshot: the notice over the loading screen), and
on its Ok the case starts afresh; the start after says nothing. A save whose case the list no
longer holds (the list names case 2 alone): Play sets it aside and tells her its case is not
one of this game's; the program is sent SIGTERM while the notice stands; the next start's Play
tells her again, and on its Ok case 2 starts. Checked: clean runs, the log's lines in order, no
complaint, the kept files byte for byte, the notices' files gone once read, the screens."""
import os

from case_e2e import CASE, INTRO, LOADING, Office, expect_office, new_player_plays, settle
from gamerun import (MENU_READY, PLAY, PROFILES_LOAD_FAILED, click, dialog_hidden, dialog_shown, expect_clean_run,
                     expect_in_order, expect_no_complaints, frames, leave_with_save, on_log, program_copy_listing,
                     read_screenshot, run_game, save_path)
from roomkit import (GASLIGHT, GASLIGHT_INTRO, MESSAGE_TOP, REST, SAVE_REFUSED_OK, beside_a_fresh_home, list_cases,
                     notice_shown, pause, tap)

SET_ASIDE = "CSpyMain: unreadable save file"
NOT_FOUND = "CSpyMain::ContinuePlay(). Investigation '%s' not found!" % CASE


def played_and_saved(program, home, failures, name):
    """A new profile plays the Office under the shipped list, and leaves with a save."""
    home.program = program_copy_listing(program, home, {("Other", "SplashScrEnabled"): "0"}, [CASE, GASLIGHT])
    script = ["# A new profile, Play; the Office settled; left with a save."] + new_player_plays(home, Office(program))
    code, stderr, lines = run_game(home.program, home, name, script + leave_with_save())
    expect_clean_run(failures, name, code, stderr, lines)
    expect_no_complaints(failures, name, lines, allowed=(PROFILES_LOAD_FAILED,))
    return open(save_path(home), "rb").read()


def load_failed(home):
    stored = save_path(home).replace(os.path.join(home.root, ""), "userprof:")
    return 'SaveLoadSystem: file "%s" load failed!' % stored


def told_then(home, then):
    """Script lines: Play; the notice, once it stands, shot and read (Ok); then the log's line."""
    return ['until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY), on_log(dialog_shown("SaveRefused")),
            "wait 10", "move %d %d" % REST, "wait 5", "screenshot"] + tap(SAVE_REFUSED_OK, 500) + \
        ['until "%s" %s' % (home.log, then)] + pause(1000)


def expect_kept(failures, name, home, kept_bytes, ending):
    kept = save_path(home) + ".old"
    if failures.check(os.path.exists(kept), "%s: nothing kept as %s" % (name, kept)):
        failures.check(open(kept, "rb").read() == kept_bytes, "%s: the kept file is not the save set aside" % name)
    return os.path.exists(kept + ending)


def expect_told_once(failures, name, home, lines, shot_number, loading, then):
    """The notice stood once, over the case loaded (shot), and once read the case started."""
    expect_in_order(failures, name, lines, [MENU_READY, loading, dialog_shown("SaveRefused"), "Screenshot saved",
                                            dialog_hidden("SaveRefused"), then, "ovk7 Engine stopped"])
    failures.check(lines.count(dialog_shown("SaveRefused")) == 1, "%s: not told once" % name)
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % shot_number))
    if shot is not None:
        notice_shown(failures, name, home.program, shot)
    failures.check(not any(entry.endswith((".unread", ".unlisted")) for entry in os.listdir(os.path.dirname(
        save_path(home)))), "%s: a notice stands after it was read" % name)


def unreadable(program, home, failures):
    saved = played_and_saved(program, home, failures, "first")
    cut = saved[:len(saved) // 2]
    with open(save_path(home), "wb") as f:
        f.write(cut)
    script = ["# Play: the save is set aside as the case loads; the window closed at once.",
              'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY),
              'until "%s" %s' % (home.log, SET_ASIDE), "close", frames(10000)]
    code, stderr, lines = run_game(home.program, home, "closed", script)
    expect_clean_run(failures, "closed", code, stderr, lines)
    expect_in_order(failures, "closed", lines, [MENU_READY, SET_ASIDE, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "closed", [line for line in lines if not line.startswith(SET_ASIDE)],
                         allowed=(load_failed(home),))
    failures.check(expect_kept(failures, "closed", home, cut, ".unread"), "closed: no notice stands for the next start")

    office = Office(program)
    script = ["# The next start's Play: told; the case afresh, settled; left with a save."] + \
        told_then(home, INTRO) + settle(home, office) + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "told", script)
    expect_clean_run(failures, "told", code, stderr, lines)
    expect_told_once(failures, "told", home, lines, 0, LOADING, INTRO)
    expect_no_complaints(failures, "told", lines)

    script = ["# The start after: Play says nothing."] + [
        'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY), 'until "%s" %s' % (home.log, LOADING),
        frames(3000), "move %d %d" % REST, "wait 5", "screenshot"] + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "said once", script)
    expect_clean_run(failures, "said once", code, stderr, lines)
    failures.check(dialog_shown("SaveRefused") not in lines, "said once: told again")
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if shot is not None:
        expect_office(failures, "said once", shot, office, {"CIGAR_BOX_OPEN", "COIN"}, bottom=MESSAGE_TOP)


def unlisted(program, home, failures):
    saved = played_and_saved(program, home, failures, "first")
    list_cases(home, [GASLIGHT])
    script = ["# Play: a save of a case not listed, set aside and told; SIGTERM while it stands.",
              'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY), on_log(dialog_shown("SaveRefused")),
              "wait 10", "move %d %d" % REST, "wait 5", "screenshot", frames(10000)]
    code, stderr, lines = run_game(home.program, home, "ended over it", script, terminate_after="Screenshot saved")
    expect_clean_run(failures, "ended over it", code, stderr, lines)
    expect_in_order(failures, "ended over it", lines, [MENU_READY, NOT_FOUND, SET_ASIDE, dialog_shown("SaveRefused"),
                                                       "ovk7 Engine stopped"])
    expect_no_complaints(failures, "ended over it", [line for line in lines if not line.startswith(SET_ASIDE)],
                         allowed=(NOT_FOUND,))
    failures.check(expect_kept(failures, "ended over it", home, saved, ".unlisted"),
                   "ended over it: no notice stands for the next start")
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if shot is not None:
        notice_shown(failures, "ended over it", home.program, shot)

    script = ["# The next start's Play: told again; case 2 starts; the window closed."] + \
        told_then(home, GASLIGHT_INTRO) + ["close", frames(10000)]
    code, stderr, lines = run_game(home.program, home, "told", script)
    expect_clean_run(failures, "told", code, stderr, lines)
    expect_told_once(failures, "told", home, lines, 1, "Load investigation: " + GASLIGHT, GASLIGHT_INTRO)
    expect_no_complaints(failures, "told", lines)


def play(program, home, failures):
    beside_a_fresh_home(failures, lambda: unreadable(program, home, failures),
                        lambda fresh: unlisted(program, fresh, failures))
