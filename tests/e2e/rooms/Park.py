"""Case 2's park: from the Row's THE PARK board into the park; the six scraps of Wenna's letter
picked from the grass, so the bench shows and lays the letter out (the log names the two pieces
the lay-out locks). As that lay-out is random, each scrap left in the inventory is taken onto
the cursor and tried on every piece's place at each of four turns: dropped there, taken back,
turned a quarter. Every step waits for the letter's log line of the one before (the script's
steps are held back by gates that this test opens as it reads the log); a lock ends that
scrap's tries (the steps that remain find nothing to take and pass at once), and each scrap
must lock on its own place. ASSEMBLE_COMPLETE's event, and Continue back to the park. The
oak's hollow: nothing held shows only the darkness (a screenshot); the lamp from the inventory
lights a disc by the cursor (a screenshot); each of its four things clicked in its light; the
hollow keeps the lamp, the note goes into the inventory and Wenna's card shows; clicked, it is
read and put away. Back in the park the spare lamp lies on the bench (a screenshot); clicked, it
goes into Maren's inventory (the save). Solve on the letter in a fresh home is the scenario
ParkSolve."""
import collections
import os
import re
import time

import numpy as np

from case_e2e import INVENTORY_FIRST, INVENTORY_SECOND, PICK_ITEM_CONTINUE, inventory_items
from gamerun import (PROFILES_LOAD_FAILED, LogFollower, click, event_line, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, read_records, read_screenshot, run_game, save_path, until)
from roomkit import (BACK, CONTINUE, GASLIGHT, MESSAGE, REST, SAVE_VERSION, Gates, Room, close_up, following,
                     gaslight_start, pause, tap)

SCRAPS = ["SCRAP_%d" % n for n in range(1, 7)]
PIECES = ["PIECE%d" % n for n in range(1, 7)]
# The lay-out locks two pieces (TornLetter's mPiecesToLock): four scraps are left to lay.
SCRAPS_LEFT = 4
TURNS = 4
HOLLOW_FINDS = ["HOLLOW_ISP_%d" % n for n in range(1, 5)]
# The inventory's first slot holds Maren's lamp; the scraps follow it.
LAMP_SLOT = INVENTORY_FIRST
FIRST_SCRAP_SLOT = INVENTORY_SECOND
LETTER_DONE = event_line("PuzzleComplete", "LetterAssembled", GASLIGHT)
CARD_READ = event_line("EventForItem", "CardRead", "OakHollow")
SCRAPS_FOUND = event_line("EventForItem", "ScrapsFound", "Park")
# The letter's and the hollow's own lines.
LETTER = re.compile(r"CJigsawPaper::\w+\(\)\. Room 'TornLetter': (.*)$")
LAID_OUT = "CJigsawPaper::Enter(). Room 'TornLetter': the table is laid out, locked:"
WHOLE = "CJigsawPaper::Complete(). Room 'TornLetter': the letter is whole"
HOLLOW = "CTreeHollow::%s(). Room 'OakHollow': %s"
LAMP_LIT = HOLLOW % ("Update", "the lamp lights the hollow")
FOUND = HOLLOW % ("OnMouseClickWithItem", "'%s' found in the light")
KEEPS_LAMP = HOLLOW % ("FinishSearch", "the hollow keeps the lamp")
NOTE_TAKEN = HOLLOW % ("FinishSearch", "'NOTE' goes into the inventory")
CARD_SHOWS = HOLLOW % ("Update", "the search is done, 'MSGFROMWENNA' shows")
CARD_AWAY = HOLLOW % ("Update", "'MSGFROMWENNA' is put away, nothing more to do")
# How long a step waits for its line before the test gives up on the tries.
STEP_S = 60
# The run's time: far past what it takes at the game's own speed.
RUN_S = 540


def into_park(program, home):
    """Script lines: the Row's THE PARK board, the six scraps picked, the bench, until the
    letter is laid out on it."""
    row = Room(program, "Rooms", "GaslightRow")
    park = Room(program, "Rooms", "Park")
    lines = ["# The Row's THE PARK board leads into the park; its six scraps picked."] + \
        tap(row.centre("BOARD_PARK"), 3000)
    lines += [click(MESSAGE)] + pause(1000)
    for scrap in SCRAPS:
        lines += tap(park.centre(scrap), 2500)
    lines += ["# Every scrap found: the bench shows.", until(home, SCRAPS_FOUND)] + pause(1000) + \
        [click(MESSAGE)] + pause(1000)
    lines += ["# The bench lays the letter out."] + tap(park.centre("BENCH_SPOT")) + [until(home, LAID_OUT)] + \
        pause(1000) + [click(MESSAGE)] + pause(1000)
    return lines


class Tries:
    """The scraps tried place by place, and the test's side of their gates: each step is let
    go once the letter's log says the one before has ended."""

    def __init__(self, letter, home, failures):
        self.failures = failures
        self.gates = Gates(home)
        self.log = LogFollower(home)
        self.lines = collections.deque()
        self.places = [letter.centre(piece) for piece in PIECES]
        # (scrap's piece, the piece whose place it locked on), in the order of the locks.
        self.locks = []
        self.whole = False

    def script(self):
        lines = []
        for scrap in range(SCRAPS_LEFT):
            lines += ["# Scrap %d from the inventory onto the cursor." % (scrap + 1),
                      *self.gates.hold("%d take" % scrap), click(FIRST_SCRAP_SLOT)]
            for place, point in enumerate(self.places):
                lines.append("# Scrap %d on %s's place, dropped, taken back and turned." % (scrap + 1, PIECES[place]))
                for turn in range(TURNS):
                    step = "%d %d %d " % (scrap, place, turn)
                    lines += [*self.gates.hold(step + "drop"), click(point), *self.gates.hold(step + "back"),
                              click(point), *self.gates.hold(step + "turn"), "down right", "wait 1", "up right",
                              "wait 1"]
        return lines

    def read(self, wanted, stopped, seconds=STEP_S):
        """The text of the next line of the letter's that starts with one of the wanted texts
        (the lines before it passed over); None once the game has ended or the seconds have
        passed."""
        deadline = time.monotonic() + seconds
        while True:
            while self.lines:
                text = self.lines.popleft()
                if text == "the letter is whole":
                    self.whole = True
                if any(text.startswith(w) for w in wanted):
                    return text
            if stopped() or time.monotonic() > deadline:
                return None
            for line in self.log.new_lines():
                found = LETTER.match(line)
                if found:
                    self.lines.append(found.group(1))
            if not self.lines:
                time.sleep(0.02)

    def give_up(self, what):
        self.failures.check(False, "park: %s" % what)
        self.gates.open()

    def follow(self, stopped):
        # The lay-out comes once the case has started and the park's scraps are found.
        laid_out = self.read(("the table is laid out, locked:",), stopped, RUN_S)
        if laid_out is None:
            return self.give_up("the letter was never laid out")
        locked = re.findall(r"'(\w+)'", laid_out)
        loose = [piece for piece in PIECES if piece not in locked]
        if not self.failures.check(len(loose) == SCRAPS_LEFT, "park: the lay-out leaves %r loose" % loose):
            return self.gates.open()
        for scrap in range(SCRAPS_LEFT):
            self.gates.open("%d take" % scrap)
            taken = self.read(("'",), stopped)
            if taken is None or not taken.endswith(" taken"):
                return self.give_up("scrap %d was not taken (%r)" % (scrap + 1, taken))
            held = taken.split("'")[1]
            if not self.try_places(scrap, held, stopped):
                return
        self.gates.open()

    def try_places(self, scrap, held, stopped):
        """The held piece on every place at every turn until it locks; False once given up."""
        said = "'%s' " % held
        for place in range(len(PIECES)):
            for turn in range(TURNS):
                step = "%d %d %d " % (scrap, place, turn)
                self.gates.open(step + "drop")
                dropped = self.read((said + "put down at", said + "locked"), stopped)
                if dropped is None:
                    self.give_up("%s dropped on %s's place: no line" % (held, PIECES[place]))
                    return False
                if dropped.endswith("locked"):
                    self.locks.append((held, PIECES[place]))
                    # The tries that remain find nothing to take: they pass at once.
                    last = "%d %d %d turn" % (scrap, len(PIECES) - 1, TURNS - 1)
                    self.gates.open(last)
                    return True
                self.gates.open(step + "back")
                if self.read((said + "taken",), stopped) is None:
                    self.give_up("%s was not taken back from %s's place" % (held, PIECES[place]))
                    return False
                self.gates.open(step + "turn")
                if self.read((said + "turned to",), stopped) is None:
                    self.give_up("%s did not turn on %s's place" % (held, PIECES[place]))
                    return False
        self.give_up("%s locked on no place at no turn" % held)
        return False


def solid_point(room, item):
    """The screen point of the item's picture nearest its middle where the picture is opaque
    (a thin thing's middle may lie between its strokes, where a click finds nothing)."""
    picture = room.picture(item)
    rows, columns = room.box(item)
    ys, xs = np.nonzero(picture[..., 3] > 200)
    if len(xs) == 0:
        return room.centre(item)
    h, w = picture.shape[:2]
    nearest = np.argmin((xs - w / 2) ** 2 + (ys - h / 2) ** 2)
    return int(columns.start + xs[nearest]), int(rows.start + ys[nearest])


def hollow_search(hollow, home):
    """Script lines in the hollow: the darkness alone, the lamp's light by the cursor (a
    screenshot each); the four things clicked in its light; the card clicked away."""
    lines = ["# The oak's hollow: the darkness alone, then the lamp's light by the cursor."]
    lines += ["move %d %d" % REST, "wait 10", "screenshot", click(LAMP_SLOT), "wait 5",
              "move %d %d" % hollow.centre("HOLLOW_ISP_1"), until(home, LAMP_LIT), "wait 10", "screenshot"]
    lines += ["# The lamp's first hold in the hollow says so: the message closed."] + [click(MESSAGE)] + pause(1000)
    for find in HOLLOW_FINDS:
        point = solid_point(hollow, find)
        lines += ["move %d %d" % point, "wait 5", click(point), until(home, FOUND % find)] + pause(1500)
    lines += ["# The search over: the card shows; clicked, it is read and put away.", until(home, CARD_SHOWS)]
    lines += pause(1500) + [click(hollow.centre("MSGFROMWENNA")), until(home, CARD_AWAY)] + pause(1000) + \
        [click(MESSAGE)] + pause(1000)
    return lines


def expect_hollow_shots(failures, home, hollow):
    dark = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    lit = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    height, width = hollow.background.shape[:2]
    rows, columns = slice(hollow.at[1], hollow.at[1] + height), slice(hollow.at[0], hollow.at[0] + width)
    if dark is not None:
        mean = float(np.asarray(dark[rows, columns], np.float32).mean())
        failures.check(mean < 20, "park: the hollow without the lamp shows only darkness (mean %.0f)" % mean)
    if lit is not None:
        x, y = hollow.centre("HOLLOW_ISP_1")
        disc = float(np.asarray(lit[y - 30:y + 30, x - 30:x + 30], np.float32).mean())
        far = float(np.asarray(lit[rows.start:rows.start + 40, columns.start:columns.start + 40], np.float32).mean())
        failures.check(disc > 30 and disc > far + 20,
                       "park: the lamp lights a disc by the cursor (mean %.0f there, %.0f in a corner)" % (disc, far))


def play(program, home, failures):
    park = Room(program, "Rooms", "Park")
    letter = close_up(program, "TornLetter")
    hollow = close_up(program, "OakHollow")
    tries = Tries(letter, home, failures)
    script = gaslight_start(program, home) + into_park(program, home) + tries.script()
    script += ["# The letter whole: its event, the message closed, Continue back to the park.",
               until(home, LETTER_DONE)] + pause(1000) + [click(MESSAGE)] + pause(1000) + tap(CONTINUE, 2500)
    script += ["# The oak."] + tap(park.centre("OAK_SPOT"), 3000) + hollow_search(hollow, home)
    script += ["# Back in the park: the spare lamp on the bench; clicked, it is taken into the inventory",
               "# and its dialog (Maren's words on it) closed by its Continue."] + tap(BACK, 2500) + \
        ["move %d %d" % REST, "wait 10", "screenshot"] + tap(park.centre("FLASH"), 3000) + \
        tap(PICK_ITEM_CONTINUE, 1000) + leave_with_save()
    code, stderr, lines = following(lambda: run_game(home.program, home, "park", script, RUN_S), tries.follow)
    expect_clean_run(failures, "park", code, stderr, lines)
    expect_in_order(failures, "park", lines, [
        "Load investigation: " + GASLIGHT, SCRAPS_FOUND, LAID_OUT, WHOLE, LETTER_DONE, "Screenshot saved", LAMP_LIT,
        "Screenshot saved"] + [FOUND % find for find in HOLLOW_FINDS] +
        [KEEPS_LAMP, NOTE_TAKEN, CARD_SHOWS, CARD_READ, CARD_AWAY, "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(len(tries.locks) == SCRAPS_LEFT and all(held == place for held, place in tries.locks),
                   "park: each scrap locks on its own place: %r" % tries.locks)
    failures.check(lines.count(LETTER_DONE) == 1, "park: %d completion events" % lines.count(LETTER_DONE))
    expect_no_complaints(failures, "park", lines, allowed=(PROFILES_LOAD_FAILED,))
    expect_hollow_shots(failures, home, hollow)
    bench = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot002.bmp"))
    if bench is not None:
        rows, columns = park.box("FLASH")
        expected = park.composite()[rows, columns]
        share = (np.abs(np.asarray(bench[rows, columns], np.float32) - expected).max(axis=2) <= 12).mean()
        failures.check(share > 0.9, "park: the spare lamp lies on the bench (%.0f%%)" % (100 * share))
    # Taken from the bench, the spare lamp is carried for the case's other lamp rooms.
    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    carried = inventory_items(payloads.get("Inventory : Maren", b"\0" * 8))
    failures.check("Park:FLASH" in carried, "park: the spare lamp is not in Maren's inventory: %r" % carried)

