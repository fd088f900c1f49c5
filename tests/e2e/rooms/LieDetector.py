"""The interview room, behind the detectives' bureau: the Row's precinct door leads into the
bureau, whose first words are closed, and its interview door opens the room. For each
subject in turn every question is clicked, the last open one first, on the menu line where
the menu's rotation puts it (worked out from the room's data), its answer awaited and the
button the data calls right clicked; the first question of all is judged wrong first, and
comes back to be judged again. Each step waits for the room's log line of the step before
it, and the log shows the questions the menu offers in the order the data gives. The chart
draws its traces on the paper (a screenshot); Maren's word after the first subject is closed
and the second subject fades in (a screenshot); her word after the second, then the room's
end and Continue, back to the bureau. In a fresh home Solve and Yes bring her word, then
the end. The log holds the end event and no complaint."""
import os

import numpy as np

from gamerun import (event_line, frames, leave_with_save, read_screenshot, share_matching, until)
from roomkit import GASLIGHT, MESSAGE_BOX, MESSAGE_TOP, ROOM_AT, Room, beside_a_fresh_home, gaslight_start
from _gaslight import (CONTINUE, calm, centre, click_then, game_time, ini_value, played, read_sections,
                       screenshot, solve_confirmed, text_of)

DONE = event_line("PuzzleComplete", "InterviewDone", GASLIGHT)
ROOM = "LieDetector"
# The room's log lines of its steps (CLieDetector), after this.
STEP = "CLieDetector: room '%s'" % ROOM
# The message window slides in within a third of a second; a click closes it once it stands.
MESSAGE_SLIDE = 0.8


def step(text):
    return STEP + text


def subject_in(number):
    return step(", subject %d faces the chart" % number)


def subject_done(number):
    return step(", subject %d done" % number)


class Interview:
    """The room's data: the subjects' questions in the menu's order, whether each answer is
    true, the menu's lines, the chart's place."""

    def __init__(self, program):
        data = os.path.join(program, "GameData")
        self.room = Room(program, "Puzzles", ROOM)
        settings = read_sections(os.path.join(data, "_Locations", "Puzzles", ROOM, "room.ini"))
        self.subjects = []
        n = 1
        while "subject%d" % n in settings:
            section = settings["subject%d" % n]
            prefix, truths = section["prefix"], section.get("answersKey", "")
            asks = {}
            q = 1
            while text_of(program, "Puzzles", ROOM, "%s_ask%d" % (prefix, q)):
                asks["%s_ask%d" % (prefix, q)] = truths[q - 1:q] == "1"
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
        # A click here closes a message standing over the room's foot, and takes nothing of
        # the room once it has gone.
        self.message = self.room.clear_point(MESSAGE_BOX)

    def walk(self, home):
        """Script lines of the whole interview once the first subject faces the chart, and the
        room's log lines they expect in order. Screenshots: the first menu, the chart at the
        first answer, the second subject faced."""
        lines, expected = [], []
        for number, (item, asks) in enumerate(self.subjects, start=1):
            pending = list(asks)
            cursor = 0
            wrong_first = number == 1
            while pending:
                # The menu's lines continue the rotation through the open questions.
                shown = []
                for _ in range(min(len(pending), len(self.lines))):
                    if cursor >= len(pending):
                        cursor = 0
                    shown.append(pending[cursor])
                    cursor += 1
                offers = step(" offers " + " ".join(shown))
                # The last open question first: the menu's every line is clicked in turn.
                ask = pending[-1]
                line = shown.index(ask)
                truth = asks[ask]
                right = "#N_BTN_TRUTH" if truth else "#N_BTN_LIE"
                wrong = "#N_BTN_LIE" if truth else "#N_BTN_TRUTH"
                lines += [until(home, step(" offers"))] + (screenshot() if wrong_first else [])
                lines += ["# %s on line %d, answered %s." % (ask, line + 1, "truly" if truth else "falsely")]
                lines += click_then(self.lines[line], 100) + [until(home, step(" answers " + ask))]
                expected += [offers, step(" asks " + ask), step(" answers " + ask)]
                if wrong_first:
                    lines += screenshot() + ["# Judged wrong: the question stays."]
                    lines += click_then(centre(self.room, wrong), 100) + [until(home, step(" judged %s wrong" % ask))]
                    expected += [step(" judged %s wrong" % ask)]
                    wrong_first = False
                else:
                    lines += click_then(centre(self.room, right), 100) + [until(home, step(" judged %s right" % ask))]
                    expected += [step(" judged %s right" % ask)]
                    pending.remove(ask)
            lines += ["# Every question judged: Maren's word, closed."] + [until(home, subject_done(number))]
            lines += game_time(MESSAGE_SLIDE) + click_then(self.message, 100)
            expected += [subject_done(number)]
            if number < len(self.subjects):
                lines += [until(home, subject_in(number + 1))] + screenshot()
                expected += [subject_in(number + 1)]
        return lines, expected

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


def into_interview(program, home):
    """Script lines after the case's start: the Row's precinct door, the bureau's words closed
    (they would hold the room still), its interview door; until the first subject faces the
    chart."""
    row = Room(program, "Rooms", "GaslightRow")
    hq = Room(program, "Rooms", "PoliceHQ")
    return calm(program) + ["# The precinct door: the bureau; its words closed; the interview door."] + \
        click_then(row.centre("PRECINCT_DOOR"), 100) + game_time(MESSAGE_SLIDE) + \
        click_then(hq.clear_point(MESSAGE_BOX), 100) + game_time(0.3) + \
        click_then(hq.centre("INTERVIEW_DOOR"), 100) + [until(home, subject_in(1))]


def play_interview(program, home, failures, interview):
    hq = Room(program, "Rooms", "PoliceHQ")
    walk, expected = interview.walk(home)
    script = gaslight_start(program, home) + into_interview(program, home)
    script += walk + [until(home, DONE), frames(1000)]
    script += click_then(CONTINUE, 100) + game_time(2.5) + screenshot() + leave_with_save()
    played(home, failures, "interview", script, [subject_in(1)] + expected + [DONE])

    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % n)) for n in range(4)]
    first, chart, second, bureau = shots
    subjects = [item for item, _ in interview.subjects]
    if first is not None:
        expect_picture(failures, "interview: the first subject", interview, first, subjects[0])
        # The questions' lines are clear: the card shows round their text.
        expect_picture(failures, "interview: the question card", interview, first, "#N_ASKS_DIALOG", 0.75)
    if chart is not None:
        interview.expect_traces(failures, "interview: the chart", chart)
    if second is not None:
        expect_picture(failures, "interview: the second subject faced", interview, second, subjects[1])
    if bureau is not None:
        hq.expect_shown(failures, "interview: Continue, the bureau", bureau, bottom=MESSAGE_TOP)


def expect_picture(failures, name, interview, shot, item, least=0.9):
    """The item's picture stands at its place, alone of the room's items there."""
    box = interview.room.box(item)
    shown = interview.room.composite(hidden=set(interview.room.places) - {"BACKGROUND", "PAPER", item})
    share = share_matching(shot[box], shown[box], tolerance=12)
    failures.check(share > least, "%s: %s matches its picture in %.1f%% of its pixels" % (name, item, 100 * share))


def play_solved(program, home, failures, interview):
    script = gaslight_start(program, home) + into_interview(program, home)
    script += solve_confirmed() + [until(home, subject_done(2))] + game_time(MESSAGE_SLIDE)
    script += click_then(interview.message, 100) + [until(home, DONE), frames(1000)] + leave_with_save()
    played(home, failures, "interview solved", script, [subject_in(1), subject_done(2), DONE])


def play(program, home, failures):
    interview = Interview(program)
    beside_a_fresh_home(failures, lambda: play_interview(program, home, failures, interview),
                        lambda fresh: play_solved(program, fresh, failures, interview))
