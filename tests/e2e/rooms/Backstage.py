"""Case 2's Playhouse, backstage, from the lit sign over the Row's roofs. The figure box on the
prop table: the figures lying at three of the loose places (the box deals two of nine home,
so at least one lies there) each taken and set down on the box clear of every slot (the
wrong-shape message and a click mark, the figure back in its place), two text hints, Solve and
Yes, the box clicked open: its end event and Continue. The wardrobe room: the hat, pinned
behind the cloak, clicked (an ordinary click); the cloak carried over the mannequin (its
carried look) and clicked there before the bodice is on (refused, still carried), carried
away (its rail look) and hung back by a click beside the rail; then the chemise, the bodice,
the cloak and the hat put on, each ticking off its task; the costume's end event; the
wardrobe never offers Solve (its solve flag stays 0 in the save). The log holds no complaint."""
import struct

from gamerun import PROFILES_LOAD_FAILED, event_line, expect_clean_run, expect_in_order, expect_no_complaints
from gamerun import leave_with_save, read_records, room_shown, run_game, save_path
from roomkit import (CONTINUE, GASLIGHT, GASLIGHT_INTRO, MESSAGE_BOX, REST, SAVE_VERSION, SOLVE, SOLVE_YES, Room,
                     close_late_tips, gaslight_start, pause, tap)

BOX_OPENED = event_line("PuzzleComplete", "PropBoxOpened", GASLIGHT)
DRESSED = event_line("PuzzleComplete", "CostumeDressed", GASLIGHT)
THINGS = {1: "ChemiseOn", 2: "BodiceOn", 3: "CloakOn", 4: "HatOn"}
# The panel's hint button.
HINTS = (46, 681)
# Inside the box (250, 150 to 600, 500 in the room), right of the lid's last column of slots.
OFF_SLOTS = (179 + 580, 0 + 320)
# Beside the rail, below its pieces: nothing there answers a click.
BESIDE_RAIL = (179 + 250, 0 + 560)


def room_line(room_class, operation, room, text):
    return "%s::%s(). Room '%s', %s" % (room_class, operation, room, text)


def until(home, line):
    return ['until "%s" %s' % (home.log, line), "wait 10"]


def box_played(program, home):
    row = Room(program, "Rooms", "GaslightRow")
    playhouse = Room(program, "Rooms", "Playhouse")
    box = Room(program, "Puzzles", "PropBox")
    script = close_late_tips() + ["# The Playhouse's sign: backstage; Maren's first words closed."]
    script += tap(row.centre("PLAYHOUSE_BILL"), 0) + until(home, room_shown("Playhouse")) + pause(1000)
    script += tap(playhouse.clear_point(MESSAGE_BOX))
    script += ["# The prop table: the figure box, dealt."] + tap(playhouse.centre("PROP_TABLE"))
    script += until(home, room_line("CTurantBox", "Enter", "PropBox", "the figures dealt")) + pause(1000)
    for place in ("S11", "S21", "S31"):
        script += ["# Whatever lies at %s's place set down on the box, clear of the slots." % place]
        script += tap(box.centre(place), 500) + tap(OFF_SLOTS, 1500) + tap(box.clear_point(MESSAGE_BOX), 500)
    script += ["# Two hints: their texts."]
    for _ in range(2):
        script += tap(HINTS, 2500) + tap(REST, 500)
    script += ["# Solve, Yes; the box clicked open."] + tap(SOLVE) + tap(SOLVE_YES) + pause(1000)
    script += tap(box.centre("INSIDE")) + until(home, BOX_OPENED) + pause(1000) + tap(box.clear_point(MESSAGE_BOX))
    script += tap(CONTINUE, 0) + until(home, room_shown("Playhouse")) + pause(500)
    return script


def wardrobe_played(program, home):
    playhouse = Room(program, "Rooms", "Playhouse")
    wardrobe = Room(program, "Puzzles", "Wardrobe")
    mannequin = wardrobe.centre("MANEKEN")

    def line(operation, text):
        return room_line("CDressingRoom", operation, "Wardrobe", text)

    script = ["# The wardrobe room: the dressing starts as Maren comes in."] + tap(playhouse.centre("WARDROBE_DOOR"))
    script += until(home, event_line("EventForItem", "WardrobeOpened", "Wardrobe")) + pause(500)
    script += ["# The hat hangs behind the cloak: an ordinary click."] + tap(wardrobe.centre("THING4_OFF"))
    script += until(home, line("OnMouseClick", "THING4_OFF hangs behind THING3"))
    script += ["# The cloak over the mannequin before the bodice: refused; away and hung back."]
    script += tap(wardrobe.centre("THING3_OFF")) + until(home, line("OnMouseClick", "THING3_OFF taken off the rail"))
    script += ["move %d %d" % mannequin] + until(home, line("OnMouseClickWithItem", "THING3_OFF over the mannequin"))
    script += tap(mannequin) + until(home, line("OnMouseClickWithItem", "THING3_OFF waits for THING2"))
    script += ["move %d %d" % BESIDE_RAIL]
    script += until(home, line("OnMouseClickWithItem", "THING3_OFF away from the mannequin"))
    script += tap(BESIDE_RAIL) + until(home, line("OnMouseClickWithItem", "THING3_OFF hung back on the rail"))
    for number, event in THINGS.items():
        thing = "THING%d_OFF" % number
        script += ["# %s put on." % thing] + tap(wardrobe.centre(thing))
        script += until(home, line("OnMouseClick", thing + " taken off the rail"))
        script += ["move %d %d" % mannequin, "wait 10"] + tap(mannequin)
        script += until(home, line("OnMouseClickWithItem", thing + " put on"))
        script += until(home, event_line("SetTaskCompleted", event, "Wardrobe"))
    script += until(home, DRESSED) + pause(1000) + tap(CONTINUE, 0) + until(home, room_shown("Playhouse")) + pause(500)
    return script


def solve_flag(failures, home):
    """The wardrobe's saved solve flag: flag 3 of the six flag bytes that open its room record."""
    records = dict(read_records(failures, save_path(home), SAVE_VERSION))
    payload = records.get("DressingRoom : Wardrobe")
    if not failures.check(payload is not None, "no record of the wardrobe in the save: %r" % sorted(records)):
        return None
    return payload[2]


def play(program, home, failures):
    script = gaslight_start(program, home) + box_played(program, home) + wardrobe_played(program, home)
    script += leave_with_save()
    code, stderr, lines = run_game(home.program, home, "backstage", script)
    expect_clean_run(failures, "backstage", code, stderr, lines)
    set_back = room_line("CTurantBox", "OnMouseClickWithItem", "PropBox", "figure ")
    expect_in_order(failures, "backstage", lines, [GASLIGHT_INTRO, BOX_OPENED] +
                    [event_line("SetTaskCompleted", event, "Wardrobe") for event in THINGS.values()] +
                    [DRESSED, "ovk7 Engine stopped"])
    set_down = [l for l in lines if set_back in l and " set back" in l]
    failures.check(len(set_down) >= 1, "backstage: no figure was set down off the slots")
    failures.check(all("no slot of its shape" in l for l in set_down),
                   "backstage: a figure found a slot off the slots: %r" % set_down)
    failures.check(sum("THING3_OFF put on" in l for l in lines) == 1, "backstage: the cloak put on more than once")
    expect_no_complaints(failures, "backstage", lines, allowed=(PROFILES_LOAD_FAILED,))
    flag = solve_flag(failures, home)
    failures.check(flag == 0, "backstage: the wardrobe's saved solve flag is %r" % (flag,))
