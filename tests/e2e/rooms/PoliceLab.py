"""Case 2's detectives' bureau (PoliceHQ), from the Row's police call box. The records engine:
the notepad asks for both men's names and the profile; the profile with two wrong answers
ringed and one row left empty, Submit: three messages one after another (the general one last),
the answer slip closed, the right answers: the result card, the notepad's profile struck, the
engine not yet complete; Back, Back. The names: a wrong one (its message), the first by Return
(the slip stays after that press); Menu, Exit, Yes saves the slip standing and Play comes back
to it (the in-game menu's clicks over the engine do not close it), the next Return closes it;
the name found is kept by the save, as the notepad says: typed again it is nothing new (the
wrong name's message, no slip), and the second name completes the engine (PUZZLE_COMPLITE's
event): the names' message over the slip, the notepad's title saying so; Continue back to the
bureau.
The shelf: the swaps that put the tags
home, computed from its lists; after the first bottle is selected Menu, Exit, Yes saves it
selected and Play goes on with it selected (the next bottle swaps with it); WINPUZZLE's event,
Continue. The bench: the monitor's dots, RESULTS, CONTINUE: its WINPUZZLE's event. Side by side,
in a fresh home: Solve and Yes on the engine and on the shelf."""
import os
import re
import struct

import numpy as np

from gamerun import (EXIT_YES, MENU_READY, PLAY, PROFILES_LOAD_FAILED, click, event_line,
                     expect_clean_run, expect_in_order, expect_no_complaints, leave_with_save, load_rgba,
                     read_records, read_screenshot, room_shown, run_game, save_path)
from roomkit import (GASLIGHT, GASLIGHT_INTRO, REST, ROOM_AT, SAVE_VERSION, Room, beside_a_fresh_home, gaslight_start,
                     message_box, notepad_changed, notepad_lines, pause, struck_lines)

ENGINE, SHELF, BENCH = "RecordsBureau", "LabShelf", "ForensicLabAnalysis"
CONTINUE = (602, 734)
SOLVE = (933, 734)
SOLVE_YES = EXIT_YES
# The engine is a framed close-up, so its messages stand where they cover least of it: above
# the profile's rows, and over the foot of the names page, clear of its typing box. A click on
# them closes them.
PROFILE_MESSAGE = (697, 240)
NAMES_MESSAGE = (697, 690)
CHECKED = event_line("PuzzleComplete", "RecordsChecked", GASLIGHT)
# The profile made strikes its line of the notepad.
PROFILED = event_line("SetTaskCompleted", "EngineProfileMade", GASLIGHT)
SORTED = event_line("PuzzleComplete", "ShelfSorted", GASLIGHT)
ANALYSED = event_line("PuzzleComplete", "LabAnalysed", GASLIGHT)


def ini_sections(path):
    """{section: {key: value}} of an ini file (the first section of a name)."""
    sections, current = {}, None
    for line in open(path, encoding="utf-8-sig"):
        line = line.split(";", 1)[0].strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif current is not None and "=" in line:
            key, _, value = line.partition("=")
            current.setdefault(key.strip(), value.strip())
    return sections


class Engine:
    """The records engine's keys, answer cells and answer slip in screen pixels, from its
    object file (plates take their picture's size) and its cells' settings."""

    def __init__(self, program):
        data = os.path.join(program, "GameData")
        images = os.path.join(data, "_Locations", "Puzzles", ENGINE, "Images")
        self.objects = ini_sections(os.path.join(data, "Language", "English", "_Locations", "Puzzles", ENGINE,
                                                 "objects.ini"))
        self.images = images
        self.program = program
        self.cells = ini_sections(os.path.join(data, "_Locations", "Puzzles", ENGINE, "room.ini"))["CellsManager"]
        self.rings = Room(program, "Puzzles", ENGINE)

    def box(self, name):
        entry = self.objects[name]
        x, y = int(entry["X"]), int(entry["Y"])
        if "Image" in entry:
            h, w = load_rgba(os.path.join(self.images, entry["Image"] + ".png")).shape[:2]
        else:
            w, h = int(entry["Width"]), int(entry["Height"])
        return x + ROOM_AT[0], y + ROOM_AT[1], w, h

    def centre(self, name):
        x, y, w, h = self.box(name)
        return x + w // 2, y + h // 2

    def cell(self, row, number):
        """The middle of a criteria row's answer cell: the cells follow the row's ring."""
        rows, columns = self.rings.box(row)
        width = columns.stop - columns.start
        return columns.start + number * (width + int(self.cells["dx"])) + width // 2, (rows.start + rows.stop) // 2

    def answer(self, row):
        return int(self.cells[row])

    def wrong(self, row):
        return 1 if self.answer(row) == 0 else 0


def tap(point):
    return ["move %d %d" % point, "wait 3", click(point), "wait 6"]


def shelf_swaps(program):
    """Pairs of bottles to click, in order, that put every tag on its own bottle: the mixing
    the room does at its reset, undone slot by slot."""
    options = ini_sections(os.path.join(program, "GameData", "_Investigations", GASLIGHT, SHELF, "room_ext.ini"))["Options"]
    win = options["winOrder"].replace(",", " ").split()
    shuffle = options["shuffleOrder"].replace(",", " ").split()
    tags = list(range(len(win)))
    mixed = min(len(win), len(shuffle))
    for k in range(mixed):
        for j in range(k + 1, mixed):
            if win[j] == shuffle[k]:
                tags[k], tags[j] = tags[j], tags[k]
                break
    swaps = []
    for slot in range(len(win)):
        if tags[slot] != slot:
            holder = tags.index(slot)
            tags[slot], tags[holder] = tags[holder], tags[slot]
            swaps.append((win[slot], win[holder]))
    return swaps


def saved_selection(failures, home):
    """The shelf's saved selection (1 + the selected slot, 0 for none), or None: the int32
    before the first slot's expected tag, the first tag text of its texts."""
    records = dict(read_records(failures, save_path(home), SAVE_VERSION))
    payload = records.get("CrimeLabButtles : " + SHELF)
    if not failures.check(payload is not None, "shelf: no record of the shelf in the save: %r" % list(records)):
        return None
    options = ini_sections(os.path.join(home.program, "GameData", "_Investigations", GASLIGHT, SHELF,
                                        "room_ext.ini"))["Options"]
    texts = open(os.path.join(home.program, "GameData", "Language", "English", "_Locations", "Puzzles", SHELF,
                              "room.txt"), encoding="utf-8-sig").read()
    first = options["winOrder"].replace(",", " ").split()[0]
    label = re.search(r'^%s%s\s*=\s*"(.*)"' % (first, options["prefix"]), texts, re.M).group(1)
    at = payload.rfind(label.encode("utf-16-le") + b"\0\0")
    if not failures.check(at >= 4, "shelf: the saved record holds no expected tags"):
        return None
    return struct.unpack_from("<i", payload, at - 4)[0]


def into(point):
    return tap(point) + pause(2500) + ["move %d %d" % REST, "wait 5"]


def engine_played(program, engine):
    row = Room(program, "Rooms", "GaslightRow")
    hq = Room(program, "Rooms", "PoliceHQ")
    script = ["# The call box: the bureau; its records engine."]
    script += into(row.centre("CALL_BOX")) + into(hq.centre("ENGINE_SPOT"))
    script += ["# The profile: two rows wrong, the third empty; Submit: three messages in turn."]
    script += tap(engine.centre("btn_killer"))
    for row_name in ("SEL_BUILD", "SEL_HAIR"):
        script += tap(engine.cell(row_name, engine.wrong(row_name)))
    script += tap(engine.centre("submit")) + ["move %d %d" % REST] + pause(800)
    for _ in range(3):
        script += ["screenshot", click(PROFILE_MESSAGE), "move %d %d" % REST] + pause(800)
    script += ["screenshot", "# The slip closed; the right answers: the result card; Back, Back."]
    script += tap(engine.centre("err"))
    for row_name in ("SEL_BUILD", "SEL_HAIR", "SEL_HAND"):
        script += tap(engine.cell(row_name, engine.answer(row_name)))
    script += tap(engine.centre("submit")) + ['until "%s" %s' % (engine.log, PROFILED), "wait 10",
                                             "move %d %d" % REST, "wait 5", "screenshot"]
    script += tap(engine.centre("escape")) + tap(engine.centre("escape"))
    script += ["# The names: a wrong one, then both by Return."]
    script += tap(engine.centre("btn_lookname")) + ["type John Smith", "wait 3"] + tap(engine.centre("submit"))
    script += ["move %d %d" % REST] + pause(800) + ["screenshot", click(NAMES_MESSAGE)] + pause(800)
    script += ["type Ossian Crane", "wait 3", "key Return", "wait 10", "move %d %d" % REST, "wait 5", "screenshot"]
    return script


def engine_continued(engine):
    """Play into the engine saved with the first name's slip standing: the slip is shown; the
    next Return closes it. The name found before the save is kept: typed again it is refused
    (a screenshot), and the second name completes the engine (a screenshot)."""
    script = ['until "%s" %s' % (engine.log, MENU_READY), "wait 20", click(PLAY),
              'until "%s" %s' % (engine.log, room_shown(ENGINE))] + pause(500)
    script += ["move %d %d" % REST, "wait 5", "screenshot", "key Return", "wait 10", "screenshot"]
    script += ["# Crane, filed before the save, typed again: nothing new."]
    script += ["type Ossian Crane", "wait 3", "key Return", "wait 10", "move %d %d" % REST, "wait 5", "screenshot",
               click(NAMES_MESSAGE)] + pause(800)
    # The names' message read; the engine was through with the profile already.
    script += ["# Reddle: both men on file."]
    script += ["type Amos Reddle", "wait 3", "key Return", "wait 20", "move %d %d" % REST, "wait 5", "screenshot",
               click(NAMES_MESSAGE), "wait 20"]
    script += tap(CONTINUE) + pause(2500)
    return script


def play(program, home, failures):
    beside_a_fresh_home(failures, lambda: engine_and_lab(program, home, failures),
                        lambda fresh: solved_fresh(program, fresh, failures))


def engine_and_lab(program, home, failures):
    engine = Engine(program)
    engine.log = home.log
    hq = Room(program, "Rooms", "PoliceHQ")
    shelf = Room(program, "Puzzles", SHELF)
    bench = Room(program, "Puzzles", BENCH)
    swaps = shelf_swaps(program)
    slots = ini_sections(os.path.join(program, "GameData", "_Investigations", GASLIGHT, SHELF,
                                      "room_ext.ini"))["Options"]["winOrder"].replace(",", " ").split()
    script = gaslight_start(program, home) + engine_played(program, engine) + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "engine", script)
    expect_clean_run(failures, "engine", code, stderr, lines)
    expect_in_order(failures, "engine", lines, [GASLIGHT_INTRO, PROFILED, "ovk7 Engine stopped"])
    failures.check(CHECKED not in lines, "engine: complete with the profile alone, the names not looked up")
    expect_no_complaints(failures, "engine", lines, allowed=(PROFILES_LOAD_FAILED,))

    script = engine_continued(engine)
    script += ["# The shelf: the first bottle of the first swap selected; Menu, Exit, Yes."]
    script += into(hq.centre("SHELF_SPOT")) + tap(shelf.centre(swaps[0][0])) + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "names", script)
    expect_clean_run(failures, "names", code, stderr, lines)
    expect_in_order(failures, "names", lines,
                    [room_shown(ENGINE), CHECKED, room_shown("PoliceHQ"), "ovk7 Engine stopped"])
    expect_no_complaints(failures, "names", lines)
    check_engine_shots(failures, home, engine)
    selection = saved_selection(failures, home)
    failures.check(selection == slots.index(swaps[0][0]) + 1, "shelf: the save holds selection %r" % (selection,))

    script = ['until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY),
              'until "%s" Load investigation: %s' % (home.log, GASLIGHT),
              'until "%s" %s' % (home.log, room_shown(SHELF))] + pause(500)
    script += ["move %d %d" % REST, "wait 5", "# Play: the selected bottle swaps with the next one clicked."]
    script += tap(shelf.centre(swaps[0][1]))
    for a, b in swaps[1:]:
        script += tap(shelf.centre(a)) + tap(shelf.centre(b))
    script += ['until "%s" %s' % (home.log, SORTED), "wait 20"] + tap(CONTINUE) + pause(2500)
    script += ["# The bench: the dots run out, RESULTS, CONTINUE."] + into(hq.centre("BENCH_SPOT"))
    script += pause(3000) + tap(bench.centre("LAB_RESULTS_IN")) + ["wait 10"]
    script += tap(bench.centre("CONTINUE_ON")) + ['until "%s" %s' % (home.log, ANALYSED), "wait 20"]
    script += tap(CONTINUE) + pause(2500) + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "lab", script)
    expect_clean_run(failures, "lab", code, stderr, lines)
    expect_in_order(failures, "lab", lines, [SORTED, ANALYSED, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "lab", lines, allowed=(PROFILES_LOAD_FAILED,))


def message_text(shot, program):
    """The text of the message standing in the shot, grey; None when no message stands."""
    box = message_box(shot, program)
    if box is None:
        return None
    rows, columns = box
    return shot[rows.start + 10:rows.stop - 10, columns.start + 28:columns.stop - 28].mean(axis=-1)


def check_engine_shots(failures, home, engine):
    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % n)) for n in range(11)]
    if any(shot is None for shot in shots):
        return
    messages, closed, result, wrong_name, kept, continued, gone, again, both = shots[0:3], *shots[3:11]
    # Three different texts one after another, then none.
    texts = [message_text(shot, engine.program) for shot in messages]
    for number, text in enumerate(texts):
        failures.check(text is not None, "profile: message %d does not stand" % (number + 1))
    for a in range(3):
        for b in range(a + 1, 3):
            if texts[a] is not None and texts[b] is not None:
                differ = float((np.abs(texts[a] - texts[b]) > 40).mean())
                failures.check(differ > 0.003, "profile: messages %d and %d read the same" % (a + 1, b + 1))
    failures.check(message_text(closed, engine.program) is None, "profile: a fourth message followed the general one")
    x, y, w, h = engine.box("err")
    slip = (slice(y, y + h), slice(x, x + w))
    note = load_rgba(os.path.join(engine.images, "NOTE.png"))[:, :, :3]

    def slip_shown(shot):
        return float((np.abs(shot[slip][:, :, :3].astype(np.float32) - note[:h, :w]) < 40).mean()) > 0.5

    failures.check(slip_shown(messages[0]), "profile: the answer slip is not shown with the messages")
    failures.check(message_text(wrong_name, engine.program) is not None, "names: no message answered the wrong name")
    failures.check(message_text(gone, engine.program) is None, "names: a message stayed after the names")
    failures.check(not slip_shown(result), "profile: the answer slip stayed over the result card")
    # The notepad: its title and the profile's line, struck once the result card shows and not
    # before; struck still when the names are done.
    failures.check(notepad_lines(messages[0], engine.program) >= 2, "profile: the notepad shows %d lines, not the "
                   "names' title and the profile's line" % notepad_lines(messages[0], engine.program))
    failures.check(struck_lines(messages[0]) == 0, "profile: a line struck before the profile is made")
    failures.check(0 < struck_lines(result) < notepad_lines(result, engine.program),
                   "profile: %d lines struck once it is made, not its own alone" % struck_lines(result))
    failures.check(struck_lines(both) == struck_lines(result), "names: %d lines struck once both men are on file, "
                   "not the profile's alone" % struck_lines(both))
    failures.check(slip_shown(kept), "names: the press of Return that found a name also closed the slip")
    failures.check(slip_shown(continued), "names: the slip saved standing is gone when Play continues")
    failures.check(not slip_shown(gone), "names: the next Return did not close the slip")
    # The name kept through the save is answered as the wrong one was; the last one filed with
    # the names' own message over the slip.
    wrong, refused, done = (message_text(shot, engine.program) for shot in (wrong_name, again, both))
    failures.check(refused is not None and not slip_shown(again), "names: the name kept by the save was filed again")
    if wrong is not None and refused is not None:
        failures.check(float((np.abs(wrong - refused) > 40).mean()) < 0.003,
                       "names: the name kept by the save is not answered as nothing new")
    failures.check(done is not None and slip_shown(both), "names: the last name shows no message over its slip")
    if wrong is not None and done is not None:
        failures.check(float((np.abs(wrong - done) > 40).mean()) > 0.003, "names: the last name is answered as a wrong one")
    # The notepad no longer asks for the other man's name.
    failures.check(notepad_changed(again, both) > 0.003, "names: the notepad's title stays once both men are on file")


def solved_fresh(program, home, failures):
    hq = Room(program, "Rooms", "PoliceHQ")
    row = Room(program, "Rooms", "GaslightRow")
    script = gaslight_start(program, home)
    script += into(row.centre("CALL_BOX")) + into(hq.centre("ENGINE_SPOT"))
    script += ["# Solve, Yes on the engine."] + tap(SOLVE) + ["wait 20", click(SOLVE_YES),
                                                             'until "%s" %s' % (home.log, CHECKED), "wait 20"]
    script += tap(CONTINUE) + pause(2500) + into(hq.centre("SHELF_SPOT"))
    script += ["# Solve, Yes on the shelf."] + tap(SOLVE) + ["wait 20", click(SOLVE_YES),
                                                            'until "%s" %s' % (home.log, SORTED), "wait 20"]
    script += leave_with_save()
    code, stderr, lines = run_game(home.program, home, "solve", script)
    expect_clean_run(failures, "solve", code, stderr, lines)
    expect_in_order(failures, "solve", lines, [GASLIGHT_INTRO, CHECKED, SORTED, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
