"""A profile made with the profiles folder on a full disk: the first start runs with a full disk of
its own mounted over the per-user data folder (a tmpfs, filled; the log and the screenshots
stay on the home's disk). New, the name, Sign: the dialog over the menu says the roster was not
filed and names the full disk (a screenshot: its frame and its text); Ok, and the menu goes on.
Room is made on that disk, and Exit writes the profile file there; the next start lists the
profile as current and shows the menu without asking for a new one."""
import os
import shutil

from gamerun import (EXIT, MENU_READY, NEW_PROFILE_OK, PLAYER, PROFILES_LOAD_FAILED, click, dialog_hidden,
                     dialog_shown, expect_clean_run, expect_in_order, expect_no_complaints, frames, on_log,
                     read_screenshot, run_game, until)
from roomkit import ROSTER_NOTICE, SMALL_DISK, full_disk_ready, notice_shown, tap

# The dialog's Ok (index.agui: ProfilesRefused).
REFUSED_OK = (512, 442)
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
cat /dev/zero > "$app/filler" 2>/dev/null
( until grep -q "%s" "$app/ovk7.log"; do sleep 0.1; done
  rm "$app/filler" && echo made > "$out/room.txt" ) &
watcher=$!
"$@"; code=$?
kill $watcher 2>/dev/null
cp "$app/%s" "$out/profiles.dat"; ls -a "$app" > "$out/folder.txt"
exit $code
'''


def data_folder_full(home):
    """The command that runs the game with the per-user data folder on a full disk of its own."""
    script = ON_A_FULL_DISK % (SMALL_DISK, dialog_hidden("ProfilesRefused"), os.path.basename(home.profiles))

    def command_of(game):
        return ["unshare", "-rmn", "sh", "-c", script, "sh", home.app, home.root, game]
    return command_of


def play(program, home, failures):
    if not full_disk_ready(program, home, failures):
        return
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
