#!/usr/bin/python3
"""The shell from end to end: the real Game executable on the demo data, headless, driven by
an input replay script (OVK_REPLAY) as a player would drive it.

First start, for a new user: the splash screens and the loading screen run by themselves;
the new-profile panel covers the main menu, a name is typed and confirmed; the music volume is
raised in the options and applied; the credits run and are clicked away; a screenshot of the
main menu is taken; Exit ends the program. Second start, same user: the profile is current,
the options show the raised volume (applying them unchanged keeps it), Exit ends the program.

Checked: exit codes, the log's lines in order and its lack of complaints, the profile file (decoded here from its
container: version, checksum, records) and the screenshot against the data's own pictures.

Usage: shell_e2e.py PROGRAM_DIR [--keep]   (--keep leaves the temporary home for a look)
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

COMPANY = "Quillmere"
PRODUCT = "Tessaro"
GAME_SIZE = (1024, 768)
RUN_TIMEOUT_S = 150
MENU_READY = "GUI script 'gui:index.agui' parsing finished"
PLAYER = "Ann Lee"
# A first start finds no profile file.
PROFILES_LOAD_FAILED = 'SaveLoadSystem: file "userappdata:%s/%s/%s_profiles.dat" load failed!' % (
    COMPANY, PRODUCT, PRODUCT)

# Centres of the widgets the script clicks, in game pixels (from index.agui).
OPTIONS = (202, 416)
CREDITS = (202, 484)
EXIT = (202, 552)
NEW_PROFILE_OK = (427, 482)
MUSIC_UP = (742, 374)
OPTIONS_APPLY = (422, 564)
NOWHERE = (40, 700)  # backdrop only: no widget, no effect


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
        return condition


class Home:
    """A player's per-user folders in a temporary folder."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="ovk7-e2e-")
        self.data = os.path.join(self.root, "data")
        self.app = os.path.join(self.data, COMPANY, PRODUCT)
        self.log = os.path.join(self.app, "ovk7.log")
        self.profiles = os.path.join(self.app, PRODUCT + "_profiles.dat")
        self.screenshots = os.path.join(self.app, "ScreenShots")

    def environment(self, script):
        env = dict(os.environ)
        env.update({
            "HOME": self.root,
            "XDG_DATA_HOME": self.data,
            "XDG_RUNTIME_DIR": self.root,
            "SDL_VIDEODRIVER": "offscreen",
            "SDL_AUDIODRIVER": "dummy",
            "OVK_REPLAY": script,
        })
        return env


def log_size(home):
    try:
        return os.path.getsize(home.log)
    except OSError:
        return 0


def log_lines_since(home, offset):
    """The texts of the log's lines from offset on (the whole log when it was emptied)."""
    if not os.path.exists(home.log):
        return []
    with open(home.log, "rb") as f:
        data = f.read()
    if len(data) < offset:
        offset = 0
    texts = []
    for line in data[offset:].decode("cp1251").splitlines():
        _, _, text = line.partition("\t")
        texts.append(text)
    return texts


def own_instance_prefix():
    """Every start of the game claims the one copy of its user; a network namespace of its
    own keeps this run apart from other tests that start the game at the same time."""
    try:
        if subprocess.run(["unshare", "-rn", "true"], capture_output=True, timeout=10).returncode == 0:
            return ["unshare", "-rn"]
    except (OSError, subprocess.TimeoutExpired):
        pass
    return []


def run_game(program, home, name, script_lines):
    """Runs the game once with the script; gives (exit code, standard error, new log lines)."""
    script = os.path.join(home.root, name + ".replay")
    with open(script, "w") as f:
        f.write("\n".join(script_lines) + "\n")
    command = own_instance_prefix() + [os.path.join(program, "Game")]
    deadline = time.monotonic() + 60
    while True:
        offset = log_size(home)
        try:
            done = subprocess.run(command, env=home.environment(script), capture_output=True,
                                  timeout=RUN_TIMEOUT_S, text=True, errors="replace")
        except subprocess.TimeoutExpired as e:
            stderr = e.stderr.decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
            raise SystemExit("%s: the game did not end within %d s\n%s\n--- log ---\n%s" % (
                name, RUN_TIMEOUT_S, stderr[-4000:], "\n".join(log_lines_since(home, 0)[-60:])))
        # Another copy of the game owns this user's one instance: it ends with 1 and no log.
        if done.returncode == 1 and log_size(home) == offset and time.monotonic() < deadline:
            time.sleep(1)
            continue
        return done.returncode, done.stderr, log_lines_since(home, offset)


def expect_in_order(failures, name, lines, expected):
    """Each expected text starts some line, in this order."""
    at = 0
    for text in expected:
        found = next((i for i in range(at, len(lines)) if lines[i].startswith(text)), None)
        if not failures.check(found is not None, "%s: no log line %r after line %d" % (name, text, at)):
            return
        at = found + 1


def expect_clean_run(failures, name, code, stderr, lines):
    failures.check(code == 0, "%s: exit code %d" % (name, code))
    for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
        failures.check(marker not in stderr, "%s: %s\n%s" % (name, marker, stderr[-4000:]))
    failures.check("Input replay: playing" in stderr, "%s: the replay script did not start\n%s" % (name, stderr))
    failures.check("played to the end" not in stderr, "%s: Exit did not end the program" % name)
    failures.check(lines[-1:] == ["ovk7 Engine stopped"] or lines[-2:-1] == ["ovk7 Engine stopped"],
                   "%s: no clean stop at the end of the log: %r" % (name, lines[-3:]))


# Words of the log's complaints, and the complaints a headless run on the demo data makes.
COMPLAINTS = ("error", "fail", "cannot", "not found", "missing", "unregistered", "warning", "invalid")
EXPECTED_COMPLAINTS = (
    # The offscreen display lists no full-screen modes.
    "aGraphServer. 16 bit fullscreen mode not found",
    "aGraphServer. 32 bit fullscreen mode not found",
)


def expect_no_complaints(failures, name, lines, allowed=()):
    """The data and the shell agree: no log line complains but the expected ones."""
    unexpected = [line for line in lines
                  if any(word in line.lower() for word in COMPLAINTS)
                  and line not in EXPECTED_COMPLAINTS and line not in allowed]
    failures.check(not unexpected, "%s: unexpected complaints in the log:\n  %s" % (name, "\n  ".join(unexpected)))


# ---------------------------------------------------------------------------------------------
# The profile file: a keyed-record container, every byte XORed with (position mod 255) ^ 0xA7.

SCRAMBLE_KEY = 0xA7


def unscramble(data):
    return bytes(b ^ (i % 255) ^ SCRAMBLE_KEY for i, b in enumerate(data))


def checksum(data):
    x = total = 0
    for b in reversed(data):
        x ^= b
        total = (total + x) & 0xFFFFFFFF
    return total


def read_profile(payload, at):
    end = payload.index(b"\0", at)
    name = payload[at:end].decode("cp1251")
    sound, music, ambient, reserved, flag, tips, fullscreen = struct.unpack_from("<fffiBBB", payload, end + 1)
    return {"name": name, "sound": sound, "music": music, "ambient": ambient, "tips": tips,
            "fullscreen": fullscreen}, end + 1 + 19


def read_profiles(failures, path):
    """The current profile and the list, or (None, []) when the file is not sound."""
    if not failures.check(os.path.exists(path), "no profile file " + path):
        return None, []
    data = unscramble(open(path, "rb").read())
    version, records = struct.unpack_from("<ii", data, 0)
    failures.check(version == 2, "profile file version %d" % version)
    failures.check(checksum(data[:-4]) == struct.unpack_from("<I", data, len(data) - 4)[0],
                   "profile file checksum does not match")
    key_end = data.index(b"\0", 8)
    failures.check(records == 1 and data[8:key_end] == b"<profiles>",
                   "profile file records: %d, first %r" % (records, data[8:key_end]))
    (length,) = struct.unpack_from("<i", data, key_end + 1)
    payload = data[key_end + 5:key_end + 5 + length]
    current, at = read_profile(payload, 0)
    (count,) = struct.unpack_from("<i", payload, at)
    at += 4
    profiles = []
    for _ in range(count):
        profile, at = read_profile(payload, at)
        profiles.append(profile)
    failures.check(at == len(payload), "profile payload has %d bytes, %d read" % (len(payload), at))
    return current, profiles


def expect_profile(failures, name, current, profiles, music):
    if not failures.check(current is not None, name + ": no current profile"):
        return
    expected = {"name": PLAYER, "sound": 1.0, "music": music, "ambient": 1.0, "tips": 1}
    for key, value in expected.items():
        actual = current[key]
        same = abs(actual - value) < 1e-4 if isinstance(value, float) else actual == value
        failures.check(same, "%s: current profile %s = %r, expected %r" % (name, key, actual, value))
    failures.check([p["name"] for p in profiles] == [PLAYER], "%s: profile list %r" % (name, profiles))
    if profiles:
        failures.check(profiles[0] == current, "%s: list entry %r differs from the current %r" % (
            name, profiles[0], current))


# ---------------------------------------------------------------------------------------------
# The main menu's screenshot, against the pictures the data draws it from.

def load_rgba(path):
    return np.asarray(Image.open(path).convert("RGBA"), dtype=np.float32)


def over(background, picture):
    alpha = picture[..., 3:4] / 255.0
    return picture[..., :3] * alpha + background * (1.0 - alpha)


def share_matching(shot, expected, tolerance=10):
    close = np.all(np.abs(shot - expected) <= tolerance, axis=-1)
    return float(close.mean())


MENU_PLAQUES = {"Play": (72, 318), "Options": (72, 386), "Credits": (72, 454), "Exit": (72, 522),
                "ChangeProfile": (716, 462)}


class MenuPictures:
    """The main menu's screenshot against the pictures the data draws it from."""

    def __init__(self, program):
        images = os.path.join(program, "GameData", "Images")
        self.backdrop = np.asarray(Image.open(os.path.join(images, "menu_backdrop.jpg")).convert("RGB"),
                                   dtype=np.float32)
        # A plaque's normal look: the first of its four glyphs.
        self.plaque = load_rgba(os.path.join(images, "menu_button.png"))[0:60]
        self.card = load_rgba(os.path.join(images, "welcome_card.png"))

    def screenshot(self, failures, path):
        if not failures.check(os.path.exists(path), "no screenshot " + path):
            return None
        image = Image.open(path)
        if not failures.check(image.size == GAME_SIZE, "screenshot size %r" % (image.size,)):
            return None
        return np.asarray(image.convert("RGB"), dtype=np.float32)

    def plaque_share(self, shot, name):
        """How much of a plaque's top and bottom bands (the caption aside) shows its picture."""
        x, y = MENU_PLAQUES[name]
        expected = over(self.backdrop[y:y + 60, x:x + 260], self.plaque)
        bands = np.concatenate([np.arange(0, 10), np.arange(50, 60)])
        return share_matching(shot[y + bands, x:x + 260], expected[bands])

    def expect_main_menu(self, failures, path):
        shot = self.screenshot(failures, path)
        if shot is None:
            return
        # The backdrop's top-left corner, where nothing else is drawn.
        corner = share_matching(shot[0:150, 0:250], self.backdrop[0:150, 0:250])
        failures.check(corner > 0.95, "main menu: backdrop corner matches in %.0f%% of its pixels" % (100 * corner))
        # Nothing covers the plaques: no dialog, no veil, the credits gone.
        for name in MENU_PLAQUES:
            share = self.plaque_share(shot, name)
            failures.check(share > 0.9, "main menu: %s plaque matches in %.0f%% of its border" % (name, 100 * share))
        # The player's name in pen ink on the welcome card.
        card = over(self.backdrop[326:450, 716:976], self.card)
        pen = np.array([0x1E, 0x2A, 0x52], dtype=np.float32)
        name_box = (slice(386 - 326, 430 - 326), slice(732 - 716, 960 - 716))
        inked = int(np.all(np.abs(shot[326:450, 716:976][name_box] - pen) <= 40, axis=-1).sum())
        blank = int(np.all(np.abs(card[name_box] - pen) <= 40, axis=-1).sum())
        failures.check(inked > blank + 100, "main menu: %d pen-coloured pixels where the name goes (%d without it)" % (
            inked, blank))

    def expect_credits(self, failures, path):
        """While the credits run, the menu stays behind them with its plaques hidden."""
        shot = self.screenshot(failures, path)
        if shot is None:
            return
        for name in MENU_PLAQUES:
            share = self.plaque_share(shot, name)
            failures.check(share < 0.5, "credits: the %s plaque shows (%.0f%% of its border)" % (name, 100 * share))


# ---------------------------------------------------------------------------------------------

def click(point):
    return "click %d %d" % point


def menu_ready(home):
    return 'until "%s" %s' % (home.log, MENU_READY)


def exit_or_close():
    """Exit ends the program; should it not, the window is closed after a while, so that the
    run ends and the replay reports having played to the end."""
    return [click(EXIT), "sleep 10000", "close"]


def first_start(home):
    return [
        "# First start: splash, loading, then the new-profile panel over the main menu.",
        menu_ready(home),
        "wait 20",
        "type " + PLAYER,
        "wait 2",
        click(NEW_PROFILE_OK),
        "wait 10",
        "# Options: the music two steps up, applied.",
        click(OPTIONS),
        "wait 10",
        click(MUSIC_UP),
        "wait 3",
        click(MUSIC_UP),
        "wait 3",
        click(OPTIONS_APPLY),
        "wait 10",
        "# Credits, shot while they run, ended by a click; then the main menu's shot.",
        click(CREDITS),
        "move %d %d" % NOWHERE,
        "sleep 1500",
        "screenshot",
        "wait 5",
        click(NOWHERE),
        "sleep 1500",  # the plaques' hover glow fades out
        "screenshot",
        "wait 5",
    ] + exit_or_close()


def second_start(home):
    return [
        "# Second start: the splashes skipped in their show time (after a 1 s fade-in, then",
        "# a 1 s fade-out and a 0.5 s fade-in), options applied as they show, then Exit.",
        "sleep 1300",
        "key Escape",
        "sleep 1800",
        "key Escape",
        menu_ready(home),
        "wait 20",
        click(OPTIONS),
        "wait 10",
        click(OPTIONS_APPLY),
        "wait 10",
    ] + exit_or_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="the program folder: Game, Game.ini, GameData, SplashScr")
    parser.add_argument("--keep", action="store_true", help="keep the temporary home")
    args = parser.parse_args()
    home = Home()
    failures = Failures()
    try:
        code, stderr, lines = run_game(args.program, home, "first", first_start(home))
        expect_clean_run(failures, "first start", code, stderr, lines)
        expect_in_order(failures, "first start", lines, [
            "ovk7 Engine v1.7 started",
            PROFILES_LOAD_FAILED,
            "Profiles list",
            MENU_READY,
            'Created new profile "%s"' % PLAYER,
            "Screenshot saved: " + os.path.join(home.screenshots, "ScreenShot000.bmp"),
            "Screenshot saved: " + os.path.join(home.screenshots, "ScreenShot001.bmp"),
            "ovk7 Engine stopped",
        ])
        expect_no_complaints(failures, "first start", lines, allowed=(PROFILES_LOAD_FAILED,))
        current, profiles = read_profiles(failures, home.profiles)
        expect_profile(failures, "after the first start", current, profiles, music=0.7)
        pictures = MenuPictures(args.program)
        pictures.expect_credits(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
        pictures.expect_main_menu(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))

        code, stderr, lines = run_game(args.program, home, "second", second_start(home))
        expect_clean_run(failures, "second start", code, stderr, lines)
        expect_in_order(failures, "second start", lines, [
            "ovk7 Engine v1.7 started",
            "Profiles list",
            "* " + PLAYER,
            MENU_READY,
            "ovk7 Engine stopped",
        ])
        failures.check(not any(line.startswith("Created new profile") for line in lines),
                       "second start: a profile was created again")
        expect_no_complaints(failures, "second start", lines)
        current, profiles = read_profiles(failures, home.profiles)
        expect_profile(failures, "after the second start", current, profiles, music=0.7)
    finally:
        if args.keep:
            print("home kept in " + home.root)
        else:
            shutil.rmtree(home.root, ignore_errors=True)
    for message in failures.messages:
        print("FAILED: " + message)
    return 1 if failures.messages else 0


if __name__ == "__main__":
    sys.exit(main())
