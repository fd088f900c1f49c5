"""CipherNote (case 2): a typed note pinned to the cork notice board of Gaslight Row, a riddle
whose every third letter names a man. 845 x 768, drawn right of the game panel.

BACKGROUND is the board: cork in a dark frame, old bills and a tram timetable pinned round a
blank sheet of typing paper, on which the game types the note's letters and, below them, the
row of answer cells (the room's TextFieldRect lies on the sheet). CONTINUE_BTN is the brass
"CLEAR" plaque under the sheet that empties the answer.

Run as a script, the module writes the room's texts of the riddle and Maren's behaviour file
for the room (every cell the room clones is used by clicking it), after checking the rule:

    cd data/scripts && python3 -m scenes.cipher_note ../demo
"""
import os
import sys

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(440, 300, 420, 360, kit.LAMP, 0.9),   # a street lamp over the board
], ambient=0.32, vignette=0.5, seed=4831)

SHEET = (170, 150, 720, 500)    # the blank typing paper
FIELD = (200, 200, 480)         # where the cells go: x, y (scene) and width
CELL_W, CELL_H = 24, 32         # the cell pitch: #N_DUMMY_ITEM's size
CLEAR = (385, 560, 120, 44)

TEXT = "ONCE A RIVAL, AN ACE. GO!"
ANSWER = "CRANE"
STEP = 3
# The texts' variant (room_ext.ini's ResPostfix): 0, the one a room read without its case gets.
VARIANT = 0
HINTS = ["Not every mark on the sheet is a letter.",
         "Count the letters alone, never the gaps or the stops.",
         "Every third letter, from the first word on, spells a name."]
SIGNS = " .,!?@'`#$;%^&*(){}_[]|"


def key_letters(text, step):
    """The letters the game counts as the answer: every step-th letter, signs not counted."""
    letters = [ch for ch in text if ch not in SIGNS]
    return "".join(letters[step - 1::step])


assert key_letters(TEXT, STEP) == ANSWER, "the note's every third letter must spell its answer"


def text_field():
    """TextFieldRect: x, y, width, height in the room's own pixels (the cells are laid out
    when the room is reset, and move with it when the game places it right of the panel)."""
    return FIELD[0], FIELD[1], FIELD[2], SHEET[3] - FIELD[1]


def board(out):
    frame = kit.Canvas.around(40, 40, 805, 700, 16)
    outer = frame.mask(lambda s: s.rect((40, 40, 805, 700), "FFFFFFFF", radius=4))
    frame.shadow(outer, 12, 0.8, 8, 10)
    frame.paint(outer, frame.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 4832, "x"))
    frame.paint(lambda s: s.rect((62, 62, 783, 678), "FFFFFFFF"), kit.textured(frame.w, frame.h, "8A6A44", 4833, 0.35, 4))
    frame.place(out)
    bills = kit.Canvas.around(70, 80, 780, 670, 8)
    for i, (x0, y0, x1, y1, title) in enumerate(((80, 90, 160, 220, "LOST DOG"), (730, 120, 775, 330, "TRAMS"),
                                                 (90, 520, 170, 650, "TO LET"), (620, 540, 770, 660, "CONCERT"))):
        sheet = bills.mask(lambda s, b=(x0, y0, x1, y1): s.rect(b, "FFFFFFFF"))
        bills.shadow(sheet, 3, 0.6, 2, 3)
        bills.paint(sheet, k.paper(bills.w, bills.h, "C8B890", 4834 + i, 0.25))
        bills.shapes(lambda s, x0=x0, x1=x1, y0=y0, t=title: s.text(((x0 + x1) / 2, y0 + 14), t, kit.SERIF_BOLD, 9, "FF3A2418",
                                                                                                  plate=(x0 + 2, x1 - 2)))
    bills.place(out)
    note = kit.Canvas.around(*SHEET, 12)
    paper = note.mask(lambda s: s.rect(SHEET, "FFFFFFFF"))
    note.shadow(paper, 6, 0.7, 4, 5)
    note.paint(paper, k.paper(note.w, note.h, kit.PAPER, 4838, 0.12))
    note.shapes(lambda s: (s.text((SHEET[0] + 30, SHEET[1] + 22), "For the lady detective of the Row:", kit.MONO, 12, "FF2A2420", anchor="lm"),
                           s.ellipse(((SHEET[0] + SHEET[2]) / 2 - 6, SHEET[1] + 4, (SHEET[0] + SHEET[2]) / 2 + 6, SHEET[1] + 16), "FFA01818")))
    note.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    board(out)
    return LIGHT.apply(out)


def clear_plaque(w, h):
    c = kit.Canvas(w, h)
    plate = c.mask(lambda s: s.rect((2, 2, w - 3, h - 4), "FFFFFFFF", radius=6))
    c.shadow(plate, 2, 0.8, 1, 2)
    c.paint(plate, c.brass(1.0))
    c.text((w / 2, h / 2), "CLEAR", kit.SERIF_BOLD, 15, "FF3A2410", spacing=2, plate=(6, w - 7))
    return c.pixels()


SCENE = Scene("CipherNote", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    Picture("CONTINUE_BTN", "CONTINUE_BTN.png", CLEAR[0], CLEAR[1], CLEAR[2], CLEAR[3], PLAIN,
            kit.lit(LIGHT, CLEAR[0], CLEAR[1], 0.7)(clear_plaque)),
])


# ------------------------------------------------------------------------- the room's texts


def behaviour_file():
    lines = ["; Maren at the notice board: every letter of the note and every answer cell the room",
             "; clones is used by clicking it, and so is the CLEAR plaque. Written by cipher_note.py.",
             "[ROOM]", "RoomTask=cipher_task", ""]
    names = ["#N_FIRSTLINE_SYMBOL_%d" % i for i in range(1, len(TEXT) + 1)]
    names += ["#N_SECONDLINE_SYMBOL_%d" % j for j in range(1, len(ANSWER) + 1)]
    for name in names + ["CONTINUE_BTN"]:
        lines += ["[%s]" % name, "UseTo=ONESELF", ""]
    return "\n".join(lines)


def riddle_texts():
    lines = ["; The riddle: the note's text and its answer (only the answer's length is used: the",
             "; number of cells), and the hints in turn. Written by cipher_note.py.",
             'Text_%d = "%s"' % (VARIANT, TEXT), 'ArrangedText_%d = "%s"' % (VARIANT, ANSWER)]
    lines += ['Hint%d_%d = "%s"' % (n, VARIANT, hint) for n, hint in enumerate(HINTS, 1)]
    lines.append('cipher_task = "Read the typed note: every third letter."')
    return "\n".join(lines) + "\n"


def main(source):
    targets = {
        os.path.join(source, "GameData/_Investigations/Gaslight/CipherNote/Maren.ai"): behaviour_file() + "\n",
        os.path.join(source, "GameData/Language/English/_Locations/Puzzles/CipherNote/room.txt"): riddle_texts(),
    }
    for path, content in targets.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as handle:
            handle.write(content)


if __name__ == "__main__":
    main(sys.argv[1])
