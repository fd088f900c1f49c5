"""The station's two letter rooms, reached by the fingerpost's board on the Row. The
departure board: a flap selected (red) and put back; the swaps that undo the board's fixed
scramble (worked out from its room.ini) clicked flap by flap, half of them before Menu, Exit,
Yes, and the board after Play as it was left; the rest, then the green board, Maren's word
and Continue; the board's notepad title, which asked for the jammed line, says what it reads
once read. The coupon (in a home of its own, played side by side): a wrong letter lit and
put out, then the right letter of each column, stamped, and the green line they make over
the coupon; Continue, back to the station, whose notepad lists the board and the coupon, the
coupon's line struck. In a fresh home Solve and Yes read both. The log holds each room's end
event and no complaint."""
import os
import shutil
import struct

import numpy as np

from gamerun import (event_line, frames, Home, leave_with_save, read_records, read_screenshot, save_path,
                     share_matching)
from roomkit import (GASLIGHT, MESSAGE_TOP, ROOM_AT, SAVE_VERSION, Room, gaslight_start, notepad_changed,
                     notepad_written)
from _gaslight import (CONTINUE, MESSAGE_CLOSE, both, centre, click_then, game_time, ini_value,
                       open_from, play_again, played, read_sections, screenshot, solve_confirmed,
                       text_of)

BOARD_READ = event_line("PuzzleComplete", "BoardRead", GASLIGHT)
COUPON_READ = event_line("PuzzleComplete", "CouponRead", GASLIGHT)
# The text colours of a selected letter and of a solved board, and of the coupon's line.
RED = (255, 0, 0)
GREEN = (0, 255, 0)
# The coupon's line is drawn at y 16, centred in the room view.
LINE_ROWS = slice(0, 70)


def coloured(shot, box, colour):
    """The pixels of the box near the colour (a glyph's anti-aliased edge aside)."""
    return int((np.abs(shot[box] - np.array(colour, dtype=np.float32)).max(axis=-1) < 90).sum())


class Board:
    """The departure board's layout worked out from its data: the flaps' places, the fixed
    scramble, and the swaps that undo it."""

    def __init__(self, program):
        data = os.path.join(program, "GameData")
        ini = os.path.join(data, "_Locations", "Puzzles", "DepartureBoard", "room.ini")
        settings = read_sections(ini)
        self.phrase = text_of(program, "Puzzles", "DepartureBoard", settings["STRING"]["string"])
        letters = [c for c in self.phrase if c != " "]
        breaks = []
        count = 0
        for c in self.phrase:
            if c == " ":
                breaks.append(count)
            else:
                count += 1
        self.timefly = float(settings["OPTIONS"]["timefly"])
        order = [int(v) for v in settings["TextRand"]["RAND1"].replace(",", " ").split()]
        objects = os.path.join(data, "Language", "English", "_Locations", "Puzzles", "DepartureBoard", "objects.ini")
        x0 = int(ini_value(objects, "let1", "X")) + ROOM_AT[0]
        y0 = int(ini_value(objects, "let1", "Y")) + ROOM_AT[1]
        from PIL import Image
        picture = ini_value(objects, "let1", "Image")
        w, h = Image.open(os.path.join(data, "_Locations", "Puzzles", "DepartureBoard", "Images", picture + ".png")).size
        self.size = (w, h)
        # Place i: a word starts a new line; a place past the room view's right edge wraps.
        self.places = []
        x, y, k = x0, y0, 1
        for i in range(len(order)):
            if i in breaks:
                x, y, k = x0, y0 + h * k, k + 1
            self.places.append((x, y))
            x += 1.25 * w
            if x + w > ROOM_AT[0] + 845:
                x, y, k = x0, y0 + h * k, k + 1
        # Swaps, place by place: the place's letter is fetched from a later place that holds it.
        at = list(order)
        self.swaps = []
        for i in range(len(at)):
            if letters[at[i]] == letters[i]:
                continue
            later = [j for j in range(i + 1, len(at)) if letters[at[j]] == letters[i]]
            j = next((j for j in later if letters[at[i]] == letters[j]), later[0])
            at[i], at[j] = at[j], at[i]
            self.swaps.append((i, j))
        self.letters = letters

    def centre(self, place):
        x, y = self.places[place]
        return int(x + self.size[0] / 2), int(y + self.size[1] / 2)

    def box(self, place):
        x, y = (int(v) for v in self.places[place])
        return slice(y, y + self.size[1]), slice(x, x + self.size[0])

    def area(self):
        xs = [x for x, _ in self.places]
        ys = [y for _, y in self.places]
        return slice(int(min(ys)), int(max(ys)) + self.size[1]), slice(int(min(xs)), int(max(xs)) + self.size[0])

    def swap(self, i, j):
        return ["# Flaps %d and %d swapped." % (i + 1, j + 1)] + click_then(self.centre(i), 100) + game_time(0.2) + \
            click_then(self.centre(j), 100) + game_time(self.timefly + 0.4)


class Coupon:
    """The coupon's cells: each column's letters (the cells' user data) and the phrase."""

    def __init__(self, program):
        data = os.path.join(program, "GameData")
        self.room = Room(program, "Puzzles", "ExcursionCoupon")
        items = read_sections(os.path.join(data, "_Locations", "Puzzles", "ExcursionCoupon", "items.ini"))
        phrase = ini_value(os.path.join(data, "_Investigations", GASLIGHT, "ExcursionCoupon", "room_ext.ini"),
                           "ANAGRAM", "phrase")
        self.words = phrase.split()
        self.right = []
        self.wrong = None
        for i, word in enumerate(self.words, 1):
            j = 1
            while "C%d_%d" % (i, j) in items:
                letter = items["C%d_%d" % (i, j)].get("UserData", "")
                if letter == word and len(self.right) < i:
                    self.right.append("C%d_%d" % (i, j))
                elif self.wrong is None and letter != word:
                    self.wrong = "C%d_%d" % (i, j)
                j += 1

    def light(self, cell):
        return click_then(centre(self.room, cell), 100) + game_time(0.3)


def play_board(program, home, failures, board):
    row = Room(program, "Rooms", "GaslightRow")
    station = Room(program, "Rooms", "Station")
    half = len(board.swaps) // 2
    script = gaslight_start(program, home) + open_from(row, "BOARD_STATION")
    script += click_then(MESSAGE_CLOSE, 100) + game_time(0.5) + open_from(station, "BOARD_SPOT") + screenshot()
    script += ["# The first flap selected, then put back."] + click_then(board.centre(0), 100) + game_time(0.3)
    script += screenshot() + click_then(board.centre(0), 100) + game_time(0.3) + screenshot()
    for i, j in board.swaps[:half]:
        script += board.swap(i, j)
    script += screenshot() + leave_with_save()
    played(home, failures, "letters", script, [])
    expect_board_saved(failures, "letters", board, save_path(home))

    script = play_again(home) + screenshot()
    for i, j in board.swaps[half:]:
        script += board.swap(i, j)
    script += ['until "%s" %s' % (home.log, BOARD_READ), frames(500)] + screenshot()
    script += game_time(1) + click_then(MESSAGE_CLOSE, 100) + game_time(0.5)
    script += click_then(CONTINUE, 100) + game_time(2.5) + leave_with_save()
    played(home, failures, "letters again", script, [BOARD_READ])

    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % n)) for n in range(6)]
    scrambled, selected, unselected, saved, loaded, solved = shots
    if selected is not None and unselected is not None:
        failures.check(coloured(selected, board.box(0), RED) > 20, "letters: the selected flap's letter is not red")
        failures.check(coloured(unselected, board.box(0), RED) == 0, "letters: the flap put back is still red")
    if scrambled is not None and saved is not None:
        share = share_matching(scrambled[board.area()], saved[board.area()], tolerance=12)
        failures.check(share < 0.97, "letters: the swaps changed nothing on the board")
    if saved is not None and loaded is not None:
        share = share_matching(saved[board.area()], loaded[board.area()], tolerance=12)
        failures.check(share > 0.97, "letters again: the board after Play is %.1f%% the one saved" % (100 * share))
    if scrambled is not None and solved is not None:
        failures.check(notepad_changed(scrambled, solved) > 0.003,
                       "letters again: the notepad's title stays once the board is read")
    if solved is not None:
        for place in range(len(board.places)):
            failures.check(coloured(solved, board.box(place), GREEN) > 20,
                           "letters again: flap %d is not green on the solved board" % (place + 1))


def play_coupon(program, home, failures, coupon):
    row = Room(program, "Rooms", "GaslightRow")
    station = Room(program, "Rooms", "Station")
    script = gaslight_start(program, home) + open_from(row, "BOARD_STATION")
    script += click_then(MESSAGE_CLOSE, 100) + game_time(0.5) + open_from(station, "COUPON_SPOT")
    script += ["# A wrong letter lit, and put out."] + coupon.light(coupon.wrong) + coupon.light(coupon.wrong)
    script += ["# The right letter of each column."] + sum((coupon.light(cell) for cell in coupon.right), [])
    script += ['until "%s" %s' % (home.log, COUPON_READ), frames(500)] + screenshot()
    script += click_then(CONTINUE, 100) + game_time(2.5) + screenshot() + leave_with_save()
    played(home, failures, "coupon", script, [COUPON_READ])
    read, back = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % n)) for n in range(2)]
    if read is not None:
        expect_coupon_read(failures, "coupon", coupon, read)
    if back is not None:
        station.expect_shown(failures, "coupon: Continue, the station", back, bottom=MESSAGE_TOP)
        # Its title over the board and the coupon (one line each), the coupon's struck.
        lines, struck = notepad_written(back, program)
        failures.check(lines == 3 and struck == 1,
                       "coupon: the station's notepad shows %d lines, %d struck" % (lines, struck))


def board_record(payload, letters):
    """The letters' places of the board's own part of its record, which ends the record
    (flags, then per letter: correct, its places, its angle; the selection; the flying
    letters; the selection's old colour): None when no start of it reads to the end."""
    def text(at):
        end = payload.index(b"\0", at)
        return end + 1

    for start in range(len(payload) - 3):
        if payload[start:start + 3] != b"\0\0\0":
            continue
        try:
            at = start + 3
            found = []
            for _ in range(letters):
                (count,) = struct.unpack_from("<i", payload, at + 1)
                if not 0 < count <= letters:
                    raise ValueError
                values = struct.unpack_from("<%df" % (2 * count), payload, at + 5)
                found.append({values[k:k + 2] for k in range(0, 2 * count, 2)})
                at += 5 + 8 * count + 4
            at = text(text(at))
            (flying,) = struct.unpack_from("<i", payload, at)
            if flying != 0:
                raise ValueError
            if at + 4 + 4 == len(payload):
                return found
        except (ValueError, struct.error):
            continue
    return None


def expect_board_saved(failures, name, board, path):
    """The board's record: laid out, unsolved, each letter on the places worked out for it
    (its own, and those of the letters equal to it)."""
    payload = dict(read_records(failures, path, SAVE_VERSION)).get("Anagram : DepartureBoard")
    if not failures.check(payload is not None, "%s: no record of the board in the save" % name):
        return
    found = board_record(payload, len(board.letters))
    if not failures.check(found is not None, "%s: the board's record does not read" % name):
        return
    for i, letter in enumerate(board.letters):
        expected = {(float(x), float(y)) for (x, y), other in zip(board.places, board.letters) if other == letter}
        failures.check(found[i] == expected, "%s: letter %d (%s) has the places %r, not %r" % (
            name, i + 1, letter, sorted(found[i]), sorted(expected)))


def expect_coupon_read(failures, name, coupon, shot):
    top = shot[LINE_ROWS, ROOM_AT[0]:]
    green = np.nonzero((np.abs(top - np.array(GREEN, dtype=np.float32)).max(axis=-1) < 90).any(axis=0))[0]
    middle = ROOM_AT[0] + 845 // 2
    failures.check(len(green) > 10 and abs((green.min() + green.max()) / 2 + ROOM_AT[0] - middle) < 30,
                   "%s: no green line centred over the coupon" % name)
    bare = coupon.room.composite(hidden=set(coupon.room.places) - {"BACKGROUND"})
    box = coupon.room.box(coupon.wrong)
    share = share_matching(shot[box], bare[box], tolerance=12)
    failures.check(share > 0.9, "%s: the letter put out, %s, is dark in %.1f%%" % (name, coupon.wrong, 100 * share))
    for cell in coupon.right:
        stamp = cell + "_1"
        box = coupon.room.box(stamp)
        shown = coupon.room.composite(hidden=set(coupon.room.places) - {"BACKGROUND", stamp})
        share = share_matching(shot[box], shown[box], tolerance=12)
        failures.check(share > 0.9, "%s: %s's stamp matches its picture in %.1f%%" % (name, cell, 100 * share))


def play_solved(program, home, failures):
    row = Room(program, "Rooms", "GaslightRow")
    station = Room(program, "Rooms", "Station")
    script = gaslight_start(program, home) + open_from(row, "BOARD_STATION")
    script += click_then(MESSAGE_CLOSE, 100) + game_time(0.5) + open_from(station, "BOARD_SPOT")
    script += solve_confirmed() + ['until "%s" %s' % (home.log, BOARD_READ)] + game_time(1)
    script += click_then(MESSAGE_CLOSE, 100) + game_time(0.5) + click_then(CONTINUE, 100) + game_time(2.5)
    script += click_then(MESSAGE_CLOSE, 100) + game_time(0.5) + open_from(station, "COUPON_SPOT")
    script += solve_confirmed() + ['until "%s" %s' % (home.log, COUPON_READ), frames(500)] + leave_with_save()
    played(home, failures, "letters solved", script, [BOARD_READ, COUPON_READ])


def play(program, home, failures):
    board = Board(program)
    coupon = Coupon(program)
    others = (Home(), Home())
    try:
        both(failures, lambda: play_board(program, home, failures, board),
             lambda: play_coupon(program, others[0], failures, coupon),
             lambda: play_solved(program, others[1], failures))
    finally:
        for other in others:
            shutil.rmtree(other.root, ignore_errors=True)
