"""What the scenarios of case 2's puzzle rooms share: the game panel's room buttons, the
steps that open a room from where it hangs and that solve it from the panel, and the
centres of a room's pictures."""
import os
import re

from gamerun import MENU_READY, PLAY, click, room_shown
from roomkit import (CONTINUE, GASLIGHT, HELP_CONTINUE_BOX, MESSAGE_BOX, REST, SKY, SOLVE,  # noqa: F401
                     SOLVE_YES, Room, played, side_by_side)

GASLIGHT_LOADED = "Load investigation: " + GASLIGHT

# The message window's Close (GameDialogs.agui: Message).
MESSAGE_CLOSE = (232 + 400 + 65, 600 + 100 + 18)


def centre(room, item):
    """The centre of the item's picture on the screen."""
    rows, columns = room.box(item)
    return (columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2


def click_then(point, ms):
    """Script lines: the pointer to the point, a click, then ms milliseconds of frames."""
    return ["move %d %d" % point, "wait 5", click(point), "sleep %d" % ms]


def open_from(room, item, seconds=2.5):
    """Script lines: a click on the item that opens a room, and time for the room to come."""
    return ["# %s opens its room." % item] + click_then(centre(room, item), 100) + game_time(seconds)


def solve_confirmed():
    """Script lines: the panel's Solve, then Yes."""
    return ["# Solve, Yes."] + click_then(SOLVE, 100) + game_time(1) + click_then(SOLVE_YES, 100) + game_time(1)


def calm(program):
    """Script lines after roomkit's start: what a slow run has left standing of the start's
    help page, tips (each closes on a click once it has stood 1.9 s) and Maren's first words
    on the Row is closed in the order they come, and a tip that comes only once her words are
    gone is given its time and closed too. Each click lies where none of the Row's spots does
    (the bare sky, the pavement under the help page's Continue, the road under the message's
    window), so it does nothing more once what it closes is gone."""
    row = Room(program, "Rooms", "GaslightRow")
    return ["# The start's pages, tips and words closed, however slow the run."] + \
        game_time(1.5) + click_then(row.clear_point(HELP_CONTINUE_BOX), 100) + game_time(2.5) + \
        click_then(SKY, 100) + game_time(2.5) + click_then(SKY, 100) + game_time(1) + \
        click_then(row.clear_point(MESSAGE_BOX), 100) + \
        game_time(2.5) + click_then(SKY, 100) + game_time(0.5)


def play_again(home, ms=1000):
    """Script lines: the profile is current: Play continues the saved game; once the case has
    loaded and its saved room shows, ms of game time for what stands over the room."""
    return [
        'until "%s" %s' % (home.log, MENU_READY),
        "wait 20",
        click(PLAY),
        'until "%s" %s' % (home.log, GASLIGHT_LOADED),
        'until "%s" %s' % (home.log, room_shown()),
    ] + game_time(ms / 1000)


def screenshot():
    """Script lines: the pointer off the room, then a screenshot."""
    return ["move %d %d" % REST, "wait 5", "screenshot", "wait 2"]


def game_time(seconds):
    """Script lines that let at least the given seconds of game time pass. A frame adds at most
    0.04 s of game time, so a slow run's game time falls behind the clock: the frames counted
    make up the time at 25 frames a second or fewer, and the clock's part the rest at up to
    about 30 (the sanitized build's pace on an idle machine)."""
    return ["wait %d" % round(seconds * 25 + 1), "sleep %d" % round(seconds * 250)]


both = side_by_side


def text_of(program, kind, room, key):
    """A text of the room's English table (room.txt: key = "text")."""
    path = os.path.join(program, "GameData", "Language", "English", "_Locations", kind, room, "room.txt")
    for line in open(path, encoding="utf-8-sig"):
        found = re.match(r'\s*(\w+)\s*=\s*"(.*)"\s*$', line)
        if found and found.group(1) == key:
            return found.group(2)
    return None


def glyph_widths(program, font):
    """Character -> glyph width of a bitmap font of the GUI ([Charlist]: code = x y w h ...)."""
    path = os.path.join(program, "GameData", "Language", "English", "Fonts", font + ".ini")
    widths = {}
    for line in open(path, encoding="utf-8-sig"):
        found = re.match(r"\s*([0-9A-Fa-f]+)=\s*-?\d+\s+-?\d+\s+(\d+)", line)
        if found:
            widths[chr(int(found.group(1), 16))] = int(found.group(2))
    return widths


def read_sections(path):
    """Section -> {key: value} of an ini file (comments and blanks skipped)."""
    sections = {}
    current = None
    for line in open(path, encoding="utf-8-sig"):
        line = line.split(";")[0].strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif current is not None and "=" in line:
            key, _, value = line.partition("=")
            current[key.strip()] = value.strip()
    return sections


def ini_value(path, section, key):
    """A key's value in an ini file's section (None when missing)."""
    return read_sections(path).get(section, {}).get(key)
