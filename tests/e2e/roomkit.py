"""What the rooms' end-to-end scenarios share: where the room view stands on the screen, a
room's pictures where its layout places them, and the steps that settle a case's start."""
import functools
import os
import re
import shutil
import subprocess
import threading

import numpy as np
from PIL import Image

from gamerun import (HELP_CONTINUE, PLAYER, PROFILES_LOAD_FAILED, Home, click, dialog_shown, event_line,
                     expect_clean_run, expect_in_order, expect_no_complaints, frames, load_rgba, new_profile_then_play,
                     on_log, over, program_copy, program_copy_listing, run_game, share_matching, tip_closes,
                     tip_hidden)

SAVE_VERSION = 241
# The room view: right of the 179-pixel game panel.
ROOM_AT = (179, 0)
# The top of the message window (GameDialogs.agui), over the room's foot.
MESSAGE_TOP = 600
# The night sky over the Row: nothing there answers the mouse.
SKY = (600, 20)
# Between the panel's plates and the photo: nothing there answers the mouse.
REST = (100, 75)
# Where the mouse may rest on the panel while keys are typed (GameDialogs.agui): the case's
# plate, Maren's notepad and the inventory's first slot; resting there does nothing.
ON_PANEL = ((90, 26), (80, 420), (27, 591))
# The panel's Back (GameDialogs.agui), which leaves a close-up for its room.
BACK = (196 + 75, 712 + 22)
# The screen box (x0, y0, x1, y1) of the personage's help page's Continue (GameDialogs.agui:
# PersonagesHelp).
HELP_CONTINUE_BOX = (212 + 225, 164 + 366, 212 + 225 + 150, 164 + 366 + 44)
# The message window's whole box: a click anywhere on it closes it (GameDialogs.agui: Message).
MESSAGE_BOX = (232, 600, 232 + 560, 600 + 150)
# Where it stands in a room whose panel shows Back over the room's foot (a puzzle room) and whose
# clues leave the place free: risen clear of the button, in steps of 8 pixels.
RAISED_MESSAGE_BOX = (232, 560, 232 + 560, 560 + 150)
# Where Maren's first words on the Row stand: at the top right, as every place lower covers one
# of the street's clues or the panel's controls.
ROW_MESSAGE_BOX = (464, 0, 464 + 560, 150)
# The panel's Continue and Solve over the room's foot, and the solve confirmation's Yes
# (GameDialogs.agui: ContinueBtnPanel, SolveBtnPanel, SolveConfirm).
CONTINUE = (527 + 75, 712 + 22)
SOLVE = (858 + 75, 712 + 22)
SOLVE_YES = (282 + 60 + 75, 274 + 146 + 22)
# A click on the message window closes it; below it the rooms hold nothing that answers.
MESSAGE = (512, 745)
# A close-up's message stands above it, at the screen's top: the close-up is kept clear.
CLOSE_UP_MESSAGE = (512, 75)
# The notices: of a save (GameDialogs.agui: SaveRefused) and of the roster (index.agui:
# ProfilesRefused), both on the Dialogs scene's notice_frame. Each: its frame's picture, its
# place, its text's box within it (rows, columns) and the top of its buttons' row; its Ok.
SAVE_NOTICE = ("notice_frame", (282, 254), ((36, 176), (40, 420)), 186)
ROSTER_NOTICE = SAVE_NOTICE
SAVE_REFUSED_OK = (512, 254 + 186 + 22)
PROFILES_REFUSED_OK = SAVE_REFUSED_OK
# The full disk the full-disk walks mount in their run's own namespace: far smaller than a save
# or the profiles file may grow, so that a file filling the rest leaves no room.
SMALL_DISK = "size=4m"


def full_disk_ready(program, home, failures):
    """The home's program readied for a run on a full disk of its own (splash off); False, with
    the failure said, where this machine can make no mount namespace."""
    if subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode != 0:
        failures.check(False, "full disk: no mount namespace can be made here")
        return False
    home.program = program_copy(program, home, {("Other", "SplashScrEnabled"): "0"})
    return True



# The message window (GameDialogs.agui: Message, its frame the picture message_frame): where it
# may stand, at its scripted place or above it in steps of 8 pixels, at its own x or against
# either side of the room view.
MESSAGE_SIZE = (560, 150)
MESSAGE_PLACES = [(x, y) for y in range(600, -1, -8) for x in (232, ROOM_AT[0], 1024 - 560)]


def notice_shown(failures, name, program, shot, notice=SAVE_NOTICE):
    """The notice stands in the shot: its frame at its place, its text in its box, none of it
    written over the frame's foot where its buttons stand."""
    picture, (x, y), ((top, bottom), (left, right)), buttons = notice
    frame = load_rgba(os.path.join(program, "GameData", "Images", picture + ".png"))
    height, width = frame.shape[:2]
    area = shot[y:y + height, x:x + width]
    # Above the text: the frame's own opaque pixels.
    band = slice(0, 30)
    opaque = frame[band][..., 3] > 250
    close = np.all(np.abs(area[band] - frame[band][..., :3]) <= 12, axis=-1)[opaque]
    failures.check(close.size > 1000 and close.mean() > 0.9,
                   "%s: the notice's frame matches in %.0f%% of its pixels" % (
                       name, 100 * close.mean() if close.size else 0))
    columns = slice(left, right)
    ink = np.abs(area[top:bottom, columns] - frame[top:bottom, columns, :3]).sum(axis=-1) > 90
    failures.check(ink.mean() > 0.02, "%s: no text in the notice (%.1f%% ink)" % (name, 100 * ink.mean()))
    # Between the text's box and the buttons: the frame's paper, no line of text run over.
    gap = slice(bottom + 2, buttons - 2)
    ink = np.abs(area[gap, columns] - frame[gap, columns, :3]).sum(axis=-1) > 90
    failures.check(ink.mean() < 0.005, "%s: the notice's text runs past its box (%.1f%% ink below)" % (
        name, 100 * ink.mean()))


def message_box(shot, program):
    """The screen box (rows, columns) of the message window standing at rest in the shot; None
    when no message stands there."""
    frame = load_rgba(os.path.join(program, "GameData", "Images", "message_frame.png"))
    border = slice(0, 20)
    opaque = frame[border, :, 3] == 255
    best, box = 0.0, None
    for x, y in MESSAGE_PLACES:
        close = np.all(np.abs(shot[y:y + 20, x:x + MESSAGE_SIZE[0]] - frame[border, :, :3]) <= 12, axis=-1)
        share = float(close[opaque].mean())
        if share > best:
            best, box = share, (slice(y, y + MESSAGE_SIZE[1]), slice(x, x + MESSAGE_SIZE[0]))
    return box if best > 0.9 else None


def share_beside(shot, expected, box, covered=(), tolerance=12):
    """share_matching over the screen box (rows, columns), leaving out the covered boxes."""
    seen = np.ones(shot.shape[:2], dtype=bool)
    for other in covered:
        seen[other] = False
    close = np.all(np.abs(shot[box] - expected[box]) <= tolerance, axis=-1)
    return float(close[seen[box]].mean())


def message_covers(shot, program):
    """The message window's box as a list, empty when no message stands in the shot: what a
    comparison of the room leaves out."""
    box = message_box(shot, program)
    return [box] if box else []


class Room:
    """A room's pictures where its layout places them, in screen pixels, its view's top left
    standing at `at`."""

    def __init__(self, program, kind, name, at=ROOM_AT):
        self.program = program
        data = os.path.join(program, "GameData")
        self.at = at
        self.images = os.path.join(data, "_Locations", kind, name, "Images")
        layouts = os.path.join(data, "Language", "English", "_Locations", kind, name, "layouts.list")
        self.places = {}
        # Click regions without a picture ("@name" lines): (rows, columns) on the screen.
        self.regions = {}
        for line in open(layouts, encoding="utf-8-sig"):
            region = re.match(r"\s*@([\w#]+)\s*\{X=(-?\d+), Y=(-?\d+), Width=(\d+), Height=(\d+)\}", line)
            if region:
                x, y, w, h = (int(v) for v in region.groups()[1:])
                self.regions[region.group(1).upper()] = (slice(y + at[1], y + at[1] + h), slice(x + at[0], x + at[0] + w))
            found = re.match(r"\s*([\w#]+)\s*\{X=(-?\d+), Y=(-?\d+)(?:, Image=(\w+))?\}", line)
            if found:
                picture = found.group(4) or found.group(1).upper()
                self.places[found.group(1).upper()] = (picture, int(found.group(2)) + at[0],
                                                       int(found.group(3)) + at[1])
        self.background = np.asarray(Image.open(os.path.join(self.images, "BACKGROUND.jpg")).convert("RGB"),
                                     dtype=np.float32)

    def picture(self, item):
        return load_rgba(os.path.join(self.images, self.places[item][0] + ".png"))

    def box(self, item):
        """(rows, columns) of the item's picture (or click region) on the screen."""
        if item in self.regions:
            return self.regions[item]
        _, x, y = self.places[item]
        h, w = self.picture(item).shape[:2]
        return slice(y, y + h), slice(x, x + w)

    def clear_point(self, box, margin=4):
        """The point of the screen box (x0, y0, x1, y1) nearest its middle that lies on none of
        the room's pictures or click regions: a click there closes the window standing over it,
        and does nothing on the room once that window is gone (or before it came)."""
        x0, y0, x1, y1 = box
        taken = []
        for item in set(self.places) | set(self.regions):
            if item == "BACKGROUND" or (item not in self.regions and not os.path.exists(
                    os.path.join(self.images, self.places[item][0] + ".png"))):
                continue
            rows, columns = self.box(item)
            taken.append((columns.start - margin, rows.start - margin, columns.stop + margin, rows.stop + margin))
        middle = ((x0 + x1) // 2, (y0 + y1) // 2)
        # The box's points as arrays, row by row: a loop over them took a walk half a second.
        xs = np.arange(x0 + margin, x1 - margin)
        ys = np.arange(y0 + margin, y1 - margin)
        free = np.ones((ys.size, xs.size), dtype=bool)
        for a, b, c, d in taken:
            free[np.ix_((b <= ys) & (ys < d), (a <= xs) & (xs < c))] = False
        if not free.any():
            raise AssertionError("every point of %r lies on one of the room's items" % (box,))
        distances = (xs[None, :] - middle[0]) ** 2 + (ys[:, None] - middle[1]) ** 2
        # The nearest free point, the first of them row by row where several are as near.
        row, column = np.unravel_index(np.argmin(np.where(free, distances, np.iinfo(np.int64).max)), free.shape)
        return int(xs[column]), int(ys[row])

    def centre(self, item):
        """The middle of the item's picture on the screen, where a click takes it."""
        rows, columns = self.box(item)
        return (columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2

    def composite(self, hidden=()):
        """The screen as the room's still pictures make it, every item but the hidden ones at its place."""
        screen = np.zeros((768, 1024, 3), dtype=np.float32)
        x0, y0 = self.at
        screen[y0:y0 + self.background.shape[0], x0:x0 + self.background.shape[1]] = self.background
        for item, (picture, _, _) in self.places.items():
            if item in hidden or item == "BACKGROUND" or not os.path.exists(os.path.join(self.images, picture + ".png")):
                continue
            rows, columns = self.box(item)
            screen[rows, columns] = over(screen[rows, columns], self.picture(item))
        return screen

    def expect_shown(self, failures, name, shot, hidden=(), bottom=None, covered=()):
        """The room on the screen matches its pictures (down to the row bottom when given: what
        lies below is covered, and so is a message standing higher, where it rose clear of the
        room's clues; and outside the covered screen boxes, (rows, columns) each)."""
        if bottom is not None:
            covered = list(covered) + message_covers(shot, self.program)
        rows = slice(self.at[1], bottom or self.at[1] + self.background.shape[0])
        columns = slice(self.at[0], self.at[0] + self.background.shape[1])
        share = share_beside(shot, self.composite(hidden), (rows, columns), covered)
        failures.check(share > 0.9, "%s: the room matches its pictures in %.1f%% of its pixels" % (name, 100 * share))


# The notepad's text column (GameDialogs.agui: PersonagesNotepads at 8, 268, its text at 34, 44,
# 116 wide) down to the paper's foot: a found task is struck across it in black.
NOTEPAD_COLUMN = (slice(268 + 44, 268 + 282), slice(8 + 34, 8 + 34 + 116))


# Maren's notepad on the panel's strip (GameDialogs.agui: PersonagesNotepads at 8, 268): the
# pad, its text column (the room's list title's top, the column's edges) and where its paper ends.
NOTEPAD_AT = (8, 268)
NOTEPAD_TEXT = (42, 312, 158)
NOTEPAD_PAPER_END = 548


@functools.lru_cache(maxsize=None)
def blank_notepad(program):
    """The panel's strip with Maren's notepad as their pictures make them, without a line.
    Read once per program folder and shared: the array is read-only."""
    folder = os.path.join(program, "GameData", "Images", "GamePanel")
    panel = load_rgba(os.path.join(folder, "game_panel.png"))[..., :3]
    notepad = load_rgba(os.path.join(folder, "Maren_notepad.png"))
    x, y = NOTEPAD_AT
    panel[y:y + notepad.shape[0], x:x + notepad.shape[1]] = over(
        panel[y:y + notepad.shape[0], x:x + notepad.shape[1]], notepad)
    panel.setflags(write=False)
    return panel


def ink_lines(ink):
    """(first row, last row) of each run of rows with ink, runs apart by a bare row or more."""
    rows = np.nonzero(ink.sum(axis=1) >= 2)[0]
    lines = []
    for row in rows:
        if lines and row <= lines[-1][1] + 1:
            lines[-1][1] = row
        else:
            lines.append([row, row])
    return [tuple(line) for line in lines]


def notepad_lines(shot, program):
    """The number of lines written in the notepad's text column, titles and tasks alike (a line
    struck through is still one)."""
    left, top, right = NOTEPAD_TEXT
    blank = blank_notepad(program)
    rows = slice(top - 4, NOTEPAD_PAPER_END)
    ink = np.any(np.abs(shot[rows, left:right].astype(np.float32) - blank[rows, left:right].astype(np.float32)) > 40,
                 axis=-1)
    return len(ink_lines(ink))


def notepad_written(shot, program):
    """(lines written, strokes through them) on the notepad: its titles and tasks, a long one
    taking two lines, each struck when the task is done."""
    return notepad_lines(shot, program), struck_lines(shot)


def notepad_changed(before, after):
    """The share of the notepad's text column that differs from one shot to the other (a title
    said anew, a line struck or come)."""
    changed = np.abs(before[NOTEPAD_COLUMN].astype(np.float32) - after[NOTEPAD_COLUMN].astype(np.float32))
    return float((changed.max(axis=-1) > 40).mean())


def struck_lines(shot):
    """The number of strokes across the notepad's text column: runs of rows dark nearly all
    the way across."""
    column = shot[NOTEPAD_COLUMN]
    dark = (column.max(axis=2) <= 0x30).mean(axis=1) >= 0.9
    return int(np.sum(dark[1:] & ~dark[:-1]) + dark[0])


def close_up(program, name):
    """A close-up's pictures: its view (room.ini's RoomSize) stands centred in the room view."""
    settings = open(os.path.join(program, "GameData", "_Locations", "CloseUps", name, "room.ini"),
                    encoding="utf-8-sig").read()
    width, height = (int(v) for v in re.search(r"^RoomSize=(\d+) (\d+)", settings, re.M).groups())
    return Room(program, "CloseUps", name, at=(ROOM_AT[0] + (845 - width) // 2, ROOM_AT[1] + (768 - height) // 2))


def pause(ms):
    """Script lines that let at least ms of game time pass, however slowly the game runs."""
    return [frames(ms)]


def settle(help_continue=HELP_CONTINUE, tips=("notepad", "use_hints")):
    """Once the intro runs: a click on the street's bare sky skips it, the personage's help page
    is closed by its Continue (at help_continue: best a point of it clear of the room's items)
    once it stands, then a click on the sky closes each of the tips that follow (the notepad's,
    then the hints'), once it has stood long enough to close on any click. A personage whose
    help page has been seen (help_continue None) and tips shown before in the profile have none
    of them."""
    steps = ["wait 20", click(SKY)]
    if help_continue:
        steps += [on_log(dialog_shown("PersonagesHelp")), "wait 3", click(help_continue)]
    for tip in tips:
        steps += [on_log(tip_closes(tip)), click(SKY)]
    return steps + [on_log(tip_hidden(tip)) for tip in tips[-1:]]


def rest_on_panel(number):
    """The mouse put to rest on the panel before keys are typed, at the places of ON_PANEL in
    turn, and a frame for the game to see it there."""
    return ["move %d %d" % ON_PANEL[number % len(ON_PANEL)], "wait 1"]


def tap(point, ms=1000):
    """Script lines: the pointer to the point, a click, then at least ms of game time."""
    return ["move %d %d" % point, "wait 5", click(point)] + pause(ms)


def solve_confirmed():
    """Script lines: the panel's Solve, then Yes once its question stands; then 1 s of game time."""
    return ["# Solve, Yes.", "move %d %d" % SOLVE, "wait 5", click(SOLVE), on_log(dialog_shown("SolveConfirm")),
            "wait 3"] + tap(SOLVE_YES)


GASLIGHT = "Gaslight"
GASLIGHT_INTRO = event_line("ShowIntro", "Intro", GASLIGHT)


def list_cases(home, cases):
    """The home's copy of the program (program_copy_listing's) lists these cases from now on, in
    a file of its own: the build's list is untouched."""
    listing = os.path.join(home.program, "GameData", "_Investigations", "_investigations.list")
    os.unlink(listing)
    with open(listing, "w") as f:
        f.write("\n".join(cases) + "\n")


def gaslight_start(program, home, player=PLAYER, typing="type", spelled=GASLIGHT):
    """Case 2's start for a scenario of its rooms: the home plays a copy of the program folder
    whose list names the case alone (splash screens off; spelled so); the script's first lines
    make a new profile (its name typed by the typing step), Play, and settle the intro, the help
    page, the tips and Maren's first words on the Row."""
    home.program = program_copy_listing(program, home, {("Other", "SplashScrEnabled"): "0"}, [spelled])
    row = Room(program, "Rooms", "GaslightRow")
    # Maren's first words close after half a minute of game time, whose end no walk should race:
    # they are closed at once, by a click where none of the Row's spots lies, so that it does
    # nothing should they have gone by themselves.
    words = row.clear_point(ROW_MESSAGE_BOX)
    return ["# A new profile, then Play: case 2 loads and its intro runs on the Row."] + \
        new_profile_then_play(home, event_line("ShowIntro", "Intro", spelled), player, typing) + \
        settle(row.clear_point(HELP_CONTINUE_BOX)) + \
        ["# Maren's first words on the Row closed.", "move %d %d" % words, "wait 5", click(words)] + pause(500)


def screenshot():
    """Script lines: the pointer off the room, then a screenshot."""
    return ["move %d %d" % REST, "wait 10", "screenshot"]


def played(home, failures, name, script, events):
    """Runs case 2 once on the script and checks the run: a clean exit, the case loaded, the
    given log lines in order, a clean stop, and no complaint (but a first start's missing
    profiles). Gives the run's log lines."""
    code, stderr, lines = run_game(home.program, home, name, script)
    expect_clean_run(failures, name, code, stderr, lines)
    expect_in_order(failures, name, lines, ["Load investigation: " + GASLIGHT] + list(events) +
                    ["ovk7 Engine stopped"])
    expect_no_complaints(failures, name, lines, allowed=(PROFILES_LOAD_FAILED,))
    return lines


def side_by_side(failures, *runs):
    """Runs the functions at once, each playing its own home (the game's instances are apart
    in their namespaces), and waits for all; a run that gives up is a failure."""
    def guarded(run):
        try:
            run()
        except BaseException as e:  # SystemExit included: run_game's way to give up
            failures.check(False, str(e))

    threads = [threading.Thread(target=guarded, args=(run,)) for run in runs]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()


def beside_a_fresh_home(failures, run, *runs_fresh):
    """Runs run() and each run_fresh(home) side by side, each of the latter in a fresh home of
    its own that goes afterwards."""
    homes = [Home() for _ in runs_fresh]
    try:
        side_by_side(failures, run, *[lambda r=r, h=h: r(h) for r, h in zip(runs_fresh, homes)])
    finally:
        for fresh in homes:
            shutil.rmtree(fresh.root, ignore_errors=True)


class Gates:
    """Steps of a script held back until the test opens them, for a walk whose next step
    depends on what the game has done: each held step waits (until) for its name in a file of
    the home that the test writes as it reads the game's log. Gates open in the order the
    script holds them."""

    def __init__(self, home):
        self.path = os.path.join(home.root, "gates.txt")
        self.log = home.log
        open(self.path, "w").close()
        self.names = []
        self.opened = 0

    def hold(self, name, after=None):
        """The script lines that wait for the gate; the names must be unique. The game's clock
        is held while it waits: however long the test takes to read the log and open the gate,
        no game time passes meanwhile (no platform moves, no timer runs), so what the game has
        done when the next step comes hangs on the script's frames alone. With after, a text
        of the log that the test awaits before it opens the gate, the game runs on (paced) until
        the log says it, and stands from then: for a step that takes game time to end. Should
        the log never say it, the game runs paced until the gate opens."""
        self.names.append(name)
        wait = 'until "%s" [%s]' % (self.path, name)
        if after is None:
            return ["held", wait, "unpaced"]
        return ["paced", 'holdat "%s" %s' % (self.log, after), wait, "unpaced"]

    def open(self, name=None):
        """Opens the gate and every one held before it (all of them without a name)."""
        last = len(self.names) if name is None else self.names.index(name) + 1
        if last <= self.opened:
            return
        with open(self.path, "a") as f:
            f.write("".join("[%s]\n" % gate for gate in self.names[self.opened:last]))
        self.opened = last


def following(run, follow):
    """Runs run() (a game's run) while follow(stopped) reads its log in a thread of its own;
    follow should return soon once stopped() is true. Gives run()'s result."""
    done = threading.Event()
    thread = threading.Thread(target=follow, args=(done.is_set,))
    thread.start()
    try:
        return run()
    finally:
        done.set()
        thread.join()
