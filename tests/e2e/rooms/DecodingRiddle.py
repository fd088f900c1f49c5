"""The typed note on the Row's notice board (CipherNote, the symbol riddle), on case 2's start.
The notice board opens the note; letters are clicked where the riddle's layout puts them for
the room's data (its sentence, its answer's length, TextFieldRect and the cell's size): the
first key letter, then a wrong one, Backspace, and the right one in its place, then the third;
the cells are read on the screenshot, and the wrong letter is black again once replaced. Menu,
Exit, Yes saves and shows the main menu; Play again: the note stands as it was left. The last
two key letters: WINPUZZLE's event runs, the panel's Continue goes back to the Row; the save
holds the note's last cell selected. Side by side, in a fresh home: the note opened, Solve, Yes: the
riddle completes by itself.
"""
import os
import re

import numpy as np

from gamerun import (EXIT_YES, MENU, MENU_EXIT, PLAY, PROFILES_LOAD_FAILED, click, event_line,
                     expect_clean_run, expect_in_order, expect_no_complaints, leave_with_save,
                     read_records, read_screenshot, run_game, save_path, share_matching)
from roomkit import (GASLIGHT, GASLIGHT_INTRO, REST, ROOM_AT, SAVE_VERSION, Room, beside_a_fresh_home, gaslight_start, pause)

ROOM = "CipherNote"
SOLVED = event_line("PuzzleComplete", "NoteRead", GASLIGHT)
# The panel's Continue and Solve over the room (GameDialogs.agui); Solve's Yes stands where the
# exit's does.
CONTINUE = (602, 734)
SOLVE = (933, 734)
SOLVE_YES = EXIT_YES
# What the riddle shows but never places.
SIGNS = " .,!?@'`#$;%^&*(){}_[]|"


def ini_value(path, section, key):
    """A key of an ini file's section, or None."""
    current = None
    for line in open(path, encoding="utf-8-sig"):
        line = line.split(";", 1)[0].strip()
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
        elif current == section and "=" in line:
            name, _, value = line.partition("=")
            if name.strip() == key:
                return value.strip()
    return None


def room_text(path, key):
    found = re.search(r'^%s\s*=\s*"(.*)"\s*$' % re.escape(key), open(path, encoding="utf-8-sig").read(), re.M)
    return found.group(1)


class Riddle:
    """The note as the room lays it out: every character's cell and the answer's cells, in
    screen pixels, from the room's data and the riddle's layout rule."""

    def __init__(self, program):
        data = os.path.join(program, "GameData")
        locations = os.path.join(data, "_Locations", "Puzzles", ROOM)
        texts = os.path.join(data, "Language", "English", "_Locations", "Puzzles", ROOM)
        extra = os.path.join(data, "_Investigations", GASLIGHT, ROOM, "room_ext.ini")
        variant = int(ini_value(extra, "Room", "ResPostfix") or 0)
        self.step = int(ini_value(extra, "Room", "WhatSymbol") or 0)
        x, y, width, _ = (int(v) for v in re.split(r"[,\s]+", ini_value(os.path.join(locations, "room.ini"),
                                                                          "PuzzleData", "TextFieldRect")))
        cell = os.path.join(texts, "objects.ini")
        self.w, self.h = int(ini_value(cell, "#n_dummy_item", "Width")), int(ini_value(cell, "#n_dummy_item", "Height"))
        self.text = room_text(os.path.join(texts, "room.txt"), "Text_%d" % variant)
        answer = room_text(os.path.join(texts, "room.txt"), "ArrangedText_%d" % variant)
        self.letters, self.cells = self.layout(x, y, width, len(answer))
        self.background = Room(program, "Puzzles", ROOM).background

    def layout(self, left, top, width, cells):
        """Top-left corners of the sentence's characters and of the answer's cells: a line ends
        where the next cell would pass the field's right edge, a space ends the line when the
        word after it would not fit; the cells stand 30 pixels below the last line."""
        w, h = self.w, self.h
        right = left + width
        spaces = [p for p, ch in enumerate(self.text) if ch == " "]
        x, y = left, top
        letters = []
        for p, ch in enumerate(self.text):
            if right < x + w:
                x, y = left, y + h + 5
            letters.append((x, y))
            if ch == " ":
                spaces.remove(p)
                span = w * (spaces[0] - p + 1) if spaces else w * (len(self.text) - p)
                if right < x + span:
                    x, y = left, y + h + 5
                    continue
            x += w
        x, y = left, y + h + 30
        places = []
        for _ in range(cells):
            if right < x + w:
                x, y = left, y + h + 5
            places.append((x, y))
            x += w
        return letters, places

    def key_positions(self):
        """Where in the sentence the answer's letters stand: every step-th letter."""
        counted = [p for p, ch in enumerate(self.text) if ch not in SIGNS]
        return counted[self.step - 1::self.step]

    def centre(self, corner):
        return corner[0] + ROOM_AT[0] + self.w // 2, corner[1] + ROOM_AT[1] + self.h // 2

    def letter(self, p):
        return self.centre(self.letters[p])

    def box(self, corner):
        x, y = corner[0] + ROOM_AT[0], corner[1] + ROOM_AT[1]
        return slice(y, y + self.h), slice(x, x + self.w)

    def wrong_position(self, right):
        """A letter of the sentence other than the key letter at right."""
        return next(p for p, ch in enumerate(self.text) if ch not in SIGNS and ch != self.text[right])


def ink(shot, box):
    """A cell's glyph as a mask: the pixels 40 levels off the cell's ground (the paper, or the
    black box of a selected cell), so a grey placed letter, a black typed one and a white one
    on a selected cell give the same shape."""
    grey = shot[box].mean(axis=-1)
    ground = float(np.median(grey))
    return grey > ground + 40 if ground < 80 else grey < ground - 40


def black_pixels(shot, box):
    """The pixels of a cell in black ink: a free letter's, never a placed (grey) one's."""
    return int((shot[box].mean(axis=-1) < 60).sum())


def expect_cell_holds(failures, name, shot, riddle, cell, position):
    """A cell shows the letter of the sentence at position: its glyph is that letter's own."""
    target = ink(shot, riddle.box(riddle.cells[cell]))
    source = ink(shot, riddle.box(riddle.letters[position]))
    share = float((target == source).mean())
    failures.check(target.any() and share > 0.9, "%s: cell %d matches the letter %r in %.0f%% of its pixels" % (
        name, cell + 1, riddle.text[position], 100 * share))


def click_letter(riddle, p):
    return ["move %d %d" % riddle.letter(p), "wait 3", click(riddle.letter(p)), "wait 10"]


def open_note(home, program):
    board = Room(program, "Rooms", "GaslightRow").centre("NOTICE_BOARD")
    return ["# The Row's notice board: the note close up.", "move %d %d" % board, "wait 5",
                                click(board)] + pause(2500) + ["move %d %d" % REST, "wait 5"]


def played(program, home, failures, riddle):
    """The note played: three letters placed, saved and left for the main menu, Play, the rest
    to the solution. Gives the screenshots."""
    keys = riddle.key_positions()
    wrong = riddle.wrong_position(keys[1])
    script = gaslight_start(program, home) + open_note(home, program) + ["screenshot"]
    script += ["# The first key letter, a wrong second, Backspace, the right second, the third."]
    script += click_letter(riddle, keys[0]) + click_letter(riddle, wrong)
    script += ["move %d %d" % REST, "wait 3", "screenshot", "key Backspace", "wait 5"]
    script += click_letter(riddle, keys[1]) + click_letter(riddle, keys[2])
    script += ["move %d %d" % REST, "wait 40", "screenshot"]
    script += ["# Menu, Exit, Yes: saved, the main menu; Play again: the note as it was left.",
               click(MENU), "wait 10", click(MENU_EXIT), "wait 10", click(EXIT_YES), "wait 20", click(PLAY)]
    script += pause(3000) + ["move %d %d" % REST, "wait 40", "screenshot"]
    script += ["# The last key letters: solved; Continue."]
    for p in keys[3:]:
        script += click_letter(riddle, p)
    script += ['until "%s" %s' % (home.log, SOLVED)] + pause(1500) + ["move %d %d" % REST, "wait 5", "screenshot",
                                                                     click(CONTINUE)] + pause(2500)
    script += ["move %d %d" % REST, "wait 5", "screenshot"] + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "riddle", script)
    expect_clean_run(failures, "riddle", code, stderr, lines)
    expect_in_order(failures, "riddle", lines, [GASLIGHT_INTRO, SOLVED, "ovk7 Engine stopped"])
    failures.check(lines.count(GASLIGHT_INTRO) == 1, "riddle: Play started the case afresh")
    expect_no_complaints(failures, "riddle", lines, allowed=(PROFILES_LOAD_FAILED,))
    # The room's record ends with the selected cell's name: the last, where the solution ended.
    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    key = "DecodingRiddle : " + ROOM
    last = ("#N_SECONDLINE_SYMBOL_%d" % len(riddle.cells)).encode() + b"\0"
    if failures.check(key in payloads, "no record %r in the save" % key):
        failures.check(payloads[key].endswith(last), "the note's record ends with %r" % payloads[key][-24:])
    return [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i)) for i in range(6)]


def check_play(failures, riddle, shots, program):
    opened, wrong, three, again, solved, back = shots
    keys = riddle.key_positions()
    background_box = (slice(0, 768), slice(ROOM_AT[0], 1024))
    if opened is not None:
        # The note's own picture round its letters: the room is open.
        share = share_matching(opened[background_box], riddle.background, tolerance=40)
        failures.check(share > 0.7, "opened: the note matches its picture in %.0f%% of its pixels" % (100 * share))
        for cell in range(len(riddle.cells)):
            failures.check(ink(opened, riddle.box(riddle.cells[cell])).any(), "opened: cell %d is blank" % (cell + 1))
    if wrong is not None:
        expect_cell_holds(failures, "wrong", wrong, riddle, 0, keys[0])
        expect_cell_holds(failures, "wrong", wrong, riddle, 1, riddle.wrong_position(keys[1]))
    if wrong is not None and three is not None:
        box = riddle.box(riddle.letters[riddle.wrong_position(keys[1])])
        freed, placed = black_pixels(three, box), black_pixels(wrong, box)
        failures.check(freed > 20 and placed < freed / 4,
                       "three: the replaced letter is not black again (%d black pixels, %d while placed)" % (freed, placed))
    for name, shot in (("three", three), ("again", again)):
        if shot is None:
            continue
        for cell in range(3):
            expect_cell_holds(failures, name, shot, riddle, cell, keys[cell])
    if three is not None and again is not None:
        cells = (slice(riddle.box(riddle.cells[0])[0].start, riddle.box(riddle.cells[-1])[0].stop),
                 slice(riddle.box(riddle.cells[0])[1].start, riddle.box(riddle.cells[-1])[1].stop))
        # The selected cell blinks: compare the three filled ones.
        filled = (cells[0], slice(cells[1].start, cells[1].start + 3 * riddle.w))
        share = share_matching(again[filled], three[filled], tolerance=12)
        failures.check(share > 0.95, "again: the filled cells match the first play in %.0f%%" % (100 * share))
    if solved is not None:
        for cell in range(len(riddle.cells)):
            expect_cell_holds(failures, "solved", solved, riddle, cell, keys[cell])
    if back is not None:
        row = Room(program, "Rooms", "GaslightRow")
        row.expect_shown(failures, "back on the Row", back, hidden={"FLASH"}, bottom=600)


def solved_fresh(program, home, failures, riddle):
    script = gaslight_start(program, home) + open_note(home, program)
    script += ["# Solve, Yes.", "move %d %d" % SOLVE, "wait 5", click(SOLVE), "wait 20", click(SOLVE_YES),
               'until "%s" %s' % (home.log, SOLVED)] + pause(1500) + ["move %d %d" % REST, "wait 5", "screenshot"]
    script += leave_with_save()
    code, stderr, lines = run_game(home.program, home, "solve", script)
    expect_clean_run(failures, "solve", code, stderr, lines)
    expect_in_order(failures, "solve", lines, [GASLIGHT_INTRO, SOLVED, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if shot is not None:
        for cell, position in enumerate(riddle.key_positions()):
            expect_cell_holds(failures, "solve", shot, riddle, cell, position)


def play(program, home, failures):
    riddle = Riddle(program)
    shots = []
    beside_a_fresh_home(failures, lambda: shots.append(played(program, home, failures, riddle)),
                        lambda fresh: solved_fresh(program, fresh, failures, riddle))
    if shots:
        check_play(failures, riddle, shots[0], program)
