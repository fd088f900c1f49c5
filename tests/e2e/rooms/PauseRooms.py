"""Case 2's location rooms with flying things and pauses, walked from the Row in one run.
The café (its chalk A-board): a click on each lamp catches the moth circling it, which is
picked; both caught, the café is searched (its notice's Ok) and the notepad's moths are struck.
Dr Morvek's garden (the cab stand): a bramble clicked twice while it fades starts one fade;
the other brambles cleared (a screenshot: the path bare, the case on it, the notepad asking
for it), the surgeon's case under them is picked and the garden is searched. The bookstore
(the barrow): the notepad names the bell and Wenna's books; the counter's bell starts the wait
for the bookseller, which ends 2.5 s of play later with his words, and its line is struck,
the books' not. The hall of records (its A-board), first entered: the clerk's murmur plays and
the wait ends when it has; the notepad names the three machines. Menu, Exit, Yes saves; Exit.
Every way back to the Row closes Maren's words there first: they stand over the Row's doors at
its foot."""
import os
import re

import numpy as np

from case_e2e import SEARCH_OK
from gamerun import click, event_line, leave_with_save, read_screenshot
from roomkit import (GASLIGHT_INTRO, MESSAGE, MESSAGE_TOP, Room, gaslight_start, notepad_written, pause, played,
                     screenshot, tap)

CAFE, GARDEN, BOOKSTORE, HALL = "Cafe", "MorvekGarden", "Bookstore", "RecordsHall"
MOTHS_CAUGHT = event_line("SearchFinish", "MothsCaught", CAFE)
CASE_FOUND = event_line("SearchFinish", "CaseFound", GARDEN)
BELL_RUNG = event_line("EventForItem", "BellRung", BOOKSTORE)
BOOKSELLER_CAME = event_line("ShowMessage", "BooksellerCame", BOOKSTORE)
CLERK_MURMURS = event_line("EventForItem", "ClerkMurmurs", HALL)
CLERK_SPEAKS = event_line("ShowMessage", "ClerkSpeaks", HALL)
# The length of the clerk's murmur (data/scores/murmur.score), less a frame's slack.
MURMUR_S = 1.8
# The bookstore's 2.5 s of play, less the slack of the log's stamps: each pause line is
# stamped a little after its frame's time was taken.
BOOKSTORE_PAUSE_S = 2.45


def caught(room, item):
    return "%s::OnMouseClick(). Room '%s': '%s' caught" % ("CActorsCafeWest" if room == CAFE else "CDrMorvek", room, item)


def fades(item):
    return "CDrMorvek::OnMouseClick(). Room '%s': bramble '%s' fades" % (GARDEN, item)


def pause_line(owner, room, what):
    return "%s::Update(). Room '%s': the pause %s" % (owner, room, what)


def until(home, line):
    return ['until "%s" %s' % (home.log, line)]


def enter(spot):
    """A door taken, then Maren's words on coming in closed: where they stand (the message
    window over the room's foot) a click closes them instead of taking what lies below."""
    return tap(spot, 2500) + [click(MESSAGE)] + pause(1500)


def opaque_point(room, item, covering):
    """A screen point on an opaque pixel of the item's picture, nearest its middle, that none
    of the covering items' boxes takes: a click there lands on the item by its alpha."""
    rows, columns = room.box(item)
    alpha = room.picture(item)[..., 3]
    taken = [room.box(other) for other in covering]
    middle = ((rows.start + rows.stop) / 2, (columns.start + columns.stop) / 2)
    best = None
    for y, x in zip(*np.nonzero(alpha >= 250)):
        sy, sx = rows.start + y, columns.start + x
        if any(r.start - 2 <= sy < r.stop + 2 and c.start - 2 <= sx < c.stop + 2 for r, c in taken):
            continue
        distance = (sy - middle[0]) ** 2 + (sx - middle[1]) ** 2
        if best is None or distance < best[0]:
            best = (distance, (int(sx), int(sy)))
    if best is None:
        raise AssertionError("%s has no opaque pixel clear of %r" % (item, covering))
    return best[1]


def log_seconds(home, line):
    """The time of the log's first line that starts with the text, in seconds since the engine
    started; None when there is none."""
    with open(home.log, "rb") as f:
        for raw in f.read().decode("cp1251").splitlines():
            stamp, _, text = raw.partition("\t")
            found = re.match(r"(\d+):(\d+):(\d+)\.(\d+)$", stamp)
            if found and text.startswith(line):
                h, m, s, ms = (int(v) for v in found.groups())
                return h * 3600 + m * 60 + s + ms / 1000.0
    return None


def expect_cleared(failures, garden, shot, brambles):
    """Where each bramble's picture was opaque (above the message window's place) the screen
    shows the garden without it."""
    bare = garden.composite(hidden=brambles)
    for name in brambles:
        rows, columns = garden.box(name)
        rows = slice(rows.start, min(rows.stop, MESSAGE_TOP))
        if rows.stop <= rows.start:
            continue
        opaque = garden.picture(name)[:rows.stop - rows.start, :, 3] > 128
        close = np.all(np.abs(shot[rows, columns] - bare[rows, columns]) <= 12, axis=-1)[opaque]
        failures.check(close.mean() > 0.9, "pauses: %s still shows in %.0f%% of its pixels" % (name, 100 - 100 * close.mean()))


def expect_notepads(failures, program, shots):
    """The notepads: the café's title over both moths, struck once caught; the garden's over
    the surgeon's case, open; the bookstore's over the bell and the books, the bell's struck
    once rung; the hall's over its three machines, open. (A task may take two lines.)"""
    (cafe, cafe_struck), (garden, garden_struck), (shop, shop_struck), (rung, rung_struck), (hall, hall_struck) = (
        notepad_written(shot, program) for shot in shots)
    failures.check(cafe >= 3 and cafe_struck >= 2, "pauses: the café's notepad %d lines, %d struck, not its moths "
                   "struck" % (cafe, cafe_struck))
    failures.check(garden >= 2 and garden_struck == 0, "pauses: the garden's notepad %d lines, %d struck, not the "
                   "case open" % (garden, garden_struck))
    failures.check(shop >= 3 and shop_struck == 0 and rung == shop and 0 < rung_struck < shop - 1,
                   "pauses: the bookstore's notepad %d lines, %d struck, then %d, %d struck: not the bell struck once "
                   "rung and the books open" % (shop, shop_struck, rung, rung_struck))
    failures.check(hall >= 4 and hall_struck == 0, "pauses: the hall's notepad %d lines, %d struck, not its three "
                   "machines open" % (hall, hall_struck))


def searched(home, line):
    """The search's notice, once its event has run and it stands, closed by its Ok."""
    return until(home, line) + pause(1000) + tap(SEARCH_OK, 1000)


def play(program, home, failures):
    row = Room(program, "Rooms", "GaslightRow")
    cafe = Room(program, "Rooms", CAFE)
    garden = Room(program, "Rooms", GARDEN)
    bookstore = Room(program, "Rooms", BOOKSTORE)
    script = gaslight_start(program, home)

    script += ["# The café: a click on each lamp catches its moth, which is picked."] + enter(row.centre("CAFE_BOARD"))
    for number in (1, 2):
        script += tap(cafe.centre("LAMP%d" % number), 200) + until(home, caught(CAFE, "MOTH%d" % number)) + pause(2500)
    script += searched(home, MOTHS_CAUGHT) + screenshot() + enter(cafe.centre("CAFE_DOOR"))

    brambles = ["BRAMBLE%d" % n for n in range(1, 5)]
    points = {name: opaque_point(garden, name, brambles[i + 1:]) for i, name in enumerate(brambles)}
    script += ["# The garden: the first bramble clicked twice while it fades, then the others."]
    script += enter(row.centre("CAB_STAND"))
    script += ["move %d %d" % points["BRAMBLE1"], "wait 5", click(points["BRAMBLE1"])] + \
        until(home, fades("BRAMBLE1")) + ["wait 3", click(points["BRAMBLE1"]), "wait 3"]
    for name in brambles[1:]:
        script += tap(points[name], 200) + until(home, fades(name))
    # A bramble is gone a second after its click.
    script += pause(1500) + screenshot() + tap(garden.centre("INSTRUMENT_CASE"), 1000)
    script += searched(home, CASE_FOUND) + enter(garden.centre("GARDEN_GATE"))

    script += ["# The bookstore: the bell, and the wait for the bookseller."] + enter(row.centre("BOOK_BARROW"))
    script += screenshot() + tap(bookstore.centre("COUNTER_BELL"), 200) + until(home, BOOKSELLER_CAME) + pause(1000)
    script += [click(MESSAGE)] + pause(1000) + screenshot() + enter(bookstore.centre("SHOP_DOOR"))

    script += ["# The hall of records, first entered: the clerk's murmur waited out."]
    script += tap(row.centre("BOARD_RECORDS_HALL"), 200) + until(home, CLERK_SPEAKS) + pause(1000)
    script += [click(MESSAGE)] + pause(1000) + screenshot() + leave_with_save()

    lines = played(home, failures, "pauses", script, [
        GASLIGHT_INTRO, caught(CAFE, "MOTH1"), caught(CAFE, "MOTH2"), MOTHS_CAUGHT,
        fades("BRAMBLE1"), fades("BRAMBLE4"), "Screenshot saved", CASE_FOUND,
        BELL_RUNG, pause_line("CMarketBookstore", BOOKSTORE, "starts"), pause_line("CMarketBookstore", BOOKSTORE, "ends"),
        BOOKSELLER_CAME, CLERK_MURMURS, pause_line("CLibraryFrontDesk", HALL, "starts"),
        pause_line("CLibraryFrontDesk", HALL, "ends"), CLERK_SPEAKS])
    failures.check(lines.count(fades("BRAMBLE1")) == 1,
                   "pauses: the first bramble began %d fades" % lines.count(fades("BRAMBLE1")))
    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % n)) for n in range(5)]
    if shots[1] is not None:
        expect_cleared(failures, garden, shots[1], brambles)
    if all(shot is not None for shot in shots):
        expect_notepads(failures, program, shots)
    for owner, room, least in (("CMarketBookstore", BOOKSTORE, BOOKSTORE_PAUSE_S), ("CLibraryFrontDesk", HALL, MURMUR_S)):
        start = log_seconds(home, pause_line(owner, room, "starts"))
        end = log_seconds(home, pause_line(owner, room, "ends"))
        if failures.check(start is not None and end is not None, "pauses: %s's pause lines" % room):
            # Play time never runs ahead of the clock: the wait took at least its length.
            failures.check(end - start >= least, "pauses: %s's pause lasted %.2f s" % (room, end - start))
