"""Pell's safe, opened from the pawnbroker's sign on the Row: one letter and Enter are a
wrong word, blinked away until the display stands cleared as it came; "RAV" typed on the
keypad (the cursor moved on by the right arrow) is saved by Menu, Exit, Yes and there again
after Play; "EN" and Enter open the safe: its door open, its ledger inside, the rest of the
safe gone, and the notepad's title, which asked for the word, says it stands open; the panel's
Continue goes back to the Row, whose notepad has Pell's ledger struck. In a fresh home Solve
and Yes open it. The log holds the safe's end event and no complaint."""
import os
import shutil
import struct

from gamerun import (event_line, frames, Home, leave_with_save, load_rgba, read_records, read_screenshot,
                     save_path, share_matching)
from roomkit import (GASLIGHT, MESSAGE_TOP, ROOM_AT, SAVE_VERSION, Room, gaslight_start, notepad_changed,
                     notepad_written)
from _gaslight import (CONTINUE, both, centre, click_then, game_time, glyph_widths, ini_value,
                       open_from, play_again, played, screenshot, solve_confirmed, text_of)

OPENED = event_line("PuzzleComplete", "SafeOpened", GASLIGHT)
# The panel's Back and Solve cover the room's foot.
PANEL_BUTTONS_TOP = 705
# Pictures the open safe keeps (the rest of the safe is hidden as it opens).
KEPT_OPEN = {"BACKGROUND", "SAFE_CONTENT_LEDGER", "DOOR_OPENED"}
KEYS = ["#N_KEY%d" % digit for digit in (1, 2, 3, 4, 5, 6, 7, 8, 9, 0)]
# The wrong word's message runs 5 s of the room's time, the keys locked; in the real program
# it has been seen to take about twice the frames that make 5 s, so the script gives it that
# before it types again.
BLINK = 11


class Safe:
    """The safe's pictures, its keypad's letters and where its display draws each cell."""

    def __init__(self, program):
        self.room = Room(program, "Puzzles", "SafeRoom")
        self.letters = {key: text_of(program, "Puzzles", "SafeRoom", "key" + key[-1]) or "" for key in KEYS}
        self.code = text_of(program, "Puzzles", "SafeRoom", "CodeWord")
        ini = os.path.join(program, "GameData", "_Locations", "Puzzles", "SafeRoom", "room.ini")
        self.cells = int(ini_value(ini, "PuzzleData", "CharacterCellCount"))
        # The cells step by the display font's widest key letter, from 10 pixels into the
        # display (layouts.list: @#n_display).
        widths = glyph_widths(program, ini_value(ini, "PuzzleData", "DisplayTextFont"))
        self.step = max(widths.get(letter, 0) for letters in self.letters.values() for letter in letters)
        layout = os.path.join(program, "GameData", "Language", "English", "_Locations", "Puzzles", "SafeRoom",
                              "layouts.list")
        # The second line: a text object on its glass strip (objects.ini).
        objects = os.path.join(os.path.dirname(layout), "objects.ini")
        x, y = (int(ini_value(objects, "#n_display2", key)) for key in ("X", "Y"))
        h, w = load_rgba(os.path.join(self.room.images, ini_value(objects, "#n_display2", "Image") + ".png")).shape[:2]
        self.line = slice(y, y + h), slice(x + ROOM_AT[0], x + ROOM_AT[0] + w)
        for line in open(layout, encoding="utf-8-sig"):
            if line.startswith("@#n_display "):
                x, y, w, h = (int(v) for v in line.split("X=")[1].replace("Y=", "").replace("Width=", "")
                              .replace("Height=", "").rstrip("}\n").split(", "))
                self.display = (x + ROOM_AT[0], y, w, h)

    def cells_box(self, first, last):
        """(rows, columns) of the display's cells first..last on the screen."""
        x, y, _, h = self.display
        return slice(y, y + h), slice(x + 10 + first * self.step, x + 10 + (last + 1) * self.step)

    def type(self, word):
        """Script lines: each letter by its key, pressed until it shows (a cell starts at "_"
        and steps through the key's letters), the cursor moved on after each but the last."""
        lines = []
        for at, letter in enumerate(word):
            key = next(key for key, letters in self.letters.items() if letter in letters)
            lines += ["# %s on %s." % (letter, key)]
            for _ in range(self.letters[key].index(letter) + 1):
                lines += click_then(centre(self.room, key), 300)
            if at < len(word) - 1:
                lines += self.press("#N_KEY_RIGHT")
        return lines

    def press(self, item):
        return click_then(centre(self.room, item), 300)


def saved_cells(failures, name, path):
    """The safe's cells and cursor as its record ends them (count, cells, cursor, caret timer
    and flag, opened, blink timer and count)."""
    payloads = dict(read_records(failures, path, SAVE_VERSION))
    payload = payloads.get("Safe : SafeRoom")
    if not failures.check(payload is not None, "%s: no record of the safe in the save" % name):
        return None, None
    for count in range(1, 64):
        tail = 4 + 4 * count + 4 + 4 + 1 + 1 + 4 + 1
        if len(payload) >= tail and struct.unpack_from("<i", payload, len(payload) - tail)[0] == count:
            units = struct.unpack_from("<%di" % (count + 1), payload, len(payload) - tail + 4)
            return "".join(chr(unit) for unit in units[:count - 1]), units[count]
    failures.check(False, "%s: the safe's record does not end in its cells" % name)
    return None, None


def expect_same(failures, name, first, second, box, what):
    share = share_matching(first[box], second[box], tolerance=12)
    failures.check(share > 0.97, "%s: %s (%.1f%% of the pixels alike)" % (name, what, 100 * share))


def expect_open(failures, name, safe, shot):
    if shot is not None:
        hidden = set(safe.room.places) - KEPT_OPEN
        safe.room.expect_shown(failures, name + ": the open safe", shot, hidden=hidden, bottom=PANEL_BUTTONS_TOP)


def play_safe(program, home, failures, safe):
    row = Room(program, "Rooms", "GaslightRow")
    script = gaslight_start(program, home) + open_from(row, "SIGN_PAWNSHOP")
    script += screenshot()
    script += ["# A wrong word: one letter, Enter; the message blinks, then the cells clear."]
    script += safe.type(safe.code[0]) + safe.press("#N_KEY_ENTER") + game_time(BLINK) + screenshot()
    script += safe.type(safe.code[:3]) + safe.press("#N_KEY_RIGHT") + screenshot() + leave_with_save()
    lines = played(home, failures, "safe", script, [])
    failures.check(OPENED not in lines, "safe: open before its word")
    cells, cursor = saved_cells(failures, "safe", save_path(home))
    failures.check((cells, cursor) == (safe.code[:3] + "_" * (safe.cells - 3), 3),
                   "safe: the save holds cells %r, cursor %r" % (cells, cursor))

    script = play_again(home) + screenshot()
    script += safe.type(safe.code[3:]) + safe.press("#N_KEY_ENTER") + ['until "%s" %s' % (home.log, OPENED)]
    script += [frames(1500)] + screenshot() + click_then(CONTINUE, 100) + game_time(2.5) + screenshot() + leave_with_save()
    played(home, failures, "safe again", script, [OPENED])

    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % n)) for n in range(6)]
    fresh, cleared, typed, loaded, opened, back = shots
    if fresh is not None:
        safe.room.expect_shown(failures, "safe: the closed safe", fresh, hidden={"DOOR_OPENED"},
                               bottom=PANEL_BUTTONS_TOP)
    if fresh is not None and cleared is not None:
        # The first cell is the current one, and blinks; the others and the line are steady.
        expect_same(failures, "safe", fresh, cleared, safe.cells_box(1, safe.cells - 1),
                    "the wrong word leaves the cells as they came")
        expect_same(failures, "safe", fresh, cleared, safe.line, "the line asks for the word again")
    if fresh is not None and typed is not None:
        share = share_matching(fresh[safe.cells_box(0, 2)], typed[safe.cells_box(0, 2)], tolerance=12)
        failures.check(share < 0.97, "safe: the typed letters do not show (%.1f%% as before)" % (100 * share))
    if typed is not None and loaded is not None:
        expect_same(failures, "safe again", typed, loaded, safe.cells_box(0, 2), "the loaded cells are the saved ones")
    expect_open(failures, "safe again", safe, opened)
    if back is not None:
        row.expect_shown(failures, "safe again: Continue, the Row", back, hidden={"FLASH"}, bottom=MESSAGE_TOP)
    if all(shot is not None for shot in (fresh, opened, back)):
        expect_notepads(failures, program, fresh, opened, back)


def expect_notepads(failures, program, fresh, opened, back):
    """The safe's notepad: a title and nothing struck; once the safe is open another title. The
    Row's: its leads, one struck (Pell's ledger)."""
    lines, struck = notepad_written(fresh, program)
    failures.check(lines >= 1 and struck == 0,
                   "safe: the notepad shows %d lines, %d struck, not its title" % (lines, struck))
    failures.check(notepad_changed(fresh, opened) > 0.003,
                   "safe again: the notepad's title stays once the safe is open")
    lines, struck = notepad_written(back, program)
    failures.check(lines >= 9 and struck == 1, "safe again: the Row's notepad shows %d lines, %d struck, not its leads "
                   "with the ledger struck" % (lines, struck))


def play_solved(program, home, failures, safe):
    row = Room(program, "Rooms", "GaslightRow")
    script = gaslight_start(program, home) + open_from(row, "SIGN_PAWNSHOP")
    script += solve_confirmed() + ['until "%s" %s' % (home.log, OPENED), frames(1500)] + screenshot()
    script += leave_with_save()
    played(home, failures, "safe solved", script, [OPENED])
    expect_open(failures, "safe solved", safe,
                read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp")))
    cells, _ = saved_cells(failures, "safe solved", save_path(home))
    failures.check(cells == safe.code, "safe solved: the save holds cells %r" % cells)


def play(program, home, failures):
    safe = Safe(program)
    fresh = Home()
    try:
        both(failures, lambda: play_safe(program, home, failures, safe), lambda: play_solved(program, fresh, failures, safe))
    finally:
        shutil.rmtree(fresh.root, ignore_errors=True)
