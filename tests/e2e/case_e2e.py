#!/usr/bin/python3
"""The demo case from end to end: the real Game executable on the demo data, headless, driven by
an input replay script (OVK_REPLAY) as a player would drive it, splash screens off.

Scenario "case" (CaseEndToEnd), a new user: a profile; Play loads the case behind the loading
screen and shows the office right of the game panel (score 0, case 1, hints 5); the cigar box
brightens under the mouse, a click opens it and shows the coin, the events of the case and the
office run in order, once each; Hints takes one hint; the panel's Menu opens the in-game menu:
Options and Cancel, Help and a click, Exit and No, Exit and Yes: the main menu, the game saved.
Play continues the case still loaded in the same run; Menu, Exit, Yes; Exit ends the program.

Scenario "continue" (CaseContinueEndToEnd), a new user: Play, the box opened, Menu, Exit, Yes;
Exit. A second start's Play continues from the save: the same screen, no event again; Menu,
Exit, Yes; Exit. The save then gets a damaged record under the case: a third start's Play
starts the case afresh (its intro again, the box closed, score 0) and keeps the damaged save
beside; Menu, Exit, Yes; Exit.

Checked: exit codes, the log's lines in order and its lack of complaints, the screenshots
against the data's own pictures, and the saves (decoded here: the records in their order, the
driver's record, the rooms' records, the coin's visible byte, the events' done bytes, the
panel's hints and score, the lamp in Maren's inventory).

Usage: case_e2e.py PROGRAM_DIR [case|continue] [--keep]
       (--keep leaves the temporary home for a look)
"""
import os
import re
import struct
import sys

import numpy as np
from PIL import Image

from gamerun import (EXIT_YES, GAME_SIZE, HELP_CONTINUE, MENU, MENU_EXIT, MENU_READY, PLAY, PLAYER,
                     PROFILES_LOAD_FAILED, checksum, click, event_line, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, load_rgba, main_of, new_profile_then_play, over,
                     program_copy, read_records, read_screenshot, run_game, save_path, share_matching,
                     unscramble)

CASE = "Nightingale"
SAVE_VERSION = 241
LOADING = "Load investigation: " + CASE



INTRO = event_line("ShowIntro", "Intro", CASE)
BOX_OPENED = event_line("AddScore", "BoxOpened", "Office")
COIN_SEEN = event_line("AddScore", "CoinSeen", "Office")
BOX_MISSED = event_line("AddScore", "BoxMissed", "Office")
COMIC = event_line("EventForComics", "Opening", CASE)
SEARCHED = event_line("SearchFinish", "OfficeSearched", "Office")
# The box's two events score 5 and 10; the key turned in the Desk's drawer 10 (Maren's files).
BOX_SCORE = 15
KEY_SCORE = 10

# Centres of what the script clicks in play, in game pixels (GameDialogs.agui, index.agui).
HINTS = (46, 681)
MENU_OPTIONS = (512, 374)
MENU_HELP = (512, 454)
OPTIONS_CANCEL = (602, 564)
EXIT_NO = (607, 442)
# The comic's Skip and the search's Ok (GameDialogs.agui).
COMIC_SKIP = (925, 46)
SEARCH_OK = (512, 442)
# The pick dialogs' Continue, and the panel's Back (GameDialogs.agui).
PICK_ITEM_CONTINUE = (512, 520)
BACK = (271, 734)
# The second slot of the panel's inventory, right of Maren's lamp.
INVENTORY_SECOND = (67, 590)
# On the Desk close-up (at 301, 159): the drawer's keyhole, and bare wood above it. A click
# on a room's bare top left cuts its message short, which would cover the panel's Back.
DRAWER = (600, 406)
DESK_BARE = (400, 200)
ROOM_TOP_LEFT = (190, 10)
# Between the panel's plates and the photo: nothing there answers the mouse.
REST = (100, 75)
HELP_CLICK = (900, 700)
# The main menu's backdrop only.
NOWHERE = (40, 700)
OPTIONS_PANEL = (slice(150, 618), slice(232, 792))

# The room view: right of the 179-pixel panel; close-ups centred in it.
OFFICE_AT = (179, 0)
DESK_AT = (301, 159)
# The panel's plates and the hints counter (GameDialogs.agui), and the boxes their digits
# are read in (the font's glyphs are 18 pixels high).
LEVEL_PLATE = (slice(16, 36), slice(22, 157))
SCORE_PLATE = (slice(38, 58), slice(22, 157))
HINTS_COUNTER = (slice(660, 680), slice(58, 78))
LEVEL_DIGITS = (slice(12, 40), slice(22, 157))
SCORE_DIGITS = (slice(34, 62), slice(22, 157))
HINTS_DIGITS = (slice(654, 688), slice(52, 86))


def expect_panel(failures, name, shot, digits, hints, score_zero=True):
    """The panel writes case 1 and score 0 (unless the case has scored) in ink on its plates,
    the hints in brass."""
    for what, box, lighter, expected in (("case", LEVEL_DIGITS, False, "1"), ("score", SCORE_DIGITS, False, "0"),
                                         ("hints", HINTS_DIGITS, True, str(hints))):
        if what == "score" and not score_zero:
            continue
        found = digits.read(shot, box, lighter)
        failures.check(found == expected, "%s: the panel's %s reads %r, not %r" % (name, what, found, expected))
INGAME_MENU_AT = (332, 154)
# The office's group whose places are dealt anew at every start of the case.
DESK_CLUTTER = ("PIPE", "RIBBON", "PAPERWEIGHT")


class Office:
    """The office's pictures where its layout places them, in screen pixels."""

    def __init__(self, program):
        data = os.path.join(program, "GameData")
        self.images = os.path.join(data, "_Locations", "Rooms", "Office", "Images")
        layouts = os.path.join(data, "Language", "English", "_Locations", "Rooms", "Office", "layouts.list")
        self.places = {}
        for line in open(layouts, encoding="utf-8-sig"):
            found = re.match(r"\s*(\w+)\s*\{X=(-?\d+), Y=(-?\d+)\}", line)
            if found:
                self.places[found.group(1).upper()] = (int(found.group(2)) + OFFICE_AT[0],
                                                      int(found.group(3)) + OFFICE_AT[1])
        # Objects the layout does not place (the clock, an animation) stand where objects.ini
        # puts them; a hidden object may be one of them.
        section = None
        placed = {}
        for line in open(os.path.join(os.path.dirname(layouts), "objects.ini"), encoding="utf-8-sig"):
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1].upper()
            elif section and "=" in line and line.split("=")[0].strip() in ("X", "Y"):
                key, value = (part.strip() for part in line.split("=", 1))
                placed.setdefault(section, {})[key] = int(value)
        for name, at in placed.items():
            if "X" in at and "Y" in at and name not in self.places:
                self.places[name] = (at["X"] + OFFICE_AT[0], at["Y"] + OFFICE_AT[1])
        self.background = np.asarray(Image.open(os.path.join(self.images, "BACKGROUND.jpg")).convert("RGB"),
                                     dtype=np.float32)
        self.pictures = {}
        # A frame animation's picture holds its frames side by side: its first frame stands for it.
        self.first_frames = {}
        section = None
        for line in open(os.path.join(data, "_Locations", "Rooms", "Office", "animations.ini"), encoding="utf-8-sig"):
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1].upper()
            elif section and line.startswith("RectFirstSprite="):
                self.first_frames[section] = [int(value) for value in line.split("=", 1)[1].split()]

    def picture(self, name):
        if name not in self.pictures:
            picture = load_rgba(os.path.join(self.images, name + ".png"))
            if name in self.first_frames:
                x, y, w, h = self.first_frames[name]
                picture = picture[y:y + h, x:x + w]
            self.pictures[name] = picture
        return self.pictures[name]

    def box(self, name):
        """(rows, columns) of the picture on the screen."""
        x, y = self.places[name]
        h, w = self.picture(name).shape[:2]
        return slice(y, y + h), slice(x, x + w)

    def centre(self, name):
        rows, columns = self.box(name)
        return (columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2

    def dealt_places(self, shot, group):
        """Where each item of a shuffled group lies in the shot: item -> the item whose place of
        the layout it took (the best match of its picture among the group's places)."""
        found = {}
        for item in group:
            picture = self.picture(item)
            h, w = picture.shape[:2]
            best = None
            for place in group:
                x, y = self.places[place]
                area = (slice(y, y + h), slice(x, x + w))
                if area[0].stop > GAME_SIZE[1] or area[1].stop > GAME_SIZE[0]:
                    continue
                bx, by = x - OFFICE_AT[0], y - OFFICE_AT[1]
                expected = over(self.background[by:by + h, bx:bx + w], picture)
                # Only the picture's own pixels tell where it lies.
                opaque = picture[..., 3] > 128
                share = float(np.all(np.abs(shot[area] - expected) <= 12, axis=-1)[opaque].mean())
                if best is None or share > best[0]:
                    best = (share, place)
            found[item] = best[1]
        return found

    def empty_spot(self):
        """A point of the room's upper half that no picture of its layout covers: a click
        there reaches the bare room (it closes a tip and cuts the message short)."""
        for y in range(40, 380, 20):
            for x in range(OFFICE_AT[0] + 20, OFFICE_AT[0] + 825, 20):
                if not any(self.box(name)[0].start - 4 <= y < self.box(name)[0].stop + 4
                           and self.box(name)[1].start - 4 <= x < self.box(name)[1].stop + 4
                           for name in self.places if name != "BACKGROUND"
                           and os.path.exists(os.path.join(self.images, name + ".png"))):
                    return x, y
        raise SystemExit("the office has no bare spot")

    def composite(self, hidden):
        """The room as its still pictures make it, every picture but the hidden ones at its place
        (animations and texts aside)."""
        screen = np.zeros((GAME_SIZE[1], GAME_SIZE[0], 3), dtype=np.float32)
        x0, y0 = OFFICE_AT
        screen[y0:y0 + self.background.shape[0], x0:x0 + self.background.shape[1]] = self.background
        for name in self.places:
            if name in hidden or name == "BACKGROUND" or not os.path.exists(os.path.join(self.images, name + ".png")):
                continue
            if name in ("CLOCK", "RECORD"):
                continue  # frame strips: the frame shown depends on the time
            rows, columns = self.box(name)
            picture = self.picture(name)
            screen[rows, columns] = over(screen[rows, columns], picture[:, :, :])
        return screen


class Digits:
    """Reads the digit a bitmap font wrote into a box of a screenshot: each digit's glyph
    (its alpha in the font's sheet) correlated with the box's lightness at every offset; the
    digit that matches best, when it matches well and clearly better than the next."""

    def __init__(self, program, font):
        fonts = os.path.join(program, "GameData", "Language", "English", "Fonts")
        sheet = np.asarray(Image.open(os.path.join(fonts, font + ".png")).convert("RGBA"), dtype=np.float32)
        self.glyphs = {}
        for line in open(os.path.join(fonts, font + ".ini"), encoding="utf-8-sig"):
            code, _, rect = line.strip().partition("=")
            if code in ["%X" % ord(digit) for digit in "0123456789"]:
                x, y, w, h = [int(value) for value in rect.split()[:4]]
                alpha = sheet[y:y + h, x:x + w, 3]
                self.glyphs[chr(int(code, 16))] = alpha - alpha.mean()

    def read(self, shot, box, ink_lighter):
        lightness = shot[box].mean(axis=2)
        scores = {}
        for digit, glyph in self.glyphs.items():
            windows = np.lib.stride_tricks.sliding_window_view(lightness, glyph.shape)
            centred = windows - windows.mean(axis=(2, 3), keepdims=True)
            products = (centred * glyph).sum(axis=(2, 3))
            norms = np.sqrt((centred * centred).sum(axis=(2, 3)) * (glyph * glyph).sum())
            correlation = np.where(norms > 0, products / np.maximum(norms, 1e-9), 0.0)
            scores[digit] = float((correlation if ink_lighter else -correlation).max())
        ranked = sorted(scores, key=scores.get, reverse=True)
        best, second = scores[ranked[0]], scores[ranked[1]]
        return ranked[0] if best > 0.7 and best - second > 0.1 else None


def brightness(shot, box):
    return float(shot[box].mean())


# ---------------------------------------------------------------------------------------------
# The scripts.

def first_start(home, office):
    box = office.centre("CIGAR_BOX")
    return new_player_plays(home, office) + [
        "move %d %d" % REST,
        "wait 5",
        "screenshot",
        "# The box under the mouse, then clicked: the coin shows and the events run.",
        "move %d %d" % box,
        "wait 5",
        "screenshot",
        click(box),
        'until "%s" %s' % (home.log, COIN_SEEN),
        "move %d %d" % REST,
        "wait 5",
        "screenshot",
        "# One hint; the menu with its options, help and exit.",
        click(HINTS),
        "wait 5",
        click(MENU),
        "wait 10",
        "move %d %d" % REST,
        "wait 3",
        "screenshot",
        click(MENU_OPTIONS),
        "wait 10",
        "screenshot",
        click(OPTIONS_CANCEL),
        "wait 10",
        click(MENU_HELP),
        "wait 10",
        "screenshot",
        click(HELP_CLICK),
        "wait 10",
        click(MENU_EXIT),
        "wait 10",
        click(EXIT_NO),
        "wait 10",
        click(MENU_EXIT),
        "wait 10",
        click(EXIT_YES),
        "wait 20",
        "move %d %d" % NOWHERE,
        "sleep 1500",  # the plaques' hover glow fades out
        "screenshot",
        "# Play again in the same run: the case is still loaded and continues from the save.",
        click(PLAY),
        "wait 20",
        "move %d %d" % REST,
        "wait 5",
        "screenshot",
    ] + leave_with_save()


def settle(home, office):
    """Once the intro runs: a click skips it, the opening comic is skipped, then the help
    page's Continue; then clicks on the bare room close the notepad's tip and the hints' tip
    that follow it (once each has stood long enough to close on any click) and cut the
    first-visit message short, so the room stands alone. Game time may run slower than the
    clock (each frame counts at most 0.04 s), hence the slack."""
    spot = office.empty_spot()
    return [
        click(spot),
        'until "%s" %s' % (home.log, COMIC),
        "wait 20",
        click(COMIC_SKIP),
        "sleep 2500",
        click(HELP_CONTINUE),
        "sleep 3500",
        click(spot),
        "sleep 3500",
        click(spot),
        "sleep 1000",
        click(spot),
        "sleep 2500",
    ]


def new_player_plays(home, office):
    """A new profile, then Play: the case loads, its intro event runs in the office, Maren's
    help page and the tips are closed."""
    return new_profile_then_play(home, INTRO) + ["wait 20"] + settle(home, office)


def click_then(point, ms):
    return ["move %d %d" % point, "wait 5", click(point), "sleep %d" % ms]


def opening_run(home, office):
    """A new profile, Play, the box opened and its coin seen; the key found and taken, the
    Desk opened, the key turned in its drawer; back, the evidence box shown from the filing
    cabinet (a screenshot), and back in the office (another); left with a save."""
    box = office.centre("CIGAR_BOX")
    return new_player_plays(home, office) + [
        "move %d %d" % box,
        "wait 5",
        click(box),
        'until "%s" %s' % (home.log, COIN_SEEN),
    ] + click_then(office.centre("KEY"), 4500) + click_then(PICK_ITEM_CONTINUE, 3000) \
      + click_then(office.centre("DESK_SPOT"), 3500) + click_then(INVENTORY_SECOND, 1000) \
      + click_then(DRAWER, 3500) + click_then(DESK_BARE, 2000) + click_then(BACK, 3000) \
      + click_then(office.empty_spot(), 2000) + click_then(office.centre("CABINET"), 3500) + [
        "move %d %d" % REST,
        "wait 5",
        "screenshot",
    ] + click_then(ROOM_TOP_LEFT, 1500) + click_then(BACK, 2500) + click_then(office.empty_spot(), 1500) + [
        "move %d %d" % REST,
        "wait 5",
        "screenshot",
    ] + leave_with_save()


def continued_run(home, loading_ms, wait_for=LOADING, settled=None, finds=()):
    """The profile is current: Play, a screenshot once the case is loaded (and, for a case
    started afresh, its help page and tips closed in the settled office); the points of
    finds clicked, each pick given time to end, and a screenshot; left with a save."""
    picks = []
    for point in finds:
        picks += ["move %d %d" % point, "wait 5", click(point), "sleep 2500"]
    if picks:
        # The office searched: its dialog waits for Ok.
        picks += ['until "%s" %s' % (home.log, SEARCHED), "wait 20"] + click_then(SEARCH_OK, 2000)
        picks += ["move %d %d" % REST, "wait 5", "screenshot"]
    return [
        'until "%s" %s' % (home.log, MENU_READY),
        "wait 20",
        click(PLAY),
        'until "%s" %s' % (home.log, wait_for),
        "sleep %d" % loading_ms,
    ] + (settle(home, settled) if settled else []) + [
        "move %d %d" % REST,
        "wait 5",
        "screenshot",
    ] + picks + leave_with_save()


# ---------------------------------------------------------------------------------------------
# The save.

class Payload:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, form):
        values = struct.unpack_from("<" + form, self.data, self.at)
        self.at += struct.calcsize("<" + form)
        return values if len(values) > 1 else values[0]

    def text(self):
        end = self.data.index(b"\0", self.at)
        value = self.data[self.at:end].decode("cp1251")
        self.at = end + 1
        return value

    def sound_state(self):
        if self.take("B"):
            self.take("4BiffB")
            self.text()


def room_record(payload):
    data = Payload(payload)
    flags = list(data.take("6B"))
    state = data.take("i")
    position = data.take("2f")
    return flags, state, position


def find_groups(data):
    """A list of find-task groups: (group name, [(item, kind, picked byte)])."""
    groups = []
    for _ in range(data.take("i")):
        name = data.text()
        data.take("hB")
        items = []
        for _ in range(data.take("i")):
            item = data.text()
            kind = data.take("i")
            picked = data.take("4B")[0]
            items.append((item, kind, picked))
        groups.append((name, items))
    return groups


def drawn_objects(payload, room):
    """Item -> picked byte of the hidden objects a personage's record lists for the room;
    {} for a record that is missing or does not read."""
    try:
        return read_drawn_objects(payload, room)
    except (ValueError, struct.error):
        return {}


def read_drawn_objects(payload, room):
    data = Payload(payload)
    data.text()
    data.text()
    for _ in range(data.take("i")):
        data.text()
        data.text()
    for _ in range(data.take("i")):
        data.text()
        data.text()
        data.take("ii")
        data.text()
        data.text()
        for _ in range(data.take("i")):
            data.text()
            data.text()
        data.text()
        data.text()
    for _ in range(data.take("i")):
        name = data.text()
        data.take("i")
        data.text()
        data.text()
        data.text()
        data.take("B")
        hidden = find_groups(data)
        find_groups(data)
        if name == room:
            return {item: picked for _, items in hidden for item, _, picked in items}
    return {}


def items_visible(payload):
    """Item name -> its visible byte, from an item manager's record."""
    data = Payload(payload)
    items = {}
    for _ in range(data.take("i")):
        name = data.text()
        flags = data.take("6B")
        data.take("if")
        data.take("9B")
        data.take("f")
        data.text()
        data.sound_state()
        data.take("B")
        items[name] = flags[1]
    return items


def events_done(payload):
    data = Payload(payload)
    count = data.take("i")
    return [data.take("B") for _ in range(count)]


def inventory_items(payload):
    """The item paths of an inventory's record."""
    data = Payload(payload)
    data.take("i")
    return [data.text() for _ in range(data.take("i"))]


def write_records(path, version, records):
    """A keyed-record file of the (key, payload) records, as the save system writes one."""
    data = struct.pack("<ii", version, len(records))
    for key, payload in records:
        data += key.encode("cp1251") + b"\0" + struct.pack("<i", len(payload)) + payload
    data += struct.pack("<I", checksum(data))
    with open(path, "wb") as f:
        f.write(unscramble(data))


def expect_driver_record(failures, name, payloads, case, score):
    """The driver's record: the case's name, its NUL, the score and hints it started with."""
    driver = payloads.get("<SpyMain>", b"")
    expected = case.encode() + b"\0" + struct.pack("<ii", score, 0)
    failures.check(driver == expected, "%s: the driver's record is %r, not %r" % (name, driver, expected))


def expect_save(failures, name, path, office_events=(1, 1, 0, 0), coin_shown=True, panel_hints=4, panel_score=0,
                letter_in_box=None):
    records = read_records(failures, path, SAVE_VERSION)
    keys = [key for key, _ in records]
    payloads = dict(records)
    for key in ("<SpyMain>", "<SpyGameInterface>", "RoomsManager : " + CASE, "RoomBase : Office",
                "RoomBase : Desk", "Investigation : " + CASE):
        if not failures.check(key in payloads, "%s: no record %r in %r" % (name, key, keys)):
            return
    failures.check(keys[0] == "<SpyMain>", "%s: the driver's record is not first: %r" % (name, keys))
    failures.check(keys[-1] == "Investigation : " + CASE, "%s: the investigation's record is not last" % name)
    failures.check(keys.index("<SpyGameInterface>") < keys.index("RoomsManager : " + CASE),
                   "%s: the panel is saved after the rooms: %r" % (name, keys))
    failures.check(keys.index("RoomBase : Office") < keys.index("RoomsManager : " + CASE),
                   "%s: a room follows its manager: %r" % (name, keys))
    expect_driver_record(failures, name, payloads, CASE, 0)
    # Left through the in-game menu: the case's own state is its menu state.
    state = struct.unpack_from("<i", payloads["Investigation : " + CASE], 0)[0]
    failures.check(state == 32, "%s: the case was saved in state %d" % (name, state))
    # The letter in the evidence box, or not.
    if letter_in_box is not None:
        letter = items_visible(payloads.get("SpyItemManager : Evidence", b"\0\0\0\0")).get("LETTER")
        failures.check(letter == (1 if letter_in_box else 0), "%s: the box's letter shown %r" % (name, letter))
    # Maren's lamp is hers from the start, and stays.
    lamp = inventory_items(payloads.get("Inventory : Maren", b"\0" * 8))
    failures.check(lamp == ["Office:FLASH"], "%s: Maren's inventory holds %r" % (name, lamp))
    flags, state, position = room_record(payloads["RoomBase : Office"])
    failures.check((flags, state, position) == ([1, 1, 0, 0, 1, 1], 9, OFFICE_AT),
                   "%s: Office flags %r, state %d, at %r" % (name, flags, state, position))
    flags, state, position = room_record(payloads["RoomBase : Desk"])
    failures.check((state, position) == (4, DESK_AT), "%s: Desk state %d, at %r" % (name, state, position))
    visible = items_visible(payloads.get("SpyItemManager : Office", b"\0\0\0\0"))
    failures.check((visible.get("COIN"), visible.get("CIGAR_BOX")) == ((1, 0) if coin_shown else (0, 1)),
                   "%s: the coin's visible byte %r, the box's %r" % (name, visible.get("COIN"),
                                                                    visible.get("CIGAR_BOX")))
    failures.check(events_done(payloads.get("CSpyEventsManager : Office", b"\0\0\0\0")) == list(office_events),
                   "%s: the office's events done %r" % (name, events_done(
                       payloads.get("CSpyEventsManager : Office", b"\0\0\0\0"))))
    # The case's intro and opening comic ran; none of its later events.
    done = events_done(payloads.get("CSpyEventsManager : " + CASE, b"\0\0\0\0"))
    failures.check(done[:2] == [1, 1] and not any(done[2:]), "%s: the case's events done %r" % (name, done))
    # The panel: pulse phase, hints, three switches and the new-card flag, score, shown,
    # BlockWidget hidden, ...
    _, hints, _, _, _, _, score, shown, unblocked = struct.unpack_from("<fi4BiBB", payloads["<SpyGameInterface>"], 0)
    failures.check((hints, score, shown, unblocked) == (panel_hints, panel_score, 1, 1),
                   "%s: the panel's record holds %d hints, score %d, shown %d, BlockWidget hidden %d" % (
                       name, hints, score, shown, unblocked))


# ---------------------------------------------------------------------------------------------

def expect_office(failures, name, shot, office, hidden):
    """The room against its pictures: all but the moving and written parts match."""
    expected = office.composite(hidden)
    rows, columns = slice(OFFICE_AT[1], OFFICE_AT[1] + 768), slice(OFFICE_AT[0], OFFICE_AT[0] + 845)
    share = share_matching(shot[rows, columns], expected[rows, columns], tolerance=12)
    failures.check(share > 0.9, "%s: the office matches its pictures in %.1f%% of its pixels" % (name, 100 * share))
    return share


def shots(home, first, count):
    return [os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i) for i in range(first, first + count)]


def check_first_start(failures, home, office, digits):
    paths = shots(home, 0, 8)
    room, lit, opened, menu, options, helped, main_menu, again = [read_screenshot(failures, path) for path in paths]
    # Score 0 until the box's events have scored.
    for name, shot, hints, zero in (("office", room, 5, True), ("coin", opened, 5, False),
                                    ("in-game menu", menu, 4, False), ("continued", again, 4, False)):
        if shot is not None:
            expect_panel(failures, name, shot, digits, hints, score_zero=zero)
    if room is not None:
        expect_office(failures, "office", room, office, {"CIGAR_BOX_OPEN", "COIN"})
        # The panel's strip as drawn, with something written on its plates.
        strip = np.asarray(Image.open(os.path.join(home.program, "GameData", "Images", "GamePanel", "game_panel.png"))
                           .convert("RGB"), dtype=np.float32)
        share = share_matching(room[600:650, 0:179], strip[600:650], tolerance=12)
        failures.check(share > 0.5, "office: the panel's strip matches in %.0f%% of its groove band" % (100 * share))
        for plate, box in (("case", LEVEL_PLATE), ("score", SCORE_PLATE)):
            share = share_matching(room[box], strip[box], tolerance=12)
            failures.check(share < 0.97, "office: nothing written on the panel's %s plate" % plate)
    box = office.box("CIGAR_BOX")
    if room is not None and lit is not None:
        failures.check(brightness(lit, box) > brightness(room, box) + 8,
                       "the box does not brighten under the mouse (%.1f, %.1f)" % (
                           brightness(room, box), brightness(lit, box)))
    if opened is not None:
        expect_office(failures, "coin", opened, office, {"CIGAR_BOX"})
        coin = office.box("COIN")
        expected = office.composite({"CIGAR_BOX"})
        share = share_matching(opened[coin], expected[coin], tolerance=12)
        failures.check(share > 0.9, "the coin shows in %.0f%% of its pixels" % (100 * share))
    if room is not None and opened is not None:
        failures.check(share_matching(opened[HINTS_COUNTER], room[HINTS_COUNTER]) > 0.98,
                       "the hints counter changed before Hints was clicked")
    if menu is not None and room is not None:
        x, y = INGAME_MENU_AT
        frame = load_rgba(os.path.join(home.program, "GameData", "Images", "ingame_menu.png"))
        band = (slice(y, y + 60), slice(x, x + frame.shape[1]))
        share = share_matching(menu[band], over(room[band], frame[0:60]), tolerance=40)
        failures.check(share > 0.5, "in-game menu: its frame matches in %.0f%% of its top band" % (100 * share))
        # Right of the menu, where nothing changed since the first shot but the veil.
        side = (slice(0, 768), slice(700, 1024))
        failures.check(brightness(menu, side) < 0.8 * brightness(room, side),
                       "in-game menu: the office behind it is not veiled (%.1f, %.1f)" % (
                           brightness(room, side), brightness(menu, side)))
    if options is not None and menu is not None:
        share = share_matching(options[OPTIONS_PANEL], menu[OPTIONS_PANEL], tolerance=12)
        failures.check(share < 0.5, "options: the options window does not cover the menu (%.0f%% alike)" % (100 * share))
    if helped is not None:
        picture = np.asarray(Image.open(os.path.join(home.program, "GameData", "Images", "Help_screen.jpg"))
                             .convert("RGB"), dtype=np.float32)
        share = share_matching(helped, picture, tolerance=12)
        failures.check(share > 0.95, "help: the picture matches in %.0f%% of its pixels" % (100 * share))
    if main_menu is not None:
        backdrop = np.asarray(Image.open(os.path.join(home.program, "GameData", "Images", "menu_backdrop.jpg"))
                              .convert("RGB"), dtype=np.float32)
        corner = (slice(0, 150), slice(0, 250))
        share = share_matching(main_menu[corner], backdrop[corner])
        failures.check(share > 0.95, "after Yes: the main menu's backdrop matches in %.0f%% of its corner" % (100 * share))
    if again is not None and opened is not None:
        expect_office(failures, "continued", again, office, {"CIGAR_BOX"})
        # The desk's shuffled things, the coin and the panel as the player left them.
        dealt = office.dealt_places(room, DESK_CLUTTER)
        failures.check(office.dealt_places(again, DESK_CLUTTER) == dealt,
                       "continued: the desk's things lie elsewhere: %r, first %r" % (
                           office.dealt_places(again, DESK_CLUTTER), dealt))
        coin = office.box("COIN")
        share = share_matching(again[coin], opened[coin], tolerance=12)
        failures.check(share > 0.95, "continued: the coin matches the first play in %.0f%%" % (100 * share))
        for plate, box in (("case", LEVEL_PLATE), ("score", SCORE_PLATE)):
            share = share_matching(again[box], opened[box], tolerance=12)
            failures.check(share > 0.98, "continued: the %s plate differs" % plate)
        failures.check(share_matching(again[HINTS_COUNTER], room[HINTS_COUNTER]) < 0.98,
                       "continued: the hints counter still shows 5")
    return again


def play_case(program, home, failures):
    home.program = program_copy(program, home, {("Other", "SplashScrEnabled"): "0"})
    office = Office(program)
    code, stderr, lines = run_game(home.program, home, "first", first_start(home, office))
    expect_clean_run(failures, "first start", code, stderr, lines)
    expect_in_order(failures, "first start", lines, [
        "ovk7 Engine v1.7 started",
        MENU_READY,
        'Created new profile "%s"' % PLAYER,
        LOADING,
        INTRO,
        "Screenshot saved",
        "Screenshot saved",
        BOX_OPENED,
        COIN_SEEN,
        "Screenshot saved",
        "ovk7 Engine stopped",
    ])
    for line in (LOADING, INTRO, BOX_OPENED, COIN_SEEN):
        failures.check(lines.count(line) == 1, "first start: %d lines %r" % (lines.count(line), line))
    failures.check(BOX_MISSED not in lines, "first start: the held-back event ran")
    expect_no_complaints(failures, "first start", lines, allowed=(PROFILES_LOAD_FAILED,))
    digits = Digits(program, "text_small")
    check_first_start(failures, home, office, digits)
    expect_save(failures, "after the first start", save_path(home), panel_score=BOX_SCORE)


def play_continued(program, home, failures):
    home.program = program_copy(program, home, {("Other", "SplashScrEnabled"): "0"})
    office = Office(program)
    digits = Digits(program, "text_small")
    save = save_path(home)

    code, stderr, lines = run_game(home.program, home, "opening", opening_run(home, office))
    expect_clean_run(failures, "opening", code, stderr, lines)
    expect_in_order(failures, "opening", lines, [MENU_READY, LOADING, INTRO, BOX_OPENED, COIN_SEEN,
                                                  "Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, "opening", lines, allowed=(PROFILES_LOAD_FAILED,))
    expect_save(failures, "after the opening", save, panel_hints=5, panel_score=BOX_SCORE + KEY_SCORE,
                letter_in_box=False)
    box_shot, opened = [read_screenshot(failures, path) for path in shots(home, 0, 2)]
    if box_shot is not None and opened is not None:
        room = (slice(OFFICE_AT[1], 768), slice(OFFICE_AT[0], 1024))
        share = share_matching(box_shot[room], opened[room], tolerance=12)
        failures.check(share < 0.5, "the evidence box does not show over the office (%.0f%% alike)" % (100 * share))
    # The office's hidden objects Maren drew, read from the save, and where each lies: the
    # desk's shuffled things where the opening's screenshot shows them.
    drawn = drawn_objects(dict(read_records(failures, save, SAVE_VERSION)).get("<Personage:Maren", b""), "Office")
    failures.check(len(drawn) == 3 and not any(drawn.values()),
                   "the opening: Maren's office list holds %r, not three objects to find" % drawn)
    dealt = office.dealt_places(opened, DESK_CLUTTER) if opened is not None else {}
    finds = []
    for item in sorted(drawn):
        place = dealt.get(item, item)
        x, y = office.places[place]
        h, w = office.picture(item).shape[:2]
        finds.append((x + w // 2, y + h // 2))

    code, stderr, lines = run_game(home.program, home, "continued", continued_run(home, 6000, finds=finds))
    expect_clean_run(failures, "continued", code, stderr, lines)
    expect_in_order(failures, "continued", lines, [
        "ovk7 Engine v1.7 started", MENU_READY, LOADING, "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(lines.count(LOADING) == 1, "continued: the case loaded %d times" % lines.count(LOADING))
    for line in (INTRO, BOX_OPENED, COIN_SEEN, BOX_MISSED):
        failures.check(line not in lines, "continued: an event ran again: %r" % line)
    expect_no_complaints(failures, "continued", lines)
    continued = read_screenshot(failures, shots(home, 2, 1)[0])
    if continued is not None:
        expect_office(failures, "continued", continued, office, {"CIGAR_BOX", "KEY"})
        expect_panel(failures, "continued", continued, digits, 5, score_zero=False)
        if opened is not None:
            share = share_matching(continued, opened, tolerance=12)
            failures.check(share > 0.9, "continued: the screen matches the opening's in %.0f%%" % (100 * share))
            failures.check(office.dealt_places(continued, DESK_CLUTTER) == office.dealt_places(opened, DESK_CLUTTER),
                           "continued: the desk's things lie elsewhere")
    found = read_screenshot(failures, shots(home, 3, 1)[0])
    if found is not None:
        expect_office(failures, "found", found, office, {"CIGAR_BOX", "KEY"} | set(drawn))
    records = dict(read_records(failures, save, SAVE_VERSION))
    picked = drawn_objects(records.get("<Personage:Maren", b""), "Office")
    failures.check(picked == {item: 1 for item in drawn}, "continued: Maren's office list after the finds: %r" % picked)
    visible = items_visible(records.get("SpyItemManager : Office", b"\0\0\0\0"))
    failures.check(all(visible.get(item) == 0 for item in drawn),
                   "continued: found objects still visible: %r" % {item: visible.get(item) for item in drawn})
    # The office searched, too.
    expect_save(failures, "after the continued start", save, office_events=(1, 1, 0, 1), panel_hints=5,
                panel_score=BOX_SCORE + KEY_SCORE, letter_in_box=False)

    # A record under the case damaged: the message dialog's, cut to one byte.
    records = read_records(failures, save, SAVE_VERSION)
    damaged = [(key, payload[:1] if key == "<DialogMessage>" else payload) for key, payload in records]
    failures.check(any(key == "<DialogMessage>" for key, _ in records), "no message record to damage")
    write_records(save, SAVE_VERSION, damaged)
    with open(save, "rb") as f:
        damaged_bytes = f.read()
    code, stderr, lines = run_game(home.program, home, "afresh", continued_run(home, 2000, wait_for=INTRO, settled=office))
    expect_clean_run(failures, "afresh", code, stderr, lines)
    damage_line = 'SaveLoadSystem: record "<DialogMessage>" of file'
    kept_line = "CSpyMain: unreadable save file"
    expect_in_order(failures, "afresh", lines, [MENU_READY, LOADING, damage_line, kept_line, INTRO,
                                                 "Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, "afresh", [line for line in lines
                                              if not line.startswith((damage_line, kept_line))])
    for line in (BOX_OPENED, COIN_SEEN, BOX_MISSED):
        failures.check(line not in lines, "afresh: an office event ran: %r" % line)
    kept = save + ".old"
    if failures.check(os.path.exists(kept), "afresh: the damaged save was not kept as " + kept):
        with open(kept, "rb") as f:
            failures.check(f.read() == damaged_bytes, "afresh: the kept save is not the damaged one")
    fresh = read_screenshot(failures, shots(home, 4, 1)[0])
    if fresh is not None:
        expect_office(failures, "afresh", fresh, office, {"CIGAR_BOX_OPEN", "COIN"})
        expect_panel(failures, "afresh", fresh, digits, 5)
    expect_save(failures, "after the fresh start", save, office_events=(0, 0, 0, 0), coin_shown=False, panel_hints=5,
                letter_in_box=False)


if __name__ == "__main__":
    sys.exit(main_of(__doc__, None, {"case": play_case, "continue": play_continued}))
