#!/usr/bin/python3
"""The demo case from end to end: the real Game executable on the demo data, headless, driven by
an input replay script (OVK_REPLAY) as a player would drive it, splash screens off.

Scenario "case" (CaseEndToEnd), a new user: a profile; Play loads the case behind the loading
screen and shows the office right of the game panel (score 0, case 1, hints 5); the cigar box
brightens under the mouse, a click opens it and shows the coin, the events of the case and the
office run in order, once each; Hints takes one hint; the panel's Menu opens the in-game menu:
Options and Cancel, Help and a click, Exit and No, Exit and Yes: the main menu, the game saved.
Play continues the case still loaded in the same run; Menu, Exit, Yes; Exit ends the program.
The hidden objects each personage drew and the desk's shuffled places are read from the save.
A second start's Play walks on: the office's objects, the key, the Desk's drawer, the letter into
the evidence box; back in the office the shining filing cabinet opens the box, the letter seen
in it and read; back in the office Brynn calls and joins with the lamp, the map opens; the
club as Brynn: the UV lamp's tip closed, her objects, the lamp on the rug, the trail, the
cufflink named, the talk; Menu, Exit, Yes. A third start's Play goes on in the club: the vanity's pawn ticket, its card, the
case file under Clues (its own case's tab alone) and its page, back to the club, where Brynn
says Vera's letter comes first and the arrest waits; by the map to the office, the letter read
in the evidence box, the map's notice that the office is done, the club: the arrest (Skip alone
in its first act), skipped (Yes); "Investigation complete", and case 2 loads: its intro on the
Row, skipped, the tips closed; the Row (the panel names case 2, the notepad its leads); Menu,
Exit, Yes. A fourth start's Play continues case 2 on the Row, its intro not again; its map;
Menu, Exit, Yes; Exit.

Scenario "continue" (CaseContinueEndToEnd), a new user, on a copy of the program folder whose
list names case 1 alone: Play, the box opened, the key turned in the Desk's drawer, the
evidence box shown; Menu, Exit, Yes; Exit. A second start's Play continues from the save: the
same screen, no event again; the office's objects found, the letter taken from the Desk into
the box; Menu, Exit, Yes; Exit. A third start's Play continues at the Desk, the letter in the
box, no event again. A fourth walks on from the Desk: Brynn's call, the club and its talk, as
above; a fifth wins the case, which is the last: "The end", the credits, the main menu, Exit.
A sixth start's Play begins the case afresh, its comic shown. The save then gets a damaged
record under the case: a seventh start's Play starts the case afresh (its intro again, the box
closed, score 0), keeps the damaged save beside and tells the player so once, in a notice
before the case starts (its Ok); Menu, Exit, Yes; Exit.

Checked: exit codes, the log's lines in order and its lack of complaints, each case's own music
track playing (its log line), no message appearing while a dialog of play or the case file is up,
left under one or coming back for a frame between two (the dialogs' and rooms' log lines), none
back in Maren's office once Brynn has read the letter, the greeting of the main menu after the
game's end, the screenshots against the data's own pictures (the office, the
panel's notepad, the framed Desk, the letter in the evidence box before the call, each case's
map with its own marks, the club, the card, the case file's tabs and page, Brynn's word before
the arrest, the cut-scene's buttons, the skip question, the captions, the Row, the credits, the
comic's page), and the saves (decoded here: the records in their order, the driver's record
with case 2 and the score carried, or "EndGame", the rooms' records, the visible bytes, the events' done bytes, the panel's hints and score, the
inventories, the personages' lists of hidden objects).

Usage: case_e2e.py PROGRAM_DIR [case|continue] [--keep]
       (--keep leaves the temporary home for a look)
"""
import os
import re
import shutil
import struct
import sys

import numpy as np
from PIL import Image

from gamerun import (EVENT_RUN, EXIT, EXIT_YES, GAME_SIZE, HELP_CONTINUE, MENU, MENU_EXIT, MENU_READY, PLAY, PLAYER, Home,
                     PROFILES_LOAD_FAILED, checksum, click, dialog_hidden, dialog_shown, event_line, expect_clean_run,
                     expect_in_order, expect_no_complaints, frames, leave_with_save, load_rgba, main_of,
                     new_profile_then_play, on_log, over, program_copy, program_copy_listing, read_records,
                     read_screenshot, room_shown, run_game, save_path, share_matching, tip_closes, tip_hidden,
                     unscramble)
from roomkit import (GASLIGHT, GASLIGHT_INTRO, MESSAGE_TOP, NOTEPAD_AT, NOTEPAD_PAPER_END, NOTEPAD_TEXT, Room,
                     blank_notepad, ink_lines, message_box)
from roomkit import settle as settle_row
from roomkit import SAVE_REFUSED_OK, notice_shown
from shell_e2e import MENU_PLAQUES, WELCOME_BACK, MenuPictures

CASE = "Nightingale"
SAVE_VERSION = 241
LOADING = "Load investigation: " + CASE
GASLIGHT_LOADING = "Load investigation: " + GASLIGHT



INTRO = event_line("ShowIntro", "Intro", CASE)
BOX_OPENED = event_line("AddScore", "BoxOpened", "Office")
COIN_SEEN = event_line("AddScore", "CoinSeen", "Office")
BOX_MISSED = event_line("AddScore", "BoxMissed", "Office")
COMIC = event_line("EventForComics", "Opening", CASE)
SEARCHED = event_line("SearchFinish", "OfficeSearched", "Office")
REMARK = event_line("EventForItem", "DrawerRemark", "Desk")
CALL = event_line("PersonagesPhoneDialog", "BrynnCall", CASE)
JOINS = event_line("ChangePersonages", "BrynnJoins", CASE)
OFFICE_DONE = event_line("LocationFinish", "OfficeDone", CASE)
# Each case's own track takes over from the menu's as it starts.
CASE_MUSIC = "CInvestigation: music 'case_nightingale' plays"
GASLIGHT_MUSIC = "CInvestigation: music 'case_gaslight' plays"
TRAIL = event_line("ShowMessage", "TrailGlows", "CrimeScene")
# Back in the club with Felix given away, Brynn says her letter comes first.
LETTER_FIRST = event_line("ShowMessage", "LetterFirst", CASE)
MONOGRAM = event_line("NpcItemIdent", "Monogram", "CrimeScene")
TALK = event_line("PersonagesDialog", "ClubTalk", "CrimeScene")
ARREST = event_line("PlayFlash", "Arrest", CASE)
WON = event_line("InvestigationWin", "Won", CASE)
CLOSED = event_line("InvestigationClose", "", CASE)
# The win's caption has grown and holds until the sting's end.
CAPTION_WHOLE = "CInvestigationCompleteEffect: the caption stands at its full size"
# The box's two events score 5 and 10; the key turned in the Desk's drawer 10 (Maren's files).
BOX_SCORE = 15
KEY_SCORE = 10
# Maren's remark at the open drawer 10, the letter picked 25 (the Desk's events and her files).
LETTER_SCORE = 35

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
PICK_ITEM_CONTINUE = (512, 492)
BACK = (271, 734)
# The first and second slots of the panel's inventory: the lamp, and what joins it.
INVENTORY_FIRST = (26, 590)
INVENTORY_SECOND = (67, 590)
# Continue of the item's event (Maren's remark), of a piece of evidence's pick, of the phone
# call, of a conversation, of an identified item and of a card; the panel's Clues
# (GameDialogs.agui).
EVENT_CONTINUE = (607, 488)
EVIDENCE_CONTINUE = (512, 480)
PHONE_CONTINUE = (652, 494)
TALK_CONTINUE = (512, 494)
IDENT_CONTINUE = (512, 498)
CARD_CONTINUE = (512, 618)
CLUES = (46, 737)
MAP = (130, 681)
# The cut-scene's Skip and Done (GameDialogs.agui's "skip" and "finish"), their top left.
FLASH_SKIP = (850, 712)
FLASH_FINISH = (24, 712)
# The shots win_run takes.
WIN_SHOTS = 8
LOCATION_OK = (512, 442)
# The cut-scene (a click on it asks whether to skip it) and the question's Yes; the Close of
# the tip the case file shows on its first opening; a point of the message window over the
# room's foot, away from Back (a click there closes the message).
SCENE = (512, 384)
SKIP_YES = (417, 442)
CARDS_TIP_CLOSE = (840, 452)
MESSAGE = (600, 690)
# The card dialog's picture, and the question's panel (GameDialogs.agui).
CARD_AREA = (312, 94)
QUESTION_AT = (282, 274)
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


def expect_panel(failures, name, shot, digits, hints, score_zero=True, case="1"):
    """The panel writes the case's number and score 0 (unless the case has scored) in ink on
    its plates, the hints in brass."""
    for what, box, lighter, expected in (("case", LEVEL_DIGITS, False, case), ("score", SCORE_DIGITS, False, "0"),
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
        "# One hint, its ring left to end (a game saved under it brings it back); the menu with its",
        "# options, help and exit.",
        click(HINTS),
        "wait 5",
    ] + pause(4500) + [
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
        frames(1500),  # the plaques' hover glow fades out
        "screenshot",
        "# Play again in the same run: the case is still loaded and continues from the save.",
        click(PLAY),
        "wait 20",
        "move %d %d" % REST,
        "wait 5",
        "screenshot",
    ] + leave_with_save()


def settle(home, office, comic_shot=False):
    """Once the intro runs: a click skips it, the opening comic is skipped, then the help
    page's Continue once it stands; then clicks on the bare room close the notepad's tip and
    the hints' tip that follows it (each once it has stood long enough to close on any click)
    and cut the first-visit message short, so the room stands alone. With comic_shot, a shot of
    the comic's first page before it is skipped."""
    spot = office.empty_spot()
    return [
        click(spot),
        'until "%s" %s' % (home.log, COMIC),
        "wait 20",
        *([frames(1500), "screenshot"] if comic_shot else []),
        click(COMIC_SKIP),
        on_log(dialog_shown("PersonagesHelp")),
        "wait 3",
        click(HELP_CONTINUE),
        on_log(tip_closes("notepad")),
        click(spot),
        on_log(tip_closes("use_hints")),
        click(spot),
        on_log(tip_hidden("use_hints")),
        click(spot),
        on_log(dialog_hidden("Message")),
    ]


def new_player_plays(home, office):
    """A new profile, then Play: the case loads, its intro event runs in the office, Maren's
    help page and the tips are closed."""
    return new_profile_then_play(home, INTRO) + ["wait 20"] + settle(home, office)


def click_then(point, ms):
    return ["move %d %d" % point, "wait 5", click(point), frames(ms)]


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


def continued_run(home, loading_ms, wait_for=LOADING, settled=None, finds=(), comic_shot=False, then=(),
                  notice=False):
    """The profile is current: Play (with notice, then the notice that the save was kept beside,
    before the case starts: a screenshot of it, and its Ok), a screenshot once the case is
    loaded, loading_ms after the saved room shows (or, for a case started afresh, after
    wait_for, and with its help page and tips closed in the settled office); the points of finds
    clicked, each pick given time to end, and a screenshot; the steps then; left with a save."""
    picks = []
    for point in finds:
        picks += ["move %d %d" % point, "wait 5", click(point), frames(2500)]
    if picks:
        # The office searched: its dialog waits for Ok.
        picks += ['until "%s" %s' % (home.log, SEARCHED), "wait 20"] + click_then(SEARCH_OK, 2000)
        picks += ["move %d %d" % REST, "wait 5", "screenshot"]
    told = [on_log(dialog_shown("SaveRefused")), "wait 10", "move %d %d" % REST, "wait 5", "screenshot",
            click(SAVE_REFUSED_OK), on_log(dialog_hidden("SaveRefused"))] if notice else []
    return [
        'until "%s" %s' % (home.log, MENU_READY),
        "wait 20",
        click(PLAY),
    ] + told + [
        'until "%s" %s' % (home.log, wait_for),
    ] + ([] if settled else ['until "%s" %s' % (home.log, room_shown())]) + [
        frames(loading_ms),
    ] + (settle(home, settled, comic_shot) if settled else []) + [
        "move %d %d" % REST,
        "wait 5",
        "screenshot",
    ] + picks + list(then) + leave_with_save()


def layout_centre(program, kind, room, item, at=OFFICE_AT):
    """Where a click finds a room's item: the opaque pixel of its picture nearest the picture's
    centre (a string of pearls is hollow), where the room's layout places it, the room's view
    standing at `at` (close-ups at DESK_AT)."""
    data = os.path.join(program, "GameData")
    layouts = os.path.join(data, "Language", "English", "_Locations", kind, room, "layouts.list")
    for line in open(layouts, encoding="utf-8-sig"):
        found = re.match(r"\s*([\w#]+)\s*\{X=(-?\d+), Y=(-?\d+)", line)
        if found and found.group(1).upper() == item:
            alpha = load_rgba(os.path.join(data, "_Locations", kind, room, "Images", item + ".png"))[..., 3]
            h, w = alpha.shape
            ys, xs = np.nonzero(alpha > 200)
            nearest = np.argmin((xs - w // 2) ** 2 + (ys - h // 2) ** 2)
            return at[0] + int(found.group(2)) + int(xs[nearest]), at[1] + int(found.group(3)) + int(ys[nearest])
    raise SystemExit("%s: no %s in %s" % (room, item, layouts))


def pause(ms):
    """Steps that let at least ms of game time pass."""
    return [frames(ms)]


def tap(point, ms):
    return ["move %d %d" % point, "wait 5", click(point)] + pause(ms)


def shot_at_rest():
    return ["move %d %d" % REST, "wait 5", "screenshot"]


def find_all(home, points, searched=None):
    """Clicks on each hidden object, each pick given time to end; the search's notice, when it
    comes, answered."""
    steps = []
    for point in points:
        steps += ["move %d %d" % point, "wait 5", click(point), ] + pause(2500)
    if searched:
        steps += ['until "%s" %s' % (home.log, searched), "wait 20"] + tap(SEARCH_OK, 2000)
    return steps


def continue_play(home):
    """The profile is current: Play continues the saved case, until its saved room shows."""
    return ['until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY), 'until "%s" %s' % (home.log, LOADING),
            'until "%s" %s' % (home.log, room_shown())] + pause(1000)


def letter_taken(home):
    """At the Desk with its drawer unlocked: the drawer opened on the letter, Maren's remark, the
    letter into the evidence box; her line about it cut short."""
    return tap(DRAWER, 500) + ['until "%s" %s' % (home.log, REMARK), "wait 20"] \
        + tap(EVENT_CONTINUE, 3000) + tap(EVIDENCE_CONTINUE, 2000)


def walk_run(home, office, program, office_finds, club_finds):
    """From the office as the first start left it: her line cut short, Maren's hidden objects
    found (where the save placed them) and the search's
    notice; the key taken and turned in the Desk's drawer; the letter into the box (the framed
    Desk shot); then club_walk."""
    return continue_play(home) + tap(office.empty_spot(), 1500) + find_all(home, office_finds, SEARCHED) \
        + tap(office.centre("KEY"), 4500) + tap(PICK_ITEM_CONTINUE, 3000) \
        + tap(office.centre("DESK_SPOT"), 3500) + tap(INVENTORY_SECOND, 1000) \
        + tap(DRAWER, 3500) + tap(DESK_BARE, 2000) + letter_taken(home) + shot_at_rest() \
        + club_walk(home, office, program, club_finds)


def letter_in_the_box(home, office, program):
    """At the Desk, the letter filed: Maren's line cut short, back in the office (her line cut
    short), the shining filing cabinet opens the evidence box: the letter in it (shot), read,
    her line clicked away; Back to the office."""
    exhibit = layout_centre(program, "InvDockets", "Evidence", "LETTER")
    return tap(DESK_BARE, 2000) + tap(BACK, 2500) + tap(office.empty_spot(), 1500) \
        + tap(office.centre("CABINET"), 3500) + shot_at_rest() + tap(exhibit, 1500) + tap(MESSAGE, 1500) + tap(BACK, 500)


def club_walk(home, office, program, club_finds):
    """At the Desk, the letter filed: the letter in the box; back in the office Brynn calls,
    joins with the lamp, and the map opens on her help page (the map shot); the club as Brynn,
    the UV lamp's tip closed (shot): her hidden objects, the lamp on the rug, the cufflink taken
    and named, the talk with Maren (shot); left with a save."""
    club = lambda item: layout_centre(program, "Rooms", "CrimeScene", item)
    return letter_in_the_box(home, office, program) + ['until "%s" %s' % (home.log, CALL), "wait 20"] \
        + tap(PHONE_CONTINUE, 1500) + tap(PHONE_CONTINUE, 1500) + tap(PHONE_CONTINUE, 500) \
        + ['until "%s" %s' % (home.log, JOINS), ] + pause(2500) + tap(HELP_CONTINUE, 1500) + shot_at_rest() \
        + tap(layout_centre(program, "Global", "GlobalMap", "PIN_CLUB"), 3500) + tap(REST, 1500) + shot_at_rest() \
        + find_all(home, club_finds) + tap(INVENTORY_FIRST, 1000) + tap(club("CARPET"), 500) \
        + ['until "%s" %s' % (home.log, TRAIL)] + pause(1500) + tap(club("CUFFLINK"), 2500) \
        + tap(EVIDENCE_CONTINUE, 500) + ['until "%s" %s' % (home.log, MONOGRAM), "wait 20"] \
        + tap(IDENT_CONTINUE, 500) + ['until "%s" %s' % (home.log, TALK), "wait 20"] \
        + tap(TALK_CONTINUE, 1500) + tap(TALK_CONTINUE, 1500) + shot_at_rest() + leave_with_save()


def win_run(home, program):
    """From the club as the walk left it (shot): the vanity's close-up, its pawn ticket taken as a
    card (shot), Continue; Clues opens the case file, its first tip closed (shot), its page
    opened by the tab (shot) and closed; Brynn's line clicked away, Back to the vanity and to the club,
    where Brynn says Vera's letter comes first and the arrest waits (shot); by the map to the
    office, the letter read in the evidence box, Back, the map: the office's notice, Ok; the
    club, where the arrest plays (shot); a click on it asks to skip (shot), Yes; the win's
    caption (shot)."""
    cards = lambda item: layout_centre(program, "Global", "InvCards", item)
    pin = lambda item: layout_centre(program, "Global", "GlobalMap", item)
    office = Office(program)
    return continue_play(home) + shot_at_rest() \
        + tap(layout_centre(program, "Rooms", "CrimeScene", "VANITY_SPOT"), 3000) \
        + tap(layout_centre(program, "CloseUps", "Vanity", "PAWN_TICKET", DESK_AT), 6000) + shot_at_rest() \
        + tap(CARD_CONTINUE, 1500) + tap(CLUES, 3000) + tap(CARDS_TIP_CLOSE, 1000) + shot_at_rest() \
        + tap(cards("NIGHTINGALE_TAB"), 2000) + shot_at_rest() + tap(cards("CLOSE"), 1500) \
        + tap(MESSAGE, 1500) + tap(BACK, 2000) + tap(BACK, 500) \
        + ['until "%s" %s' % (home.log, LETTER_FIRST)] + pause(3000) + shot_at_rest() \
        + tap(MAP, 2500) + tap(pin("PIN_OFFICE"), 3500) + tap(office.empty_spot(), 1500) \
        + tap(office.centre("CABINET"), 3500) + tap(layout_centre(program, "InvDockets", "Evidence", "LETTER"), 1500) \
        + tap(MESSAGE, 1500) + tap(BACK, 2500) + tap(MAP, 500) \
        + ['until "%s" %s' % (home.log, OFFICE_DONE), "wait 20"] + tap(LOCATION_OK, 2500) + tap(pin("PIN_CLUB"), 500) \
        + ['until "%s" %s' % (home.log, ARREST)] + ["wait 2"] + shot_at_rest() \
        + tap(SCENE, 1000) + shot_at_rest() + tap(SKIP_YES, 0) \
        + ['until "%s" %s' % (home.log, WON), 'until "%s" %s' % (home.log, CAPTION_WHOLE)] + pause(300) \
        + shot_at_rest()


def game_end_run(home, program):
    """win_run, the last case's: the credits (shot) clicked away, the main menu (shot); Exit."""
    return win_run(home, program) \
        + ['until "%s" %s' % (home.log, CLOSED)] + pause(3000) + ["move %d %d" % NOWHERE, "wait 5", "screenshot"] \
        + tap(NOWHERE, 2500) + ["move %d %d" % NOWHERE, frames(1500), "screenshot", click(EXIT),
                                frames(10000), "close"]


def next_case_run(home, program):
    """win_run, then case 2 loads and its intro runs on the Row: skipped, the hints' tip closed
    (Maren's help page and the notepad's tip were seen in case 1); the Row (shot); left with a
    save."""
    return win_run(home, program) + ['until "%s" %s' % (home.log, GASLIGHT_INTRO)] \
        + settle_row(help_continue=None, tips=("use_hints",)) \
        + shot_at_rest() + leave_with_save()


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
                letter_in_box=None, at_desk=False):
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
    # The room played in is active (9), the other stands (4): the office under the open Desk.
    flags, state, position = room_record(payloads["RoomBase : Office"])
    failures.check((flags, state, position) == ([1, 1, 0, 0, 1, 1], 4 if at_desk else 9, OFFICE_AT),
                   "%s: Office flags %r, state %d, at %r" % (name, flags, state, position))
    flags, state, position = room_record(payloads["RoomBase : Desk"])
    failures.check((state, position) == (9 if at_desk else 4, DESK_AT), "%s: Desk state %d, at %r" % (name, state, position))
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

def expect_office(failures, name, shot, office, hidden, bottom=768):
    """The room against its pictures (down to the row bottom, when what lies below is covered): all
    but the moving and written parts match."""
    expected = office.composite(hidden)
    rows, columns = slice(OFFICE_AT[1], bottom), slice(OFFICE_AT[0], OFFICE_AT[0] + 845)
    share = share_matching(shot[rows, columns], expected[rows, columns], tolerance=12)
    failures.check(share > 0.9, "%s: the office matches its pictures in %.1f%% of its pixels" % (name, 100 * share))
    return share


# The dialogs of play a message never stands with (GameDialogs.agui's windows), and the case
# file's room, which it makes way for too.
PLAY_DIALOGS = ("PickItem", "PickEvidence", "ItemIdent", "InvCard", "EventForItem", "SearchFinish", "LocFinish",
                "SolveConfirm", "PersonagesHelp", "PersDialog", "PhoneRing", "DialogYesNo", "FlashPlayer")
CASE_FILE = "InvCards"


def expect_message_clear_of_dialogs(failures, name, lines):
    """By the log's "Dialog 'X' shown" and "... hidden" lines, and the rooms shown: no message
    appears while a dialog of play or the case file is up, and a message standing when one comes
    up goes out of sight at once (its hiding the log's next line). Nor does a message come back
    between two dialogs of play when an event brings the second right after the first (nothing
    but events' lines between them), as the next frames do: it would be seen for a frame."""
    shown = re.compile(r"Dialog '(\w+)' (shown|hidden)$")
    room = re.compile(re.escape(room_shown()) + r"(\w+)' shown$")
    up = set()
    message = False
    # The dialog of play that went, while nothing but events ran since; the one that came up
    # over a message still standing.
    went, over = None, None
    for line, previous in zip(lines, [""] + lines):
        if over:
            failures.check(line == dialog_hidden("Message"), "%s: a message stood over %s" % (name, over))
            over = None
        found = shown.match(line)
        entered = room.match(line)
        if entered:
            opened = entered.group(1) == CASE_FILE
            if opened or CASE_FILE in up:
                window, change = CASE_FILE, "shown" if opened else "hidden"
            else:
                went = None
                continue
        elif found:
            window, change = found.groups()
        else:
            if not line.startswith(EVENT_RUN):
                went = None
            continue
        if window == "Message":
            message = change == "shown"
            failures.check(not (message and up), "%s: a message appears over %s" % (name, sorted(up)))
        elif window in PLAY_DIALOGS or window == CASE_FILE:
            if change == "shown":
                # The case file opens on the player's click alone.
                brought = window != CASE_FILE and previous.startswith(EVENT_RUN)
                failures.check(not (went and message and brought),
                               "%s: a message came back for a frame between %s and %s" % (name, went, window))
                up.add(window)
                went, over = None, window if message else None
            else:
                failures.check(not message, "%s: a message stood under %s until it went" % (name, window))
                up.discard(window)
                went = None if up else window
        else:
            went = None


def expect_office_quiet_after_letter(failures, name, lines):
    """Back in Maren's office from the evidence box where she read Vera's letter, Brynn does
    not hear the office's reminder of the box again: from the box to the map's notice the one
    message is her word on the letter. (The room's entry words would come as the office shows,
    just before its log line.)"""
    if not failures.check(OFFICE_DONE in lines, "%s: no line %r" % (name, OFFICE_DONE)):
        return
    done = lines.index(OFFICE_DONE)
    entries = [i for i in range(done) if lines[i] == room_shown("Office")]
    read = [i for i in range(done) if lines[i] == room_shown("Evidence")]
    if not failures.check(entries and read and read[-1] < entries[-1],
                          "%s: the office was not entered again from the evidence box" % name):
        return
    said = lines[read[-1]:done].count(dialog_shown("Message"))
    failures.check(said == 1, "%s: %d messages from the letter read in the box to the map" % (name, said))


def shots(home, first, count):
    return [os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i) for i in range(first, first + count)]


# The inventory's groove below the notepad (GameDialogs.agui).
INVENTORY_GROOVE_AT = (4, 566)


def expect_notepad(failures, name, shot, program, lines):
    """The current personage's notepad as its picture draws it on the panel's strip, written in
    its text column from the room title's place on, one line per text of the lists (so the
    given number of lines), all on its paper: nothing written on the strip or the inventory
    below it."""
    panel = blank_notepad(program).copy()
    groove = load_rgba(os.path.join(program, "GameData", "Images", "GamePanel", "inventory_groove.png"))
    (x, y), (h, w) = INVENTORY_GROOVE_AT, groove.shape[:2]
    panel[y:y + h, x:x + w] = over(panel[y:y + h, x:x + w], groove)
    left, top, right = NOTEPAD_TEXT
    margin = (slice(NOTEPAD_AT[1], NOTEPAD_PAPER_END), slice(NOTEPAD_AT[0], left - 4))
    share = share_matching(shot[margin], panel[margin], tolerance=12)
    failures.check(share > 0.9, "%s: the notepad's margin matches its picture in %.0f%%" % (name, 100 * share))
    ink = np.any(np.abs(shot[:, :179] - panel) > 40, axis=-1)
    written = ink_lines(ink[top - 4:NOTEPAD_PAPER_END, left:right])
    # The first line's ink starts a few rows below its box's top (the font's ascent).
    failures.check(len(written) == lines and bool(written) and written[0][0] <= 12,
                   "%s: the notepad holds %d lines from row %s, not %d from row %d" % (
                       name, len(written), written[0][0] + top - 4 if written else None, lines, top))
    columns = np.nonzero(ink[top - 4:NOTEPAD_PAPER_END, :179].any(axis=0))[0]
    failures.check(len(columns) > 0 and columns[0] >= left - 2 and columns[-1] < right + 12,
                   "%s: the notepad's writing spans columns %s" % (name, (columns[0], columns[-1]) if len(columns) else None))
    # Below the paper, down to the inventory's first slot and right of it, nothing is written.
    below = (slice(NOTEPAD_PAPER_END + 4, INVENTORY_GROOVE_AT[1] + 48), slice(50, 170))
    failures.check(not ink[below].any(), "%s: the notepad's lines run below its paper (%d pixels)" % (
        name, int(ink[below].sum())))


# The notepad's text column and its paper's rows (GameDialogs.agui: "text" at 34 of the notepad
# at 8, 268, 116 wide), where a found task's stroke runs across.
STRIKE_COLUMNS = slice(42, 158)
STRIKE_ROWS = slice(282, 550)


def strikes(shot):
    """The strokes through the notepad's lines: runs of rows dark from end to end of its text
    column (the ink of the words never fills a row)."""
    dark = np.all(shot[STRIKE_ROWS, STRIKE_COLUMNS] < 48, axis=-1).mean(axis=1) > 0.9
    return int(np.count_nonzero(dark[1:] & ~dark[:-1]) + dark[0])


def expect_strikes(failures, name, shot, least, most=None):
    """Between least and most (least when not given) of the notepad's lines are struck through."""
    found = strikes(shot)
    most = least if most is None else most
    failures.check(least <= found <= most, "%s: %d of the notepad's lines struck through, not %s" % (
        name, found, least if least == most else "%d to %d" % (least, most)))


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
        # The room's title, Maren's, her task of the case (the letter; the club's are Brynn's),
        # then the office's: the key, the desk and the three hidden objects she drew.
        expect_notepad(failures, "office", room, home.program, 8)
        expect_strikes(failures, "office", room, 0)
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


def object_places(payload):
    """Object name (in capitals, as its item's) -> its place on the screen, from an object
    manager's record: a count, then each object's name and its place (two floats) first."""
    places = {}
    for found in re.finditer(rb"(?<![\w#])([a-z_#][\w#]*)\0", payload):
        if found.end() + 8 <= len(payload):
            x, y = struct.unpack_from("<2f", payload, found.end())
            places.setdefault(found.group(1).decode().upper(), (int(round(x)), int(round(y))))
    return places


def office_find(office, dealt, item):
    """Where to click the office's hidden object: the centre of its picture at the place it was
    dealt (its own, unless shuffled)."""
    x, y = office.places[dealt.get(item, item)]
    h, w = office.picture(item).shape[:2]
    return x + w // 2, y + h // 2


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
        CASE_MUSIC,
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
    expect_message_clear_of_dialogs(failures, "first start", lines)
    digits = Digits(program, "text_small")
    check_first_start(failures, home, office, digits)
    expect_save(failures, "after the first start", save_path(home), panel_score=BOX_SCORE)

    # The hidden objects each personage drew, read from the save; the office's where the first
    # start's shot shows the desk's shuffled things.
    records = dict(read_records(failures, save_path(home), SAVE_VERSION))
    office_drawn = drawn_objects(records.get("<Personage:Maren", b""), "Office")
    club_drawn = drawn_objects(records.get("<Personage:Brynn", b""), "CrimeScene")
    failures.check(len(office_drawn) == 3 and len(club_drawn) == 4,
                   "the first start: Maren drew %r in the office, Brynn %r in the club" % (office_drawn, club_drawn))
    # The club's pool is shared: Maren's four are none of Brynn's.
    # The club is Brynn's alone: Maren draws nothing there.
    marens_club = drawn_objects(records.get("<Personage:Maren", b""), "CrimeScene")
    failures.check(not marens_club, "the first start: Maren's club list %r beside Brynn's %r" % (marens_club, club_drawn))
    placed = object_places(records.get("SpyObjManager : Office", b""))
    office_finds = []
    for item in sorted(office_drawn):
        x, y = placed.get(item, office.places[item])
        h, w = office.picture(item).shape[:2]
        office_finds.append((x + w // 2, y + h // 2))
    club_finds = [layout_centre(program, "Rooms", "CrimeScene", item) for item in sorted(club_drawn)]

    code, stderr, lines = run_game(home.program, home, "walk", walk_run(home, office, program, office_finds, club_finds))
    expect_clean_run(failures, "walk", code, stderr, lines)
    walk_events = [SEARCHED, REMARK, CALL, JOINS, TRAIL, MONOGRAM, TALK]
    # The letter is seen in the box (the walk's second shot) before Brynn calls.
    expect_in_order(failures, "walk", lines, [LOADING] + walk_events[:2] + ["Screenshot saved", "Screenshot saved"]
                    + walk_events[2:] + ["ovk7 Engine stopped"])
    failures.check(OFFICE_DONE not in lines, "walk: the office was done with before Brynn read the letter")
    for line in walk_events:
        failures.check(lines.count(line) == 1, "walk: %d lines %r" % (lines.count(line), line))
    expect_no_complaints(failures, "walk", lines)
    expect_message_clear_of_dialogs(failures, "walk", lines)
    check_walk(failures, home, program, club_drawn, 8)

    play_into_case_two(program, home, failures, digits, club_drawn, walk_events)
    check_loading_numbers(program, home, failures)


def play_into_case_two(program, home, failures, digits, club_drawn, walk_events):
    """From the club as the walk left it: the win leads on to case 2, which a later start
    continues."""
    walk_score = panel_record(records_of(failures, home))[1]

    # The win leads on to case 2: it loads, its intro runs on the Row; left by the menu.
    code, stderr, lines = run_game(home.program, home, "finish", next_case_run(home, program))
    expect_clean_run(failures, "finish", code, stderr, lines)
    expect_in_order(failures, "finish", lines, [LOADING, LETTER_FIRST, OFFICE_DONE, ARREST, WON, CLOSED,
                                                GASLIGHT_LOADING, GASLIGHT_MUSIC, GASLIGHT_INTRO, "Screenshot saved",
                                                "ovk7 Engine stopped"])
    expect_message_clear_of_dialogs(failures, "finish", lines)
    expect_office_quiet_after_letter(failures, "finish", lines)
    for line in walk_events:
        failures.check(line not in lines, "finish: an event ran again: %r" % line)
    expect_no_complaints(failures, "finish", lines)
    check_win(failures, home, program, club_drawn, 13, "Investigation_complete")
    row = Room(program, "Rooms", "GaslightRow")
    started = read_screenshot(failures, shots(home, 13 + WIN_SHOTS, 1)[0])
    if started is not None:
        # The lamp went to Maren as the case started; her words on the first visit cover the
        # street's foot. The panel names the second case.
        row.expect_shown(failures, "the Row", started, hidden={"FLASH"}, bottom=MESSAGE_TOP)
        expect_panel(failures, "the Row", started, digits, 5, score_zero=False, case="2")
        # Maren's notepad lists the case's ten leads under their title, none struck: eight
        # places, the Row's own shops and the places off the Row no lead names.
        expect_notepad(failures, "the Row", started, program, 11)
        expect_strikes(failures, "the Row", started, 0)
    expect_next_case_save(failures, "after the win", records_of(failures, home), walk_score)

    # Play continues case 2 from its save: no intro again, the Row as it was left; its map
    # (shot) with the case's own marks.
    code, stderr, lines = run_game(home.program, home, "case 2 continued", [
        'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY),
        'until "%s" %s' % (home.log, GASLIGHT_LOADING), 'until "%s" %s' % (home.log, room_shown())] + pause(1000)
        + shot_at_rest() + tap(MAP, 2500) + shot_at_rest() + leave_with_save())
    expect_clean_run(failures, "case 2 continued", code, stderr, lines)
    expect_in_order(failures, "case 2 continued", lines, [MENU_READY, GASLIGHT_LOADING, "Screenshot saved",
                                                          "ovk7 Engine stopped"])
    failures.check(not any(line.startswith(LOADING) for line in lines), "case 2 continued: case 1 was loaded")
    failures.check(GASLIGHT_INTRO not in lines, "case 2 continued: its intro ran again")
    expect_no_complaints(failures, "case 2 continued", lines)
    continued, mapped = [read_screenshot(failures, path) for path in shots(home, 14 + WIN_SHOTS, 2)]
    if continued is not None and started is not None:
        rows = slice(0, MESSAGE_TOP)
        share = share_matching(continued[rows], started[rows], tolerance=12)
        failures.check(share > 0.9, "case 2 continued: the screen matches the one left in %.0f%%" % (100 * share))
    if mapped is not None:
        expect_map(failures, "case 2's map", mapped, program, "MAP_GASLIGHT")
    expect_next_case_save(failures, "case 2 continued", records_of(failures, home), walk_score)


# The loading screen's case number (LoadingScreen.agui: "InvNumber" at 540, 446, 172 x 44, its
# text at the left, in kokila26).
LOADING_NUMBER = (slice(446, 490), slice(540, 620))
# Frames from the load's log line to its shot: the number has faded in (0.16 a frame at least)
# and the case is loading still (case 1 loads in some six frames, case 2 in some thirty).
CASE_ONE_SHOT_FRAMES = 2
CASE_TWO_SHOT_FRAMES = 4


def latest_shot(failures, home):
    """The last screenshot the home holds."""
    names = sorted(name for name in os.listdir(home.screenshots) if name.startswith("ScreenShot"))
    return read_screenshot(failures, os.path.join(home.screenshots, names[-1])) if names else None


def expect_loading_number(failures, name, shot, program, number):
    """The loading screen stands with the case's number written on it."""
    if shot is None:
        return
    back = np.asarray(Image.open(os.path.join(program, "GameData", "Images", "LoadingScreen", "loading_back.jpg"))
                      .convert("RGB"), dtype=np.float32)
    share = share_matching(shot[:400], back[:400], tolerance=16)
    failures.check(share > 0.5, "%s: the loading screen matches its picture in %.0f%%" % (name, 100 * share))
    found = Digits(program, "kokila26").read(shot, LOADING_NUMBER, False)
    failures.check(found == str(number), "%s: the loading screen's case number reads %r, not %d" % (name, found, number))


def check_loading_numbers(program, home, failures):
    """The number the loading screen shows: 2 while case 2 loads again from the save of the
    home given; 1 while case 1 loads on a new player's first start, the run's first load."""
    code, stderr, lines = run_game(home.program, home, "case 2 loads", [
        'until "%s" %s' % (home.log, MENU_READY), "wait 20", click(PLAY),
        'until "%s" %s' % (home.log, GASLIGHT_LOADING), "wait %d" % CASE_TWO_SHOT_FRAMES, "screenshot",
        'until "%s" %s' % (home.log, room_shown())] + pause(1000) + leave_with_save())
    expect_clean_run(failures, "case 2 loads", code, stderr, lines)
    expect_in_order(failures, "case 2 loads", lines, [GASLIGHT_LOADING, "Screenshot saved", "ovk7 Engine stopped"])
    expect_loading_number(failures, "case 2 loads", latest_shot(failures, home), program, 2)

    fresh = Home()
    try:
        fresh.program = program_copy(program, fresh, {("Other", "SplashScrEnabled"): "0"})
        code, stderr, lines = run_game(fresh.program, fresh, "first load", new_profile_then_play(fresh, LOADING) + [
            "wait %d" % CASE_ONE_SHOT_FRAMES, "screenshot", 'until "%s" %s' % (fresh.log, INTRO), "wait 20", "close"])
        # The window's close ends this run, in the intro.
        failures.check(code == 0 and "runtime error:" not in stderr and "Sanitizer" not in stderr,
                       "first load: exit code %d\n%s" % (code, stderr[-2000:]))
        expect_in_order(failures, "first load", lines, [LOADING, "Screenshot saved", INTRO, "ovk7 Engine stopped"])
        expect_loading_number(failures, "first load", latest_shot(failures, fresh), program, 1)
    finally:
        shutil.rmtree(fresh.root, ignore_errors=True)


def play_to_game_end(program, home, failures, office, digits, club_drawn, walk_events, first):
    """From the club as the walk left it: the win ends the game ("The end", the credits, the
    main menu); Play then begins the case afresh. Screenshots from the first on."""
    code, stderr, lines = run_game(home.program, home, "finish", game_end_run(home, program))
    expect_clean_run(failures, "finish", code, stderr, lines)
    expect_in_order(failures, "finish", lines, [LOADING, LETTER_FIRST, OFFICE_DONE, ARREST, WON, CLOSED,
                                                "ovk7 Engine stopped"])
    expect_message_clear_of_dialogs(failures, "finish", lines)
    expect_office_quiet_after_letter(failures, "finish", lines)
    for line in walk_events:
        failures.check(line not in lines, "finish: an event ran again: %r" % line)
    after_win = lines[lines.index(WON):] if WON in lines else []
    failures.check(not any(line.startswith("Load investigation: ") for line in after_win),
                   "finish: a case was loaded after the last one's win")
    expect_no_complaints(failures, "finish", lines)
    check_win(failures, home, program, club_drawn, first, "The_end")
    check_game_end(failures, home, program, first + WIN_SHOTS)

    # The game is over: Play begins the case afresh, from its menu-exit save on.
    code, stderr, lines = run_game(home.program, home, "again",
                                   continued_run(home, 2000, wait_for=INTRO, settled=office, comic_shot=True))
    expect_clean_run(failures, "again", code, stderr, lines)
    expect_in_order(failures, "again", lines, [MENU_READY, LOADING, INTRO, COMIC, "Screenshot saved", "Screenshot saved",
                                               "ovk7 Engine stopped"])
    expect_no_complaints(failures, "again", lines)
    comic, again = [read_screenshot(failures, path) for path in shots(home, first + WIN_SHOTS + 2, 2)]
    if comic is not None:
        page = np.asarray(Image.open(os.path.join(program, "GameData", "Language", "English", "Comics",
                                                  CASE + "_p1.jpg")).convert("RGB"), dtype=np.float32)
        share = share_matching(comic, page, tolerance=12)
        failures.check(share > 0.8, "the comic's first page matches its picture in %.0f%%" % (100 * share))
    if again is not None:
        # Maren's line on entering stands over the room's foot: no tip is left to close before it.
        expect_office(failures, "again", again, office, {"CIGAR_BOX_OPEN", "COIN"}, bottom=MESSAGE_TOP)
        expect_panel(failures, "again", again, digits, 5)
    expect_save(failures, "after the game's end", save_path(home), office_events=(0, 0, 0, 0), coin_shown=False,
                panel_hints=5, letter_in_box=False)


def records_of(failures, home):
    return dict(read_records(failures, save_path(home), SAVE_VERSION))


def panel_record(payloads):
    """(hints, score) of the panel's record."""
    _, hints, _, _, _, _, score = struct.unpack_from("<fi4Bi", payloads.get("<SpyGameInterface>", b"\0" * 17), 0)
    return hints, score


def expect_next_case_save(failures, name, payloads, walk_score):
    """Case 2 saved: the driver's record names it with the score and hints case 1 ended with,
    the panel carries that score on; case 1's records are gone; Maren holds the Row's lamp."""
    driver = payloads.get("<SpyMain>", b"")
    failures.check(driver.split(b"\0")[0] == GASLIGHT.encode(), "%s: the driver's record is %r" % (name, driver))
    if len(driver) == len(GASLIGHT) + 9:
        start_score, start_hints = struct.unpack_from("<ii", driver, len(GASLIGHT) + 1)
        hints, score = panel_record(payloads)
        failures.check(start_score > walk_score and score == start_score,
                       "%s: case 2 started with score %d (the walk had %d), the panel holds %d" % (
                           name, start_score, walk_score, score))
        failures.check(0 <= start_hints <= 5, "%s: case 2 started with %d hints" % (name, start_hints))
    failures.check("Investigation : " + GASLIGHT in payloads and "Investigation : " + CASE not in payloads,
                   "%s: the save's cases: %r" % (name, [key for key in payloads if key.startswith("Investigation")]))
    lamp = inventory_items(payloads.get("Inventory : Maren", b"\0" * 8))
    failures.check(lamp == ["GaslightRow:FLASH"], "%s: Maren's inventory holds %r" % (name, lamp))


def events_by_name(program, owner):
    """The names of an owner's events (the case's, or a room's), in the order of their done bytes
    in the save; an event without a name is named by its type."""
    folder = os.path.join(program, "GameData", "_Investigations", CASE)
    path = os.path.join(folder, "_events.ini") if owner == CASE else os.path.join(folder, owner, "_events.ini")
    names = []
    for line in open(path, encoding="utf-8-sig"):
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            names.append(line[1:-1])
        elif line.startswith("EventName=") and names:
            names[-1] = line.split("=", 1)[1].strip()
    return names


def done_events(payloads, program, owner):
    """The names of the owner's events the save marks done."""
    done = events_done(payloads.get("CSpyEventsManager : " + owner, b"\0\0\0\0"))
    return {name for name, flag in zip(events_by_name(program, owner), done) if flag}


def close_up_share(shot, program, room, hidden=()):
    """How much of a close-up standing at DESK_AT (above the message window) matches its
    pictures."""
    pictures = Room(program, "CloseUps", room).composite(hidden)
    rows = slice(DESK_AT[1], MESSAGE_TOP)
    columns = slice(DESK_AT[0], DESK_AT[0] + 600)
    return share_matching(shot[rows, columns], pictures[rows.start - DESK_AT[1]:rows.stop - DESK_AT[1],
                                                         OFFICE_AT[0]:OFFICE_AT[0] + 600], tolerance=12)


def check_walk(failures, home, program, club_drawn, first, desk_shot=True):
    """The walk's shots from the first on (the Desk's only when the walk began in the office),
    and its save."""
    found = [read_screenshot(failures, path) for path in shots(home, first, 5 if desk_shot else 4)]
    desk, box, mapped, club, talked = found if desk_shot else [None] + found
    if desk is not None:
        # The Desk framed over the dimmed office: its open drawer, the letter gone.
        share = close_up_share(desk, program, "Desk", {"LETTER", "DRAWER_LOCKED"})
        failures.check(share > 0.9, "the Desk matches its pictures in %.0f%%" % (100 * share))
        # The frame's picture is cut in nine: its top edge, five pixels high, stands above the view.
        frame = load_rgba(os.path.join(program, "GameData", "Images", "room_frame.png"))
        edge = desk[DESK_AT[1] - 5:DESK_AT[1], DESK_AT[0]:DESK_AT[0] + 600]
        share = share_matching(edge, np.tile(frame[0:5, 7:8, :3], (1, 600, 1)), tolerance=12)
        failures.check(share > 0.9, "the Desk's frame shows above it in %.0f%%" % (100 * share))
        # Maren's list: the letter she took is struck through, the cufflink and the ticket not.
        expect_strikes(failures, "the Desk", desk, 1)
    if box is not None:
        # The evidence box over the office, the letter in its compartment, before the call.
        evidence = Room(program, "InvDockets", "Evidence")
        evidence.expect_shown(failures, "the evidence box", box, hidden={"CUFFLINK"}, bottom=MESSAGE_TOP)
        rows, columns = evidence.box("LETTER")
        share = share_matching(box[rows, columns], evidence.composite(hidden={"CUFFLINK"})[rows, columns], tolerance=12)
        failures.check(share > 0.9, "the letter shows in the evidence box in %.0f%% of its pixels" % (100 * share))
    if mapped is not None:
        expect_map(failures, "case 1's map", mapped, program, "MAP_NIGHTINGALE")
    club_room = Room(program, "Rooms", "CrimeScene")
    if club is not None:
        club_room.expect_shown(failures, "the club", club, hidden={"TRAIL", "CUFFLINK"})
    if talked is not None:
        club_room.expect_shown(failures, "the club after the talk", talked, bottom=MESSAGE_TOP,
                               hidden={"TRAIL", "CUFFLINK"} | set(club_drawn))
        # Brynn's notepad: her four hidden objects and the cufflink struck through, each on its line.
        expect_strikes(failures, "the club after the talk", talked, len(club_drawn) + 1, len(club_drawn) + 2)

    records = dict(read_records(failures, save_path(home), SAVE_VERSION))
    expect_driver_record(failures, "after the walk", records, CASE, 0)
    state = struct.unpack_from("<i", records.get("Investigation : " + CASE, b"\0" * 4), 0)[0]
    failures.check(state == 32, "after the walk: the case was saved in state %d" % state)
    # The lamp went with Brynn; the letter and the cufflink are in the box.
    failures.check(inventory_items(records.get("Inventory : Maren", b"\0" * 8)) == [], "after the walk: Maren still holds %r"
                   % inventory_items(records.get("Inventory : Maren", b"\0" * 8)))
    failures.check(inventory_items(records.get("Inventory : Brynn", b"\0" * 8)) == ["Office:FLASH"],
                   "after the walk: Brynn holds %r" % inventory_items(records.get("Inventory : Brynn", b"\0" * 8)))
    box = items_visible(records.get("SpyItemManager : Evidence", b"\0\0\0\0"))
    failures.check((box.get("LETTER"), box.get("CUFFLINK")) == (1, 1), "after the walk: the box shows %r" % box)
    club_items = items_visible(records.get("SpyItemManager : CrimeScene", b"\0\0\0\0"))
    failures.check((club_items.get("TRAIL"), club_items.get("CUFFLINK")) == (1, 0),
                   "after the walk: the trail shown %r, the cufflink %r" % (club_items.get("TRAIL"), club_items.get("CUFFLINK")))
    found = drawn_objects(records.get("<Personage:Brynn", b""), "CrimeScene")
    failures.check(found == {item: 1 for item in club_drawn}, "after the walk: Brynn's club list %r" % found)
    failures.check(done_events(records, program, CASE) >= {"Intro", "Opening", "BrynnCall", "BrynnJoins"}
                   and not done_events(records, program, CASE) & {"OfficeDone", "Arrest", "Won"},
                   "after the walk: the case's events done %r" % done_events(records, program, CASE))
    failures.check(done_events(records, program, "CrimeScene") == set(events_by_name(program, "CrimeScene")),
                   "after the walk: the club's events done %r" % done_events(records, program, "CrimeScene"))


# The location map's pictures: clean, and with each case's pencil marks.
MAP_PICTURES = ("GLOBAL", "MAP_NIGHTINGALE", "MAP_GASLIGHT")


def expect_map(failures, name, shot, program, picture_name):
    """The location map shows the case's own picture of it right of the panel, the pins on it
    aside: its own pencil marks, and none of the other pictures' (where the pictures differ,
    the shot is the case's own)."""
    folder = os.path.join(program, "GameData", "_Locations", "Global", "GlobalMap", "Images")
    pictures = {picture: np.asarray(Image.open(os.path.join(folder, picture + ".jpg")).convert("RGB"), dtype=np.float32)
                for picture in MAP_PICTURES}
    expected = pictures[picture_name]
    view = shot[:, OFFICE_AT[0]:]
    share = share_matching(view, expected, tolerance=12)
    failures.check(share > 0.9, "%s matches %s in %.0f%%" % (name, picture_name, 100 * share))
    close = np.all(np.abs(view - expected) <= 12, axis=-1)
    for other in MAP_PICTURES:
        marks = np.any(np.abs(pictures[other] - expected) > 40, axis=-1)
        if other != picture_name and marks.any():
            share = float(close[marks].mean())
            failures.check(share > 0.6, "%s: where %s differs from %s the map matches the latter in %.0f%%" % (
                name, other, picture_name, 100 * share))


def check_win(failures, home, program, club_drawn, first, caption_name):
    """The shots of win_run from the first on, its caption the named picture."""
    club, card, shut, page, waiting, arrest, question, caption = [read_screenshot(failures, path)
                                                                  for path in shots(home, first, WIN_SHOTS)]
    club_room = Room(program, "Rooms", "CrimeScene")
    if club is not None:
        club_room.expect_shown(failures, "the club continued", club, bottom=MESSAGE_TOP,
                               hidden={"CUFFLINK"} | set(club_drawn))
    if shut is not None:
        # The case file names only the case being played: its own tab, not the next case's.
        file_room = Room(program, "Global", "InvCards")
        bare = file_room.composite(hidden=set(file_room.places))
        for tab, drawn in (("NIGHTINGALE_TAB", True), ("GASLIGHT_TAB", False)):
            rows, columns = file_room.box(tab)
            expected = over(bare[rows, columns], file_room.picture(tab)) if drawn else bare[rows, columns]
            share = share_matching(shut[rows, columns], expected, tolerance=12)
            failures.check(share > 0.9, "the case file shut: its %s %s in %.0f%%" % (
                tab, "shown" if drawn else "absent", 100 * share))
    if waiting is not None:
        # Back in the club, Felix given away: no arrest, and Brynn's word about her letter.
        club_room.expect_shown(failures, "the club before the letter", waiting, bottom=MESSAGE_TOP,
                               hidden={"CUFFLINK"} | set(club_drawn))
        failures.check(message_box(waiting, program) is not None, "the club before the letter: no message stands")
    if arrest is not None:
        # Its first act: Skip alone; Done comes with the last act.
        for button, (x, y), lit in (("Skip", FLASH_SKIP, True), ("Done", FLASH_FINISH, False)):
            value = brightness(arrest, (slice(y, y + 44), slice(x, x + 150)))
            failures.check((value > 20) == lit, "the arrest's first frames: %s %s (brightness %.1f)" % (
                button, "missing" if lit else "shown", value))
    cards = os.path.join(program, "GameData", "_Locations", "Global", "InvCards", "Images")
    if card is not None:
        picture = load_rgba(os.path.join(cards, "BigImages", "PAWN_TICKET.png"))
        area = card[CARD_AREA[1]:CARD_AREA[1] + 480, CARD_AREA[0]:CARD_AREA[0] + 400]
        share = share_matching(area, over(area, picture), tolerance=12)
        failures.check(share > 0.9, "the pawn ticket's card matches its picture in %.0f%%" % (100 * share))
    if page is not None:
        thumbnail = Room(program, "Global", "InvCards")
        rows, columns = thumbnail.box("ICO_PAWN_TICKET")
        share = share_matching(page[rows, columns], thumbnail.composite()[rows, columns], tolerance=12)
        failures.check(share > 0.9, "the case file's page shows the ticket's card in %.0f%%" % (100 * share))
    if arrest is not None and question is not None:
        frame = load_rgba(os.path.join(program, "GameData", "Images", "yesno_frame.png"))
        band = question[QUESTION_AT[1]:QUESTION_AT[1] + 20, QUESTION_AT[0]:QUESTION_AT[0] + 460]
        share = share_matching(band, over(band, frame[0:20, 0:460]), tolerance=40)
        failures.check(share > 0.5, "the skip question's frame matches in %.0f%% of its top band" % (100 * share))
    if caption is not None:
        picture = Image.open(os.path.join(program, "GameData", "Language", "English", "Images", caption_name + ".png"))
        size = (int(picture.width * 1.8), int(picture.height * 1.8))
        scaled = np.asarray(picture.convert("RGBA").resize(size, Image.BILINEAR), dtype=np.float32)
        x, y = (GAME_SIZE[0] - size[0]) // 2, (GAME_SIZE[1] - size[1]) // 2
        area = caption[y:y + size[1], x:x + size[0]]
        opaque = scaled[..., 3] > 200
        close = np.all(np.abs(area - over(np.zeros_like(area), scaled)) <= 40, axis=-1)
        failures.check(float(close[opaque].mean()) > 0.7, "%s matches its caption in %.0f%% of its ink" % (
            caption_name, 100 * float(close[opaque].mean())))


def check_game_end(failures, home, program, first):
    """The credits and the main menu after them (the shots from the first on), and the save of
    the game's end."""
    credits, menu = [read_screenshot(failures, path) for path in shots(home, first, 2)]
    pictures = MenuPictures(program)
    if credits is not None:
        for name in MENU_PLAQUES:
            share = pictures.plaque_share(credits, name)
            failures.check(share < 0.5, "credits: the %s plaque shows (%.0f%% of its border)" % (name, 100 * share))
    if menu is not None:
        share = share_matching(menu[0:150, 0:250], pictures.backdrop[0:150, 0:250])
        failures.check(share > 0.95, "after the credits: the main menu's backdrop matches in %.0f%%" % (100 * share))
        # The game is saved at its end: the player is welcomed back.
        pictures.expect_greeting(failures, "after the credits", menu, WELCOME_BACK)
    records = dict(read_records(failures, save_path(home), SAVE_VERSION))
    failures.check(records.get("<SpyMain>", b"").split(b"\0")[0] == b"EndGame",
                   "after the win: the driver's record is %r" % records.get("<SpyMain>"))


def last_case_copy(program, home):
    """A copy of the program folder whose list names case 1 alone, its win marked the game's end
    as the last case's is (in the build it leads on to case 2). The events file is a file of the
    copy's own, so the build's stays as it is."""
    folder = program_copy_listing(program, home, {("Other", "SplashScrEnabled"): "0"}, [CASE])
    events = os.path.join(folder, "GameData", "_Investigations", CASE, "_events.ini")
    with open(events, "rb") as f:
        text = f.read().decode("utf-8")
    ending, count = re.subn(r"(\[InvestigationWin\][^\[]*?IsEndGame=)0", r"\g<1>1", text)
    if count != 1:
        raise SystemExit("%s: no InvestigationWin with IsEndGame=0" % events)
    os.unlink(events)
    with open(events, "wb") as f:
        f.write(ending.encode("utf-8"))
    return folder


def play_continued(program, home, failures):
    # Case 1 is the last case here, so its win ends the game.
    home.program = last_case_copy(program, home)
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
    finds = [office_find(office, dealt, item) for item in sorted(drawn)]

    # After the finds, the Desk: its drawer, unlocked by the opening, gives up the letter for the box.
    letter = tap(office.centre("DESK_SPOT"), 3500) + letter_taken(home) + shot_at_rest()
    code, stderr, lines = run_game(home.program, home, "continued", continued_run(home, 1000, finds=finds, then=letter))
    expect_clean_run(failures, "continued", code, stderr, lines)
    expect_in_order(failures, "continued", lines, [
        "ovk7 Engine v1.7 started", MENU_READY, LOADING, "Screenshot saved", SEARCHED, "Screenshot saved", REMARK,
        "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(CALL not in lines, "continued: Brynn rang before Maren left the Desk")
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
    # The office searched, too; the letter filed, the game left at the Desk.
    expect_save(failures, "after the continued start", save, office_events=(1, 1, 0, 1), panel_hints=5,
                panel_score=BOX_SCORE + KEY_SCORE + LETTER_SCORE, letter_in_box=True, at_desk=True)
    desk = read_screenshot(failures, shots(home, 4, 1)[0])
    if desk is not None:
        share = close_up_share(desk, program, "Desk", {"LETTER", "DRAWER_LOCKED"})
        failures.check(share > 0.9, "continued: the Desk matches its pictures in %.0f%%" % (100 * share))

    # A start again: Play continues at the Desk, the letter in the box, no event again.
    code, stderr, lines = run_game(home.program, home, "kept", continued_run(home, 1000))
    expect_clean_run(failures, "kept", code, stderr, lines)
    expect_in_order(failures, "kept", lines, [MENU_READY, LOADING, "Screenshot saved", "ovk7 Engine stopped"])
    for line in (INTRO, BOX_OPENED, COIN_SEEN, SEARCHED, REMARK, CALL):
        failures.check(line not in lines, "kept: an event ran again: %r" % line)
    expect_no_complaints(failures, "kept", lines)
    kept_desk = read_screenshot(failures, shots(home, 5, 1)[0])
    if kept_desk is not None and desk is not None:
        rows, columns = slice(0, MESSAGE_TOP), slice(0, GAME_SIZE[0])
        share = share_matching(kept_desk[rows, columns], desk[rows, columns], tolerance=12)
        failures.check(share > 0.9, "kept: the screen matches the one left in %.0f%%" % (100 * share))
    expect_save(failures, "after the start again", save, office_events=(1, 1, 0, 1), panel_hints=5,
                panel_score=BOX_SCORE + KEY_SCORE + LETTER_SCORE, letter_in_box=True, at_desk=True)

    # On from the Desk: Brynn's call, the club, the talk; then the win, which ends the game.
    club_drawn = drawn_objects(dict(read_records(failures, save, SAVE_VERSION)).get("<Personage:Brynn", b""),
                               "CrimeScene")
    failures.check(len(club_drawn) == 4, "kept: Brynn's club list %r" % club_drawn)
    club_finds = [layout_centre(program, "Rooms", "CrimeScene", item) for item in sorted(club_drawn)]
    code, stderr, lines = run_game(home.program, home, "walk",
                                   continue_play(home) + club_walk(home, office, program, club_finds))
    expect_clean_run(failures, "walk", code, stderr, lines)
    walk_events = [CALL, JOINS, TRAIL, MONOGRAM, TALK]
    expect_in_order(failures, "walk", lines, [LOADING, "Screenshot saved"] + walk_events + ["ovk7 Engine stopped"])
    expect_no_complaints(failures, "walk", lines)
    expect_message_clear_of_dialogs(failures, "walk", lines)
    check_walk(failures, home, program, club_drawn, 6, desk_shot=False)
    win_first = 10
    play_to_game_end(program, home, failures, office, digits, club_drawn, walk_events, win_first)

    # A record under the case (as the fresh start left it) damaged: the message dialog's, cut
    # to one byte.
    records = read_records(failures, save, SAVE_VERSION)
    damaged = [(key, payload[:1] if key == "<DialogMessage>" else payload) for key, payload in records]
    failures.check(any(key == "<DialogMessage>" for key, _ in records), "no message record to damage")
    write_records(save, SAVE_VERSION, damaged)
    with open(save, "rb") as f:
        damaged_bytes = f.read()
    code, stderr, lines = run_game(home.program, home, "afresh",
                                   continued_run(home, 2000, wait_for=INTRO, settled=office, notice=True))
    expect_clean_run(failures, "afresh", code, stderr, lines)
    damage_line = 'SaveLoadSystem: record "<DialogMessage>" of file'
    kept_line = "CSpyMain: unreadable save file"
    # The player is told, before the case starts afresh, with the name of the file kept.
    expect_in_order(failures, "afresh", lines, [MENU_READY, LOADING, damage_line, kept_line,
                                                 dialog_shown("SaveRefused"), "Screenshot saved",
                                                 dialog_hidden("SaveRefused"), INTRO, "Screenshot saved",
                                                 "ovk7 Engine stopped"])
    failures.check(sum(line == dialog_shown("SaveRefused") for line in lines) == 1, "afresh: not told once")
    expect_no_complaints(failures, "afresh", [line for line in lines
                                              if not line.startswith((damage_line, kept_line))])
    for line in (BOX_OPENED, COIN_SEEN, BOX_MISSED):
        failures.check(line not in lines, "afresh: an office event ran: %r" % line)
    kept = save + ".old"
    if failures.check(os.path.exists(kept), "afresh: the damaged save was not kept as " + kept):
        with open(kept, "rb") as f:
            failures.check(f.read() == damaged_bytes, "afresh: the kept save is not the damaged one")
    told = read_screenshot(failures, shots(home, win_first + WIN_SHOTS + 4, 1)[0])
    if told is not None:
        notice_shown(failures, "afresh", home.program, told)
    fresh = read_screenshot(failures, shots(home, win_first + WIN_SHOTS + 5, 1)[0])
    if fresh is not None:
        expect_office(failures, "afresh", fresh, office, {"CIGAR_BOX_OPEN", "COIN"})
        expect_panel(failures, "afresh", fresh, digits, 5)
    expect_save(failures, "after the fresh start", save, office_events=(0, 0, 0, 0), coin_shown=False, panel_hints=5,
                letter_in_box=False)


if __name__ == "__main__":
    sys.exit(main_of(__doc__, None, {"case": play_case, "continue": play_continued}))
