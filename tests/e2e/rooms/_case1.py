"""What the scenarios of case 1's side rooms share: a new profile plays case 1 (the list as it
is), its intro, comic, help page and tips settled in the Office; the Office's back door to the
Stairwell, whose first-visit words are cut short; a door of the Stairwell into a room; the
panel's Solve and its Yes, and its Continue."""
import configparser
import os

from case_e2e import COMIC, INTRO, Office, new_player_plays
from gamerun import click, dialog_hidden, dialog_shown, event_line, frames, on_log, program_copy, room_shown
from roomkit import REST, ROOM_AT, Room, pause

CASE = "Nightingale"
STAIRWELL = "Stairwell"
# The panel's Continue and Solve, and the solve question's Yes (GameDialogs.agui).
CONTINUE = (602, 734)
SOLVE = (933, 734)
SOLVE_YES = (417, 442)


def centre(room, item):
    """The centre of a room's item on the screen."""
    rows, columns = room.box(item)
    return (columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2


def bare_spot(room):
    """A point of the room's upper half that none of its item pictures covers: a click there
    reaches the bare room and cuts a message short."""
    boxes = [room.box(item) for item, (picture, _, _) in room.places.items()
             if item != "BACKGROUND" and os.path.exists(os.path.join(room.images, picture + ".png"))]
    for y in range(ROOM_AT[1] + 10, 380, 10):
        for x in range(ROOM_AT[0] + 10, ROOM_AT[0] + 825, 10):
            if not any(rows.start - 4 <= y < rows.stop + 4 and columns.start - 4 <= x < columns.stop + 4
                       for rows, columns in boxes):
                return x, y
    raise SystemExit("%s has no bare spot" % room.images)


def read_ini(path):
    """An ini file of the data as sections of keys (the keys' case kept)."""
    parser = configparser.ConfigParser(strict=False, interpolation=None, inline_comment_prefixes=(";",))
    parser.optionxform = str
    with open(path, encoding="utf-8-sig") as f:
        parser.read_string(f.read())
    return parser


def puzzle_room_ini(program, name, file="room.ini"):
    return read_ini(os.path.join(program, "GameData", "_Locations", "Puzzles", name, file))


def case_room_ini(program, name, file):
    """A room's file of case 1's own data (_Investigations/Nightingale/<room>/)."""
    return read_ini(os.path.join(program, "GameData", "_Investigations", CASE, name, file))


def door_top(office, stairwell):
    """A point of the Office's back door over which the Stairwell has bare wall: a click there
    opens the door from the Office, and does nothing on the stairs but cut their words short."""
    rows, columns = office.box("BACK_DOOR")
    for y in range(rows.start + 10, rows.stop, 10):
        for x in range(columns.start + 10, columns.stop - 10, 10):
            if not any(stairwell.box(item)[0].start - 4 <= y < stairwell.box(item)[0].stop + 4
                       and stairwell.box(item)[1].start - 4 <= x < stairwell.box(item)[1].stop + 4
                       for item in stairwell.places if item != "BACKGROUND"):
                return x, y
    raise SystemExit("the back door has no point over the Stairwell's bare wall")


def stairwell_start(program, home):
    """Case 1 from a new profile to the Stairwell (the program folder a copy with splash
    screens off): the script's lines, and the Stairwell's pictures. Play, the Office settled,
    its back door clicked where the stairs have bare wall, and, once the stairs show, their
    first words cut short by a click on that wall."""
    home.program = program_copy(program, home, {("Other", "SplashScrEnabled"): "0"})
    office = Office(program)
    stairwell = Room(program, "Rooms", STAIRWELL)
    door = door_top(office, stairwell)
    script = ["# A new profile, then Play: case 1 starts in the Office, settled."] + \
        new_player_plays(home, office) + ["# The Office's back door: the Stairwell.", "move %d %d" % door, "wait 5"]
    script += [click(door), 'until "%s" %s' % (home.log, room_shown(STAIRWELL))] + pause(1000)
    return script + [click(bare_spot(stairwell)), on_log(dialog_hidden("Message"))], stairwell


def through_door(stairwell, door, ms=4000, home=None, room=None):
    """Script lines: a door of the Stairwell clicked, its room given time to open: ms of game
    time, or with the home and the room behind the door, until the log shows the room, then ms."""
    shown = ['until "%s" %s' % (home.log, room_shown(room))] if home else []
    return ["# The Stairwell's %s." % door, "move %d %d" % centre(stairwell, door), "wait 5",
            click(centre(stairwell, door))] + shown + [frames(ms)]


def solve_with_yes():
    """Script lines: the panel's Solve, then Yes to its question once it stands."""
    return ["# Solve, and Yes.", click(SOLVE), on_log(dialog_shown("SolveConfirm")), "wait 3", click(SOLVE_YES),
            frames(1500)]


def continue_back(home=None):
    """Script lines: the panel's Continue, which leads back to the Stairwell (with the home, once
    its log shows the stairs again); the mouse at rest."""
    back = ['until "%s" %s' % (home.log, room_shown(STAIRWELL)), frames(500)] if home else [frames(3000)]
    return ["# Continue: back to the Stairwell.", click(CONTINUE)] + back + ["move %d %d" % REST, "wait 5"]


def puzzle_complete(name, owner=CASE):
    """The log line of a PuzzleComplete event of case 1 (of the case's own events, or of the
    room's)."""
    return event_line("PuzzleComplete", name, owner)


def start_lines():
    """The log lines of case 1's start, in order."""
    return ["Load investigation: " + CASE, INTRO, COMIC]
