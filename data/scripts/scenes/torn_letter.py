"""TornLetter (case 2): the scraps of Wenna's letter laid out on the park bench. 600 x 450, a
close-up (at 301, 159). BACKGROUND is the bench's planks under the lamp, a pencil line marking
where the sheet lies. LETTER is the whole letter, never placed: PIECE1 .. PIECE6 are its six
pieces, cut from it in two rows of three, each placed where it belongs in the sheet.
ASSEMBLE_COMPLETE is the small brass tag shown when the letter is whole ("Read it").
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 600, 450
LIGHT = kit.Lighting(W, H, [Light(300, 160, 360, 300, kit.LAMP, 0.5)], ambient=0.35, vignette=0.5, seed=5950)
# The sheet's place and its cut: columns and rows of pieces.
SHEET = (150, 90, 450, 360)
COLUMNS, ROWS = 3, 2
LINES = [
    "Maren -",
    "If you are reading this, I was",
    "right to be afraid. The pistols",
    "go out of the gunsmith's back",
    "door, off the books. The one",
    "who keeps the books knows.",
    "I have left the proof where",
    "we used to leave notes, in",
    "the old oak. Look with a light.",
    "          - W.",
]


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.rect((0, 0, W, H), "FFFFFFFF"), c.wood("3A2412", "6A4424", 5951, "x", 0.05))
    c.shapes(lambda s: [s.line([(0, y), (W, y)], "FF1A0E06", 5) for y in (110, 230, 350)])
    x0, y0, x1, y1 = SHEET
    c.shapes(lambda s: s.rect((x0, y0, x1, y1), None, outline="60E8D8B4", width=1))
    c.place(out)
    return LIGHT.apply(out)


@kit.cached
def letter():
    x0, y0, x1, y1 = SHEET
    w, h = x1 - x0, y1 - y0
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF"), k.paper(w, h, kit.PAPER, 5952, 0.12))
    for i, line in enumerate(LINES):
        c.text((18, 24 + i * 24), line, kit.SERIF_ITALIC, 15, "FF1E2A50", anchor="lm")
    return LIGHT.apply(c.pixels(), x0, y0, 0.6)


def piece(column, row):
    def draw(w, h):
        x0, y0, x1, y1 = SHEET
        pw, ph = (x1 - x0) // COLUMNS, (y1 - y0) // ROWS
        return letter()[row * ph:row * ph + h, column * pw:column * pw + w].copy()
    return draw


def tag(w, h):
    c = kit.Canvas(w, h)
    plate = c.mask(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=6))
    c.paint(plate, c.brass())
    c.text((w / 2, h / 2), "READ IT", kit.SERIF_BOLD, 13, "FF241208", spacing=1, plate=(6, w - 6))
    return c.pixels()


def pieces():
    x0, y0, x1, y1 = SHEET
    pw, ph = (x1 - x0) // COLUMNS, (y1 - y0) // ROWS
    out = []
    for row in range(ROWS):
        for column in range(COLUMNS):
            number = row * COLUMNS + column + 1
            out.append(Picture("PIECE%d" % number, "PIECE%d.png" % number, x0 + column * pw, y0 + row * ph, pw, ph, PLAIN,
                               piece(column, row)))
    return out


SCENE = Scene("TornLetter", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *pieces(),
    Picture("ASSEMBLE_COMPLETE", "ASSEMBLE_COMPLETE.png", 470, 390, 110, 40, PLAIN, tag),
])
