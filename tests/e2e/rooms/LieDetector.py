"""The interview behind the precinct door on the Row: for each subject in turn every question
is clicked, the last open one first, on the menu line where the menu's rotation puts it
(worked out from the room's data), its answer awaited (a fidget lengthens the wait) and the button the data calls right
clicked; the first question of all is judged wrong first, and comes back to be judged again.
The chart draws its traces on the paper (a screenshot); Maren's word after the first subject
is closed and the second subject fades in (a screenshot); her word after the second, then the
room's end and Continue, back to the Row. In a fresh home Solve and Yes bring her word, then
the end. The log holds the end event and no complaint."""
import os
import shutil

import numpy as np

from gamerun import (Home, event_line, leave_with_save, read_screenshot, share_matching)
from roomkit import GASLIGHT, MESSAGE_TOP, ROOM_AT, Room, gaslight_start
from _gaslight import (CONTINUE, MESSAGE_CLOSE, both, calm, centre, click_then, game_time, ini_value,
                       open_from, played, read_sections, screenshot, solve_confirmed, text_of)

DONE = event_line("PuzzleComplete", "InterviewDone", GASLIGHT)
ROOM = "LieDetector"
# A subject fades out, the next fades in, 2 s each; the menu comes 1 s after.
FADE = 2.0
MENU_DELAY = 1.0
# The answer comes 1 s after the question (a fidget's length later when the subject fidgets).
ANSWER_DELAY = 1.0


class Interview:
    """The room's data: the subjects' questions in the menu's order, whether each answer is
    true, how long a fidget delays it, the menu's lines, the chart's place."""

    def __init__(self, program):
        data = os.path.join(program, "GameData")
        self.room = Room(program, "Puzzles", ROOM)
        settings = read_sections(os.path.join(data, "_Locations", "Puzzles", ROOM, "room.ini"))
        self.subjects = []
        n = 1
        while "subject%d" % n in settings:
            section = settings["subject%d" % n]
            prefix, truths, fidgets = section["prefix"], section.get("answersKey", ""), section.get("fidgetAsks", "")
            # The longest of the subject's fidgets (one is drawn at random).
            longest = 0.0
            k = 1
            while "fidgetAnim%d" % k in section:
                values = section["fidgetAnim%d" % k].replace(",", " ").split()
                if values and len(values) % 2 == 0:
                    longest = max(longest, sum(float(seconds) for seconds in values[1::2]))
                k += 1
            asks = {}
            q = 1
            while text_of(program, "Puzzles", ROOM, "%s_ask%d" % (prefix, q)):
                asks["%s_ask%d" % (prefix, q)] = (truths[q - 1:q] == "1", longest if fidgets[q - 1:q] == "1" else 0.0)
                q += 1
            self.subjects.append((section["item"], dict(sorted(asks.items(), key=lambda kv: kv[0].encode()))))
            n += 1
        objects = os.path.join(data, "Language", "English", "_Locations", "Puzzles", ROOM, "objects.ini")
        self.lines = []
        n = 1
        while ini_value(objects, "#n_ask%d" % n, "X") is not None:
            x, y, w, h = (int(ini_value(objects, "#n_ask%d" % n, key)) for key in ("X", "Y", "Width", "Height"))
            self.lines.append((ROOM_AT[0] + x + w // 2, ROOM_AT[1] + y + h // 2))
            n += 1
        chart = settings["LieDetector"]
        self.chart = tuple(int(chart[key]) for key in ("x", "y", "width", "height"))
        self.tracks = int(chart["trackNumber"])
        self.pen = self.chart[0] + int(self.chart[2] * float(chart["diagramStart"]))

    def walk(self):
        """Script lines of the whole interview, and the index of the screenshot that shows the
        chart reacting."""
        lines = []
        chart_shot = None
        shots = 0
        for number, (item, asks) in enumerate(self.subjects):
            pending = list(asks)
            cursor = 0
            wrong_first = number == 0
            while pending:
                # The menu's lines, continuing the rotation through the open questions.
                shown = []
                for _ in range(min(len(pending), len(self.lines))):
                    if cursor >= len(pending):
                        cursor = 0
                    shown.append(pending[cursor])
                    cursor += 1
                # The last open question first: the menu's every line is clicked in turn.
                ask = pending[-1]
                line = shown.index(ask)
                truth, fidget = asks[ask]
                right = "#N_BTN_TRUTH" if truth else "#N_BTN_LIE"
                wrong = "#N_BTN_LIE" if truth else "#N_BTN_TRUTH"
                lines += ["# %s on line %d, answered %s." % (ask, line + 1, "truly" if truth else "falsely")]
                lines += click_then(self.lines[line], 100) + game_time(ANSWER_DELAY + fidget + 0.4)
                if wrong_first:
                    lines += screenshot()
                    chart_shot = shots
                    shots += 1
                    lines += ["# Judged wrong: the question stays."] + click_then(centre(self.room, wrong), 100)
                    wrong_first = False
                else:
                    lines += click_then(centre(self.room, right), 100)
                    pending.remove(ask)
                lines += game_time(MENU_DELAY + 0.3)
            lines += ["# Every question judged: Maren's word, closed."] + game_time(1) + click_then(MESSAGE_CLOSE, 100)
            if number + 1 < len(self.subjects):
                lines += game_time(2 * FADE + MENU_DELAY + 0.5) + screenshot()
                shots += 1
        return lines, chart_shot, shots

    def expect_traces(self, failures, name, shot):
        """Each strip of the chart holds a trace that ends at the pen column (2 pixels a
        sample, the newest at the pen) and runs some way left of it, and nothing right of it."""
        x, y, w, h = self.chart
        strip = h // self.tracks
        paper = self.room.composite()
        for k in range(self.tracks):
            rows = slice(y + k * strip + 1, y + (k + 1) * strip - 1)
            drawn = np.abs(shot[rows, x:x + w] - paper[rows, x:x + w]).max(axis=-1) > 60
            columns = np.nonzero(drawn.any(axis=0))[0] + x
            failures.check(len(columns) > 0 and columns.min() <= self.pen - 40 and columns.max() >= self.pen - 2
                           and columns.max() <= self.pen + 2,
                           "%s: strip %d's trace spans columns %s (the pen at %d)" % (
                               name, k + 1, (columns.min(), columns.max()) if len(columns) else None, self.pen))


def play_interview(program, home, failures, interview):
    row = Room(program, "Rooms", "GaslightRow")
    walk, chart_shot, shots = interview.walk()
    script = gaslight_start(program, home) + calm(program) + open_from(row, "PRECINCT_DOOR", 2 * FADE)
    script += game_time(FADE + MENU_DELAY) + screenshot() + walk
    script += ['until "%s" %s' % (home.log, DONE), "sleep 1000"] + screenshot()
    script += click_then(CONTINUE, 100) + game_time(2.5) + screenshot() + leave_with_save()
    played(home, failures, "interview", script, [DONE])

    first = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % n))
             for n in range(shots + 3)]
    subjects = [item for item, _ in interview.subjects]
    if first[0] is not None:
        expect_picture(failures, "interview: the first subject", interview, first[0], subjects[0])
        # The questions' lines are clear: the card shows round their text.
        expect_picture(failures, "interview: the question card", interview, first[0], "#N_ASKS_DIALOG", 0.75)
    if first[1 + chart_shot] is not None:
        interview.expect_traces(failures, "interview: the chart", first[1 + chart_shot])
    if first[shots] is not None:
        expect_picture(failures, "interview: the second subject faded in", interview, first[shots], subjects[1])
    if first[shots + 2] is not None:
        row.expect_shown(failures, "interview: Continue, the Row", first[shots + 2], hidden={"FLASH"},
                         bottom=MESSAGE_TOP)


def expect_picture(failures, name, interview, shot, item, least=0.9):
    """The item's picture stands at its place, alone of the room's items there."""
    box = interview.room.box(item)
    shown = interview.room.composite(hidden=set(interview.room.places) - {"BACKGROUND", "PAPER", item})
    share = share_matching(shot[box], shown[box], tolerance=12)
    failures.check(share > least, "%s: %s matches its picture in %.1f%% of its pixels" % (name, item, 100 * share))


def play_solved(program, home, failures):
    row = Room(program, "Rooms", "GaslightRow")
    script = gaslight_start(program, home) + calm(program) + open_from(row, "PRECINCT_DOOR", 2 * FADE)
    script += solve_confirmed() + game_time(1) + click_then(MESSAGE_CLOSE, 100)
    script += ['until "%s" %s' % (home.log, DONE), "sleep 1000"] + leave_with_save()
    played(home, failures, "interview solved", script, [DONE])


def play(program, home, failures):
    interview = Interview(program)
    fresh = Home()
    try:
        both(failures, lambda: play_interview(program, home, failures, interview),
             lambda: play_solved(program, fresh, failures))
    finally:
        shutil.rmtree(fresh.root, ignore_errors=True)
