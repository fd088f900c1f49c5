#!/usr/bin/python3
"""The shell from end to end: the real Game executable on the demo data, headless, driven by
an input replay script (OVK_REPLAY) as a player would drive it.

First start, for a new user: the splash screens and the loading screen run by themselves;
the new-profile panel covers the main menu, a name is typed and confirmed; the music volume is
raised in the options and applied; the credits run and are clicked away; a screenshot of the
main menu is taken; Exit ends the program. Second start, same user: the profile is current,
the options show the raised volume (applying them unchanged keeps it), Exit ends the program.

Third start, same user, with a Game.ini a careless hand wrote: a screen size no window can
take and a language the data does not have. The sizes are refused by key and value and the
default played, English stands in for the language, and the main menu shows as ever.

Checked: exit codes, the log's lines in order and its lack of complaints, the profile file (decoded here from its
container: version, checksum, records) and the screenshot against the data's own pictures, the
greeting on the welcome card the one for a profile with no game saved yet.

Usage: shell_e2e.py PROGRAM_DIR [--keep]   (--keep leaves the temporary home for a look)
"""
import os
import struct
import sys

import numpy as np
from PIL import Image

from gamerun import (EXIT, MENU_READY, NEW_PROFILE_OK, PLAYER, PROFILES_LOAD_FAILED, click, expect_clean_run, frames,
                     expect_in_order, expect_no_complaints, load_rgba, main_of, over, program_copy, read_records,
                     read_screenshot, run_game, share_matching)

# Centres of the widgets the script clicks, in game pixels (from index.agui).
OPTIONS = (202, 416)
CREDITS = (202, 484)
MUSIC_UP = (742, 374)
OPTIONS_APPLY = (422, 564)
NOWHERE = (40, 700)  # backdrop only: no widget, no effect


def read_profile(payload, at):
    end = payload.index(b"\0", at)
    name = payload[at:end].decode("cp1251")
    sound, music, ambient, reserved, flag, tips, fullscreen = struct.unpack_from("<fffiBBB", payload, end + 1)
    return {"name": name, "sound": sound, "music": music, "ambient": ambient, "tips": tips,
            "fullscreen": fullscreen}, end + 1 + 19


def read_profiles(failures, path):
    """The current profile and the list, or (None, []) when the file is not sound."""
    records = read_records(failures, path, 2)
    failures.check(len(records) == 1 and records[0][0] == "<profiles>",
                   "profile file records: %r" % [key for key, _ in records])
    if not records:
        return None, []
    payload = records[0][1]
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

MENU_PLAQUES = {"Play": (72, 318), "Options": (72, 386), "Credits": (72, 454), "Exit": (72, 522),
                "ChangeProfile": (716, 462)}
# The welcome card and its greeting's line, centred in the font text_body (index.agui).
WELCOME_CARD = (716, 326, 260, 124)
GREETING = (736, 356, 220, 26)
# Main.txt's greetings: a profile with no game saved yet, and one with a game to come back to.
WELCOME_NEW = "Welcome,"
WELCOME_BACK = "Welcome back,"


def text_width(program, font, text):
    """The width in pixels a bitmap font of the data writes the text in: the glyphs' advances
    (leading offset, width, trailing offset; fontbake's [Charlist]) and the kerning of its pairs,
    without the first glyph's leading and the last one's trailing offset (no ink there)."""
    glyphs, kerning = {}, {}
    path = os.path.join(program, "GameData", "Language", "English", "Fonts", font + ".ini")
    for line in open(path, encoding="utf-8-sig"):
        key, _, value = line.strip().partition("=")
        fields = value.split()
        if key.startswith("K") and len(fields) == 3:
            kerning[(int(fields[0], 16), int(fields[1], 16))] = int(fields[2])
        elif len(fields) == 6 and all(c in "0123456789ABCDEF" for c in key):
            lead, width, trail = int(fields[4]), int(fields[2]), int(fields[5])
            glyphs[int(key, 16)] = (lead, width, trail)
    codes = [ord(c) for c in text]
    total = sum(sum(glyphs[code]) for code in codes)
    total += sum(kerning.get(pair, 0) for pair in zip(codes, codes[1:]))
    return total - glyphs[codes[0]][0] - glyphs[codes[-1]][2]


class MenuPictures:
    """The main menu's screenshot against the pictures the data draws it from."""

    def __init__(self, program):
        self.program = program
        images = os.path.join(program, "GameData", "Images")
        self.backdrop = np.asarray(Image.open(os.path.join(images, "menu_backdrop.jpg")).convert("RGB"),
                                   dtype=np.float32)
        # A plaque's normal look: the first of its four glyphs.
        self.plaque = load_rgba(os.path.join(images, "menu_button.png"))[0:60]
        self.card = load_rgba(os.path.join(images, "welcome_card.png"))

    def plaque_share(self, shot, name):
        """How much of a plaque's top and bottom bands (the caption aside) shows its picture."""
        x, y = MENU_PLAQUES[name]
        expected = over(self.backdrop[y:y + 60, x:x + 260], self.plaque)
        bands = np.concatenate([np.arange(0, 10), np.arange(50, 60)])
        return share_matching(shot[y + bands, x:x + 260], expected[bands])

    def expect_greeting(self, failures, name, shot, greeting):
        """The welcome card's greeting line is as wide as the greeting written in its font."""
        x0, y0, card_w, card_h = WELCOME_CARD
        on_card = (slice(y0, y0 + card_h), slice(x0, x0 + card_w))
        card = over(self.backdrop[on_card], self.card)
        x, y, w, h = GREETING
        line = (slice(y - y0, y - y0 + h), slice(x - x0, x - x0 + w))
        ink = np.any(np.abs(shot[on_card][line] - card[line]) > 60, axis=-1)
        columns = np.nonzero(ink.any(axis=0))[0]
        wide = int(columns[-1] - columns[0] + 1) if len(columns) else 0
        expected = text_width(self.program, "text_body", greeting)
        failures.check(abs(wide - expected) <= 4, "%s: the greeting's ink is %d pixels wide; %r is %d" % (
            name, wide, greeting, expected))

    def expect_main_menu(self, failures, path, greeting):
        shot = read_screenshot(failures, path)
        if shot is None:
            return
        self.expect_greeting(failures, "main menu", shot, greeting)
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
        shot = read_screenshot(failures, path)
        if shot is None:
            return
        for name in MENU_PLAQUES:
            share = self.plaque_share(shot, name)
            failures.check(share < 0.5, "credits: the %s plaque shows (%.0f%% of its border)" % (name, 100 * share))


# ---------------------------------------------------------------------------------------------

def menu_ready(home):
    return 'until "%s" %s' % (home.log, MENU_READY)


def exit_or_close():
    """Exit ends the program; should it not, the window is closed after a while, so that the
    run ends and the replay reports having played to the end."""
    return [click(EXIT), frames(10000), "close"]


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
        frames(1500),
        "screenshot",
        "wait 5",
        click(NOWHERE),
        frames(1500),  # the plaques' hover glow fades out
        "screenshot",
        "wait 5",
    ] + exit_or_close()


def second_start(home):
    return [
        "# Second start: the splashes skipped in their show time (after a 1 s fade-in, then",
        "# a 1 s fade-out and a 0.5 s fade-in), options applied as they show, then Exit.",
        frames(1300),
        "key Escape",
        frames(1800),
        "key Escape",
        menu_ready(home),
        "wait 20",
        click(OPTIONS),
        "wait 10",
        click(OPTIONS_APPLY),
        "wait 10",
    ] + exit_or_close()


# A Game.ini no window can follow, and the log lines that name its slips.
HOSTILE_SETTINGS = {("Graphics", "ScrWidth"): "2147483647", ("Graphics", "ScrHeight"): "-768",
                    ("Other", "Language"): "Klingon", ("Other", "SplashScrEnabled"): "0"}
HOSTILE_LINES = [
    "home:Game.ini [Graphics]: ScrWidth = 2147483647 is not an integer in 1..16384, 1024 used",
    "home:Game.ini [Graphics]: ScrHeight = -768 is not an integer in 1..16384, 768 used",
    'Error: language "Klingon" not found.',
    "home:Game.ini [Other]: Language = Klingon names no language folder, English used",
]


def hostile_start(home):
    return [
        "# Third start: no splash; the main menu's shot, then Exit.",
        menu_ready(home),
        "wait 20",
        "move %d %d" % NOWHERE,
        "screenshot",
        "wait 5",
    ] + exit_or_close()


def play(program, home, failures):
    program = program_copy(program, home, {})
    code, stderr, lines = run_game(program, home, "first", first_start(home))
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
    pictures = MenuPictures(program)
    pictures.expect_credits(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    # The profile was made seconds ago: it has no game to come back to.
    pictures.expect_main_menu(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"), WELCOME_NEW)

    code, stderr, lines = run_game(program, home, "second", second_start(home))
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

    hostile = program_copy(program, home, HOSTILE_SETTINGS, name="hostile")
    code, stderr, lines = run_game(hostile, home, "hostile", hostile_start(home))
    expect_clean_run(failures, "hostile start", code, stderr, lines)
    expect_in_order(failures, "hostile start", lines, ["ovk7 Engine v1.7 started"] + HOSTILE_LINES + [
        MENU_READY,
        "Screenshot saved: " + os.path.join(home.screenshots, "ScreenShot002.bmp"),
        "ovk7 Engine stopped",
    ])
    expect_no_complaints(failures, "hostile start", lines, allowed=tuple(HOSTILE_LINES))
    failures.check(not any("Direct3D" in line or "DirectX" in line for line in lines + stderr.splitlines()),
                   "hostile start: a graphics error was reported")
    pictures.expect_main_menu(failures, os.path.join(home.screenshots, "ScreenShot002.bmp"), WELCOME_NEW)


if __name__ == "__main__":
    sys.exit(main_of(__doc__, play))
