"""A save onto a full disk, case 1's Office: a first start makes a save and leaves; the next
runs with a full disk of its own mounted over the saves folder (a tmpfs holding the save, the
rest filled). Menu, Exit, Yes: the dialog names the full disk (a screenshot: its frame and its
text over the dimmed room), the game does not leave play, and Ok returns to the in-game menu;
Back to the Case, and play goes on (the Desk opened). The window's close there: the dialog
names the full disk again (a screenshot) and the window stays; a second close ends the
program. After the run the save on that disk is byte for byte the one the first start made,
no temporary file is left beside it, and the notice of the save not made stands beside it
(the second close cut the notice short). With that disk's files back on a disk with room, the
next start's Play tells her that her case notes were not filed as the game ended (a
screenshot), and on Ok goes on in the Office as the first start left it; the start after says
nothing more."""
import os

from case_e2e import Office, continue_play, new_player_plays
import shutil

from case_e2e import LOADING, expect_office
from gamerun import (MENU, MENU_EXIT, MENU_READY, PLAY, EXIT_YES, PROFILES_LOAD_FAILED, click, dialog_hidden, dialog_shown,
                     expect_clean_run, expect_in_order, expect_no_complaints, frames, leave_with_save,
                     on_log, read_screenshot, room_shown, run_game, save_path)
from roomkit import MESSAGE_TOP, REST, SAVE_REFUSED_OK, SMALL_DISK, full_disk_ready, notice_shown, pause, tap

# The in-game menu's Back to the Case (GameDialogs.agui).
MENU_RESUME = (512, 294)
# Mounts a small disk over the saves folder (this run's own mount namespace), copies the save
# onto it and fills it; runs the game; then copies the save back out and lists the folder.
IN_A_FULL_DISK = r'''
saves="$1"; save="$2"; out="$3"; shift 3
cp "$saves/$save" "$out/before.save" &&
mount -t tmpfs -o %s tmpfs "$saves" &&
cp "$out/before.save" "$saves/$save" || exit 97
cat /dev/zero > "$saves/filler" 2>/dev/null
"$@"; code=$?
cp "$saves/$save" "$out/after.save"; ls -a "$saves" > "$out/saves.txt"
cp "$saves/$save.unsaved" "$out/after.save.unsaved" 2>/dev/null
exit $code
''' % SMALL_DISK


def saves_folder_full(home):
    """The command that runs the game with the saves folder on a full disk of its own."""
    save = save_path(home)

    def command_of(game):
        return ["unshare", "-rmn", "sh", "-c", IN_A_FULL_DISK, "sh", os.path.dirname(save), os.path.basename(save),
                home.root, game]
    return command_of


def play(program, home, failures):
    if not full_disk_ready(program, home, failures):
        return
    office = Office(program)
    script = ["# A new profile, Play, the Office settled; left with a save."] + new_player_plays(home, office)
    script += leave_with_save()
    code, stderr, lines = run_game(home.program, home, "first", script)
    expect_clean_run(failures, "first", code, stderr, lines)
    expect_no_complaints(failures, "first", lines, allowed=(PROFILES_LOAD_FAILED,))

    stored = save_path(home).replace(os.path.join(home.root, ""), "userprof:")
    failed = ['SaveLoadSystem: file "%s" save failed!' % stored,
              'SaveLoadSystem: file "%s" not saved: the disk is full' % stored]
    script = ["# Play continues the case; Menu, Exit, Yes on the full disk."] + continue_play(home)
    script += tap(office.empty_spot(), 1500) + ["move %d %d" % REST, "wait 5", click(MENU),
                                                on_log(dialog_shown("InGameMenu")), "wait 2", click(MENU_EXIT),
                                                on_log(dialog_shown("ConfirmSaveExit")), "wait 2", click(EXIT_YES),
                                                on_log(dialog_shown("SaveRefused")), "wait 10", "screenshot"]
    script += ["# Ok: the in-game menu again; Back to the Case, and the Desk opened."]
    script += tap(SAVE_REFUSED_OK, 500) + tap(MENU_RESUME, 500) + tap(office.centre("DESK_SPOT"), 3000)
    script += ["# The window closed at the Desk: told again, the window stays; closed again, the program ends."]
    script += [on_log(room_shown("Desk")), "wait 10", "close", on_log(dialog_shown("SaveRefused")), "wait 10",
               "move %d %d" % REST, "wait 5", "screenshot", "wait 5", "close", frames(10000)]
    code, stderr, lines = run_game(home.program, home, "full disk", script, command_of=saves_folder_full(home))
    expect_clean_run(failures, "full disk", code, stderr, lines)
    expect_in_order(failures, "full disk", lines, [dialog_shown("ConfirmSaveExit")] + failed + [
        dialog_shown("SaveRefused"), "Screenshot saved", dialog_hidden("SaveRefused"), dialog_hidden("InGameMenu"),
        room_shown("Desk")] + failed + [dialog_shown("SaveRefused"), "Screenshot saved", "ovk7 Engine stopped"])
    asked = lines.index(dialog_shown("ConfirmSaveExit")) if dialog_shown("ConfirmSaveExit") in lines else len(lines)
    failures.check(dialog_shown("MainMenu") not in lines[asked:], "full disk: the game left play as if it had saved")
    expect_no_complaints(failures, "full disk", lines, allowed=tuple(failed))

    before = os.path.join(home.root, "before.save")
    after = os.path.join(home.root, "after.save")
    if failures.check(os.path.exists(after), "full disk: the save is gone from the full disk"):
        failures.check(open(before, "rb").read() == open(after, "rb").read(),
                       "full disk: the save is not what the first start wrote")
    listed = open(os.path.join(home.root, "saves.txt")).read().split() if os.path.exists(
        os.path.join(home.root, "saves.txt")) else []
    saved = os.path.basename(save_path(home))
    failures.check(sorted(listed) == sorted([".", "..", "filler", saved, saved + ".unsaved"]),
                   "full disk: the saves folder holds %r" % listed)
    for number, when in enumerate(("exit", "close")):
        shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % number))
        if shot is not None:
            notice_shown(failures, "full disk, " + when, program, shot)

    # The full disk's files back where the next start finds them, on a disk with room.
    notice = os.path.join(home.root, "after.save.unsaved")
    if not failures.check(os.path.exists(notice), "full disk: no notice of the save not made"):
        return
    shutil.copy(notice, save_path(home) + ".unsaved")
    script = ["# The next start's Play: told, before the case goes on; Ok, and the Office as it was saved."]
    script += continue_told(home) + ["move %d %d" % REST, "wait 5", "screenshot", "# Then Exit by the menu."]
    script += leave_with_save()
    code, stderr, lines = run_game(home.program, home, "told", script)
    expect_clean_run(failures, "told", code, stderr, lines)
    expect_in_order(failures, "told", lines, [LOADING, dialog_shown("SaveRefused"), "Screenshot saved",
                                              dialog_hidden("SaveRefused"), room_shown("Office"), "Screenshot saved"])
    expect_no_complaints(failures, "told", lines)
    failures.check(not os.path.exists(save_path(home) + ".unsaved"), "told: the notice stands after it was read")
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot002.bmp"))
    if shot is not None:
        notice_shown(failures, "told", program, shot)
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot003.bmp"))
    if shot is not None:
        expect_office(failures, "told, the Office", shot, office, {"CIGAR_BOX_OPEN", "COIN"}, bottom=MESSAGE_TOP)

    script = ["# The start after: Play goes on without a word."] + continue_play(home) + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "said once", script)
    expect_clean_run(failures, "said once", code, stderr, lines)
    failures.check(dialog_shown("SaveRefused") not in lines, "said once: the notice was told again")


def continue_told(home):
    """Script lines: Play; the notice read when it stands (a screenshot first), then the saved room."""
    return ['until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY), on_log(dialog_shown("SaveRefused")),
            "wait 10", "move %d %d" % REST, "wait 5", "screenshot"] + tap(SAVE_REFUSED_OK, 500) + \
        [on_log(room_shown("Office"))] + pause(1000)
