"""What the scenarios of case 2's puzzle rooms share: the game panel's room buttons, the
steps that open a room from where it hangs and that solve it from the panel, and the
centres of a room's pictures."""
import os
import re

from gamerun import MENU_READY, PLAY, click, dialog_hidden, frames, on_log, room_shown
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
    """Script lines: the pointer to the point, a click, then ms milliseconds of game time."""
    return ["move %d %d" % point, "wait 5", click(point), frames(ms)]


def open_from(room, item, seconds=2.5):
    """Script lines: a click on the item that opens a room, and time for the room to come."""
    return ["# %s opens its room." % item] + click_then(centre(room, item), 100) + game_time(seconds)


def solve_confirmed():
    """Script lines: the panel's Solve, then Yes."""
    return ["# Solve, Yes."] + click_then(SOLVE, 100) + game_time(1) + click_then(SOLVE_YES, 100) + game_time(1)


def calm(program):
    """Script lines after roomkit's start: Maren's first words on the Row, which stand over the
    street's foot, closed by a click on the road under their window (where none of the Row's
    spots lies, so the click does nothing more should they have gone by themselves)."""
    road = Room(program, "Rooms", "GaslightRow").clear_point(MESSAGE_BOX)
    return ["# Maren's first words on the Row closed.", "move %d %d" % road, "wait 5", click(road),
            on_log(dialog_hidden("Message"))]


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
    """Script lines that let at least the given seconds of game time pass."""
    return [frames(seconds * 1000)]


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
