"""A profile made with the profiles folder on a full disk: the first start runs with a full disk of
its own mounted over the per-user data folder (a tmpfs, filled; the log and the screenshots
stay on the home's disk). New, the name, Sign: the dialog over the menu says the roster was not
filed and names the full disk (a screenshot: its frame and its text); Ok, and the menu goes on.
Room is made on that disk, and Exit writes the profile file there; the next start lists the
profile as current and shows the menu without asking for a new one.

Beside it, in a home of its own, the story of a player the disk never filed: a roster of Kim
alone is written; the next start runs on the full disk: she makes her name (told once, the list
closed without a second word), plays the Office and leaves with a save (the saves folder has
room); Exit tells her again that the roster is not filed and the window stays (a screenshot);
a second Exit ends the program. The next start lists Kim alone; she makes her name again, and
Play continues her game in the Office, its intro not again, nothing set aside."""
import os
import shutil

from case_e2e import INTRO, LOADING, Office, expect_office, settle
from gamerun import (EXIT, EXIT_YES, MENU, MENU_EXIT, MENU_READY, NEW_PROFILE_OK, PLAY, PLAYER, PROFILES_LOAD_FAILED,
                     click, dialog_hidden, dialog_shown, expect_clean_run, expect_in_order, expect_no_complaints, frames,
                     leave_with_save, on_log, read_screenshot, room_shown, run_game, save_path, until)
from roomkit import (MESSAGE_TOP, PROFILES_REFUSED_OK, ROSTER_NOTICE, SMALL_DISK, beside_a_fresh_home, full_disk_ready, notice_shown,
                     tap)

# The dialog's Ok (index.agui: ProfilesRefused); the main menu's Change profile, the roster's New
# and Close (index.agui: ChangeProfile, profiles_list).
REFUSED_OK = PROFILES_REFUSED_OK
CHANGE_PROFILE = (716 + 130, 462 + 30)
NEW_PROFILE = (262 + 25 + 75, 124 + 446 + 22)
PROFILES_CLOSE = (262 + 325 + 75, 124 + 446 + 22)
# Keeps the per-user data folder's log and screenshots on the home's disk (bound to their own
# files through a second view of the folder), mounts the small disk over the folder and fills
# it; makes room on it once the log says the dialog was read, and says so in a file the game's
# script waits for; runs the game; then copies out what the game left on that disk.
ON_A_FULL_DISK = r'''
app="$1"; out="$2"; shift 2
mkdir -p "$app/ScreenShots" "$out/home-disk" && touch "$app/ovk7.log" &&
mount --bind "$app" "$out/home-disk" &&
mount -t tmpfs -o %s tmpfs "$app" &&
touch "$app/ovk7.log" && mkdir "$app/ScreenShots" &&
mount --bind "$out/home-disk/ovk7.log" "$app/ovk7.log" &&
mount --bind "$out/home-disk/ScreenShots" "$app/ScreenShots" || exit 97
profiles="%s"
[ ! -f "$out/home-disk/$profiles" ] || cp "$out/home-disk/$profiles" "$app/" || exit 97
cat /dev/zero > "$app/filler" 2>/dev/null
( [ -n "$ROOM_AFTER" ] || exit 0
  until grep -q "$ROOM_AFTER" "$app/ovk7.log"; do sleep 0.1; done
  rm "$app/filler" && echo made > "$out/room.txt" ) &
watcher=$!
"$@"; code=$?
kill $watcher 2>/dev/null
cp "$app/$profiles" "$out/profiles.dat"; ls -a "$app" > "$out/folder.txt"
exit $code
'''


def data_folder_full(home, room_after=dialog_hidden("ProfilesRefused")):
    """The command that runs the game with the per-user data folder on a full disk of its own,
    room made on it once the log says room_after (never when None)."""
    script = ON_A_FULL_DISK % (SMALL_DISK, os.path.basename(home.profiles))

    def command_of(game):
        return ["env", "ROOM_AFTER=" + (room_after or ""), "unshare", "-rmn", "sh", "-c", script, "sh", home.app,
                home.root, game]
    return command_of


def play(program, home, failures):
    if not full_disk_ready(program, home, failures):
        return
    beside_a_fresh_home(failures, lambda: made_with_room_made(program, home, failures),
                        lambda fresh: made_again(program, fresh, failures))


def made_with_room_made(program, home, failures):
    os.makedirs(home.app)
    stored = home.profiles.replace(os.path.join(home.data, ""), "userappdata:")
    failed = ['SaveLoadSystem: file "%s" save failed!' % stored,
              'SaveLoadSystem: file "%s" not saved: the disk is full' % stored]
    room = os.path.join(home.root, "room.txt")
    script = ["# New, the name, Sign on the full disk: the dialog, a screenshot, Ok.",
              until(home, MENU_READY), "wait 20", "type " + PLAYER, "wait 2", click(NEW_PROFILE_OK),
              on_log(dialog_shown("ProfilesRefused")), "wait 10", "screenshot"]
    script += tap(REFUSED_OK, 500) + [on_log(dialog_hidden("ProfilesRefused"))]
    script += ["# Room made on the disk: the menu, then Exit.",
               'until "%s" made' % room, "wait 10", "screenshot", click(EXIT), frames(10000), "close"]
    code, stderr, lines = run_game(home.program, home, "full disk", script, command_of=data_folder_full(home))
    expect_clean_run(failures, "full disk", code, stderr, lines)
    expect_in_order(failures, "full disk", lines, ['Created new profile "%s"' % PLAYER] + failed + [
        dialog_shown("ProfilesRefused"), "Screenshot saved", dialog_hidden("ProfilesRefused"), "Screenshot saved",
        "ovk7 Engine stopped"])
    failures.check(lines.count(failed[0]) == 1,
                   "full disk: the profile file was not written at exit once room was made")
    expect_no_complaints(failures, "full disk", lines, allowed=(PROFILES_LOAD_FAILED,) + tuple(failed))
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if shot is not None:
        notice_shown(failures, "full disk, a profile made", program, shot, ROSTER_NOTICE)

    written = os.path.join(home.root, "profiles.dat")
    if not failures.check(os.path.exists(written), "full disk: no profile file on the disk after Exit"):
        return
    shutil.copy(written, home.profiles)
    script = ["# The next start: the menu, then Exit.", until(home, MENU_READY), "wait 20", click(EXIT),
              frames(10000), "close"]
    code, stderr, lines = run_game(home.program, home, "next start", script)
    expect_clean_run(failures, "next start", code, stderr, lines)
    expect_in_order(failures, "next start", lines, ["Profiles list", "* " + PLAYER, dialog_shown("MainMenu")])
    failures.check('Created new profile "%s"' % PLAYER not in lines, "next start: the profile was made again")
    expect_no_complaints(failures, "next start", lines)


def made_again(program, home, failures):
    if not full_disk_ready(program, home, failures):
        return
    os.makedirs(home.app)
    script = ["# Kim signs on; Exit.", until(home, MENU_READY), "wait 20", "type Kim", "wait 2", click(NEW_PROFILE_OK),
              until(home, 'Created new profile "Kim"'), "wait 10", click(EXIT), frames(10000), "close"]
    code, stderr, lines = run_game(home.program, home, "kim", script)
    expect_clean_run(failures, "kim", code, stderr, lines)

    stored = home.profiles.replace(os.path.join(home.data, ""), "userappdata:")
    failed = ('SaveLoadSystem: file "%s" save failed!' % stored,
              'SaveLoadSystem: file "%s" not saved: the disk is full' % stored,
              "cMain::shutdown(). Profiles not written at exit (the disk is full): the profile file keeps what it held")
    office = Office(program)
    script = ["# On the full disk: her name made (told), the list closed; Play, the Office settled, left with a "
              "save; Exit told, the window stays (a screenshot); Ok, Exit again."] + \
        made(home) + [on_log(dialog_shown("ProfilesRefused")), "wait 10"] + tap(REFUSED_OK, 500) + \
        [click(PROFILES_CLOSE), "wait 10", click(PLAY), until(home, INTRO), "wait 20"] + settle(home, office) + \
        [click(MENU), on_log(dialog_shown("InGameMenu")), "wait 2", click(MENU_EXIT),
         on_log(dialog_shown("ConfirmSaveExit")), "wait 2", click(EXIT_YES), on_log(dialog_shown("MainMenu")),
         "wait 10", click(EXIT), on_log(dialog_shown("ProfilesRefused")), "wait 10", "move 512 700", "wait 5",
         "screenshot"] + tap(REFUSED_OK, 500) + [click(EXIT), frames(10000), "close"]
    code, stderr, lines = run_game(home.program, home, "unfiled", script, command_of=data_folder_full(home, None))
    expect_clean_run(failures, "unfiled", code, stderr, lines)
    expect_in_order(failures, "unfiled", lines, [
        'Created new profile "%s"' % PLAYER, failed[0], dialog_shown("ProfilesRefused"),
        dialog_hidden("ProfilesRefused"), INTRO, dialog_shown("MainMenu"), failed[0], dialog_shown("ProfilesRefused"),
        "Screenshot saved", dialog_hidden("ProfilesRefused"), failed[2], "ovk7 Engine stopped"])
    failures.check(lines.count(dialog_shown("ProfilesRefused")) == 2,
                   "unfiled: told %d times, not at her name and at Exit" % lines.count(dialog_shown("ProfilesRefused")))
    expect_no_complaints(failures, "unfiled", lines, allowed=failed)
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if shot is not None:
        notice_shown(failures, "unfiled, Exit", program, shot, ROSTER_NOTICE)
    failures.check(os.path.exists(save_path(home)), "unfiled: her game was not saved")

    script = ["# The next start lists Kim alone: her name made again, the list closed; Play continues her game."] + \
        made(home) + ["wait 10", click(PROFILES_CLOSE), "wait 10", click(PLAY), until(home, room_shown("Office")),
                      frames(1000), "move 512 700", "wait 5", "screenshot"] + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "made again", script, gives_up_on=(INTRO,))
    expect_clean_run(failures, "made again", code, stderr, lines)
    kept = 'ProfilesManager: save file "%s" left under the new profile\'s name is kept: "%s" continues it' % (
        save_path(home), PLAYER)
    expect_in_order(failures, "made again", lines, ["Profiles list", "* Kim", 'Created new profile "%s"' % PLAYER,
                                                    kept, LOADING, room_shown("Office"), "ovk7 Engine stopped"])
    failures.check(" " + PLAYER not in lines and "* " + PLAYER not in lines, "made again: the roster listed her")
    failures.check(INTRO not in lines, "made again: the case started afresh")
    failures.check(dialog_shown("SaveRefused") not in lines, "made again: something was set aside")
    expect_no_complaints(failures, "made again", lines)
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if shot is not None:
        expect_office(failures, "made again", shot, office, {"CIGAR_BOX_OPEN", "COIN"}, bottom=MESSAGE_TOP)


def made(home):
    """Script lines: at the menu, Change profile, New, her name, Sign."""
    return [until(home, MENU_READY), "wait 20", click(CHANGE_PROFILE), "wait 10", click(NEW_PROFILE), "wait 10",
            "type " + PLAYER, "wait 2", click(NEW_PROFILE_OK), until(home, 'Created new profile "%s"' % PLAYER)]
