"""The diner's word machine (case 2), opened from the Row's diner front: the shuffle settles and
the free-letters panel is clicked away; a coin from the inventory is dropped on the slot and
rolls in; the alphabet cell S is bought (its place from the room's settings and the glass
font's height); Menu, Exit, Yes, then Play again shows the same board. SOLVE, and each test's
missing theme letters typed in turn with Return until one wins (a wrong one only shows its
message), the mouse resting on the panel meanwhile (the case's plate, the notepad, the
inventory): the machine lights up, the ticket rises and is picked, "PUZZLE_WIN" shows and the
panel's Continue takes the player back. Side by side, a fresh home: the panel's Solve, Yes, and the ticket
rises and is picked the same way."""
import os
import re

from gamerun import (EXIT_YES, MENU, MENU_EXIT, PLAY, PROFILES_LOAD_FAILED, click, event_line, expect_clean_run,
                     expect_in_order, expect_no_complaints, frames, leave_with_save, read_screenshot, room_shown,
                     run_game, share_matching)
from roomkit import GASLIGHT, MESSAGE_TOP, ROOM_AT, Room, beside_a_fresh_home, gaslight_start, rest_on_panel

ROOM = "DinerMachine"
WON = event_line("PuzzleComplete", "MachineWon", GASLIGHT)
# The Row's diner front, and the panel's Continue and Solve (GameDialogs.agui).
DINER_FRONT = (179 + 295, 396)
CONTINUE = (602, 734)
SOLVE_PANEL = (933, 734)
SOLVE_CONFIRM_YES = EXIT_YES
# The inventory's first visible slot: after the five coins it shows coins only.
INVENTORY_SLOT = (27, 591)
# The held coin hangs from the cursor by its top-left corner: here it lies over the slot,
# left of the hole's centre.
OVER_SLOT = (560, 525)
# A bare stretch of the machine's panel: nothing there answers the mouse.
BARE = (179 + 420, 730)
# On the message window: a click closes it.
ON_MESSAGE = (600, MESSAGE_TOP + 60)
# Each test's theme letters that are neither free nor S, in the order they are typed.
THEMES = ["BRD", "TR", "PI"]
BOUGHT = "S"


def settings(program):
    """The room's settings that place the board: (wordsx, alphabet row y) and the alphabet."""
    ini = open(os.path.join(program, "GameData", "_Locations", "Puzzles", ROOM, "room.ini")).read()
    x = float(re.search(r"^wordsx=(\S+)", ini, re.M).group(1))
    rows = [float(v) for v in re.search(r"^wordsy=(.+)$", ini, re.M).group(1).split()]
    return x, rows[4]


def hidden_items(program):
    """The machine's items that wait hidden (Visible=0 in its items.ini), and the lamps that the
    machine moves and colours."""
    ini = open(os.path.join(program, "GameData", "_Locations", "Puzzles", ROOM, "items.ini")).read()
    hidden = set(re.findall(r"^\[(\w+)\]\n(?:[^\[]*?\n)?Visible=0", ini, re.M))
    return hidden | {"LIGHT", "ENTER_TOKEN_SL1", "ENTER_TOKEN_SL2", "ENTER_TOKEN_SL3"}


def glass_font_height(program):
    """The cell unit of the board: the glass font's line height (its glyphs' cell height)."""
    ini = open(os.path.join(program, "GameData", "Language", "English", "Fonts", "Font_CapOJoe.ini")).read()
    return int(re.search(r"^41=\d+ \d+ \d+ (\d+)", ini, re.M).group(1))


def alphabet_cell(program, letter):
    """The screen point inside the alphabet cell of the letter: cell i stands 0.7 h apart, and
    the left half of its 1.2 h high box takes the click."""
    x, y = settings(program)
    h = glass_font_height(program)
    index = ord(letter) - ord("A")
    return (int(ROOM_AT[0] + x + index * 0.7 * h + 0.25 * h), int(ROOM_AT[1] + y + 0.6 * h))


def machine(room, item):
    """The centre of an item of the machine on the screen."""
    rows, columns = room.box(item)
    return ((columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2)


def open_machine():
    """The diner's front opens the machine, and the shuffle settles. The front is clicked three
    times: a tip still standing on a slow run takes a click, and a click inside the machine lands
    on its glass while it shuffles, where it does nothing."""
    return ["# The diner's front opens the machine; the shuffle settles.", click(DINER_FRONT), frames(2000),
            click(DINER_FRONT), frames(2000), click(DINER_FRONT), frames(6000)]


def pick_ticket(room):
    """The risen ticket: it rises by its width out of its mouth, and is clicked where it stops."""
    x, y = machine(room, "TICKET")
    width = room.picture("TICKET").shape[1]
    return [frames(4000), click((x, y - width)), frames(3000)]


def play(program, home, failures):
    room = Room(program, "Puzzles", ROOM)
    beside_a_fresh_home(failures, lambda: machine_played(program, home, failures, room),
                        lambda fresh: solved(program, fresh, failures, room))


def machine_played(program, home, failures, room):
    script = gaslight_start(program, home)
    script += open_machine() + ['until "%s" %s' % (home.log, room_shown(ROOM))]
    script += ["# The free-letters panel closes on a click.", click(BARE), frames(800)]
    script += ["# A coin from the inventory onto the slot; it rolls in and buys a letter.",
               click(INVENTORY_SLOT), "wait 5", "move %d %d" % OVER_SLOT, "wait 5", click(OVER_SLOT), frames(2000),
               click(alphabet_cell(home.program, BOUGHT)), frames(1500), "move %d %d" % BARE, "wait 5", "screenshot",
               "wait 5"]
    script += ["# Menu, Exit, Yes: saved; Play again resumes the machine."]
    script += [click(MENU), "wait 10", click(MENU_EXIT), "wait 10", click(EXIT_YES), "wait 30", click(PLAY),
               'until "%s" %s' % (home.log, room_shown(ROOM)), frames(1000), "move %d %d" % BARE, "wait 5",
               "screenshot", "wait 5"]
    for number, letters in enumerate(THEMES):
        script += ["# SOLVE and a theme typed with the mouse on the panel: a wrong one shows its message, "
                   "the right one wins.", click(machine(room, "SOLVE")), "wait 10"] + rest_on_panel(number) + [
                   "type " + letters, "key Return", frames(1500), click(ON_MESSAGE), frames(800)]
    script += ["# The ticket rises; picked, it shows the marker, and Continue leaves."] + pick_ticket(room)
    script += ['until "%s" %s' % (home.log, WON), frames(1500), click(CONTINUE), frames(2000)]
    script += leave_with_save()
    code, stderr, lines = run_game(home.program, home, "machine", script)
    expect_clean_run(failures, "machine", code, stderr, lines)
    expect_in_order(failures, "machine", lines, ["Load investigation: " + GASLIGHT, "Screenshot saved",
                                                 "Screenshot saved", WON, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "machine", lines, allowed=(PROFILES_LOAD_FAILED,))
    before = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    after = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if before is not None and after is not None:
        rows = slice(ROOM_AT[1], MESSAGE_TOP)
        columns = slice(ROOM_AT[0], ROOM_AT[0] + 845)
        share = share_matching(after[rows, columns], before[rows, columns], tolerance=12)
        failures.check(share > 0.97, "machine: the loaded board matches the saved one in %.1f%%" % (100 * share))
        # The machine's panel stands as its pictures make it; its glass is written on.
        still = room.composite(hidden_items(home.program))
        panel = (slice(ROOM_AT[1] + 440, MESSAGE_TOP), slice(ROOM_AT[0], ROOM_AT[0] + 845))
        share = share_matching(before[panel], still[panel], tolerance=12)
        failures.check(share > 0.9, "machine: its panel matches its pictures in %.1f%%" % (100 * share))
        glass = (slice(ROOM_AT[1] + 124, ROOM_AT[1] + 420), slice(ROOM_AT[0] + 170, ROOM_AT[0] + 675))
        written = share_matching(before[glass], still[glass], tolerance=12)
        failures.check(written < 0.99, "machine: the glass shows no words (%.1f%% bare)" % (100 * written))


def solved(program, fresh, failures, room):
    script = gaslight_start(program, fresh)
    script += open_machine()
    script += ["# The panel's Solve and its Yes: the machine is won."]
    script += [click(SOLVE_PANEL), "wait 10", click(SOLVE_CONFIRM_YES)] + pick_ticket(room)
    script += ['until "%s" %s' % (fresh.log, WON), frames(1000)] + leave_with_save()
    code, stderr, lines = run_game(fresh.program, fresh, "solve", script)
    expect_clean_run(failures, "solve", code, stderr, lines)
    expect_in_order(failures, "solve", lines, ["Load investigation: " + GASLIGHT, WON, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
