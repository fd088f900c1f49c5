"""QuenbysVictorian (case 2): a gaslit terrace of painted Victorian houses off Gaslight Row,
where Mrs Quenby lets rooms. 845 x 768, drawn right of the game panel.

BACKGROUND is the night street: three tall house fronts painted green, oxblood and ochre, their
fanlights and sash windows, area railings, a gas lamp at the right, the cobbles. The street's
I-spy objects stand in the lamp's light: three of fresh paint (WET_PAINT_TIN, WET_BRUSH,
WET_RAG: their names hold "WET") and five others (TOP_HAT, MILK_BOTTLE, BIRDCAGE, UMBRELLA,
NEWSPAPER). ALL_SPY_ITEMS_FOUND is the middle house's fanlight lit, its "ROOMS TO LET" sign
glowing: shown once every tracked object is found. DOORS are the ways out: the day nursery's
and Mrs Quenby's front doors and the lamp post's board back to the Row.
"""
import numpy as np

import art_kit as k
from scenes import ICON, PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(700, 330, 360, 420, kit.LAMP, 1.0),     # the gas lamp at the right
    Light(420, 250, 180, 140, kit.LAMP, 0.35),   # the middle fanlight's glow
    Light(120, 380, 200, 200, kit.WINDOW_LIGHT, 0.25),
], ambient=0.3, vignette=0.5, seed=4801)

PAVEMENT_Y = 600
# The three house fronts: left, right, paint.
HOUSES = [(0, 280, "2E4A3A"), (280, 560, "5A2028"), (560, 845, "7A5A24")]
FANLIGHT = (360, 230, 480, 280)   # the middle house's fanlight and its sign (the signal item)


def facade(out):
    sky = kit.linear(W, 140, [(0, "FF05070E"), (1, "FF141A2A")])
    k.over(out, sky, 0, 0)
    for x0, x1, paint in HOUSES:
        front = kit.textured(x1 - x0, PAVEMENT_Y - 60, paint, 4802 + x0, 0.12, 18)
        k.over(out, front, x0, 60)
        c = kit.Canvas(x1 - x0, PAVEMENT_Y, (x0, 0))
        c.shapes(lambda s, x0=x0, x1=x1: (
            s.rect((x0, 60, x1, 78), "FF1A1410"),                       # the cornice
            s.line([(x1 - 1, 60), (x1 - 1, PAVEMENT_Y)], "FF0A0806", 3),
            [s.rect((x, y, x + 70, y + 110), "FF0C1018", outline="FFE8D8B4", width=4)
             for x in (x0 + 40, x1 - 110) for y in (110, 300)],           # sash windows
            s.rect((x0 + 110, 440, x1 - 110, PAVEMENT_Y - 10), "FF140E0A", outline="FFE8D8B4", width=5),
        ))
        c.place(out)
    # Lit panes in two windows, the left house's birdcage window among them.
    glow = kit.Canvas(W, 420)
    glow.shapes(lambda s: (s.rect((44, 304, 106, 406), "FF8A7040"), s.rect((454, 114, 516, 216), "FF6A5A38")))
    glow.place(out, 0.8)
    c = kit.Canvas(W, H - PAVEMENT_Y + 40, (0, PAVEMENT_Y - 40))
    c.shapes(lambda s: [s.line([(x, PAVEMENT_Y - 40), (x, PAVEMENT_Y)], "FF0A0A0C", 3) for x in range(10, W, 14)])
    c.shapes(lambda s: s.line([(0, PAVEMENT_Y - 40), (W, PAVEMENT_Y - 40)], "FF0A0A0C", 4))
    c.place(out)
    cobbles = kit.textured(W, H - PAVEMENT_Y, "2A2A30", 4803, 0.3, 9)
    k.over(out, cobbles, 0, PAVEMENT_Y)


def gas_lamp(out):
    c = kit.Canvas.around(680, 180, 740, PAVEMENT_Y + 10, 20)
    post = c.mask(lambda s: (s.rect((704, 250, 716, PAVEMENT_Y + 6), "FFFFFFFF"), s.rect((696, 580, 724, PAVEMENT_Y + 8), "FFFFFFFF")))
    c.shadow(post, 5, 0.7, 4, 3)
    c.paint(post, c.cylinder("1A1A1C", 696, 724))
    lantern = c.mask(lambda s: s.polygon([(690, 200), (730, 200), (722, 250), (698, 250)], "FFFFFFFF"))
    c.paint(lantern, "FFFFE0A0")
    c.glow(lantern, 710, 225, 30, 30, kit.LAMP, 0.8)
    c.shapes(lambda s: (s.polygon([(684, 200), (736, 200), (710, 182)], "FF141416"), s.line([(710, 200), (710, 250)], "FF141416", 2)))
    c.place(out)


# ------------------------------------------------------------------------- the ways out

# The street's doors, cut from the background: the left house's front door (Mrs Varnet's day
# nursery, its brass plate beside it), the middle house's (Mrs Quenby's, under her lit sign)
# and the board on the lamp post that points back to Gaslight Row.
DOORS = {
    "DOOR_DAYCARE": (104, 434, 176, 592),
    "DOOR_QUENBY": (384, 434, 456, 592),
    "BOARD_ROW": (612, 258, 760, 294),
}
NURSERY_PLATE = (182, 470, 276, 520)


def ways_out(out):
    """The day nursery's brass plate by its door, and the lamp post's board to the Row."""
    x0, y0, x1, y1 = NURSERY_PLATE
    c = kit.Canvas.around(x0, y0, x1, y1, 6)
    plate = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=4))
    c.shadow(plate, 3, 0.7, 2, 2)
    c.paint(plate, c.brass(1.0, y0, y1))
    c.text(((x0 + x1) / 2, y0 + 16), "MRS VARNET", kit.SERIF_BOLD, 8, "FF2A1A0C", spacing=1, plate=(x0 + 3, x1 - 3))
    c.text(((x0 + x1) / 2, y0 + 34), "DAY NURSERY", kit.SERIF_BOLD, 8, "FF2A1A0C", spacing=1, plate=(x0 + 3, x1 - 3))
    c.place(out)
    x0, y0, x1, y1 = DOORS["BOARD_ROW"]
    c = kit.Canvas.around(x0, y0, x1, y1, 6)
    board = c.mask(lambda s: s.polygon([(x1, (y0 + y1) / 2), (x1 - 14, y0), (x0, y0), (x0, y1), (x1 - 14, y1)], "FFFFFFFF"))
    c.shadow(board, 3, 0.7, 2, 3)
    c.paint(board, k.paper(c.w, c.h, "DCCCA4", 4807, 0.15))
    c.text(((x0 + x1) / 2 - 6, (y0 + y1) / 2), "GASLIGHT ROW", kit.SERIF_BOLD, 12, "FF2A1A10", spacing=1, plate=(x0 + 4, x1 - 14))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    facade(out)
    gas_lamp(out)
    ways_out(out)
    return LIGHT.apply(out)


# ------------------------------------------------------------------------- the objects


def paint_tin(w, h):
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: s.rect((6, 10, w - 6, h - 2), "FFFFFFFF", radius=3))
    c.shadow(body, 2, 0.7, 2, 2)
    c.paint(body, c.cylinder("8A8A90", 6, w - 6))
    c.shapes(lambda s: (s.ellipse((6, 4, w - 6, 16), "FF2E6A48"), s.rect((w - 14, 14, w - 9, 30), "FF2E6A48", radius=2)))
    return c.pixels()


def brush(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, h / 2 - 3, w * 0.6, h / 2 + 3), "FFFFFFFF", radius=3), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 4804, "x"))
    c.paint(lambda s: s.rect((w * 0.6, h / 2 - 6, w * 0.7, h / 2 + 6), "FFFFFFFF"), c.brass(0.9))
    c.shapes(lambda s: s.polygon([(w * 0.7, 2), (w - 2, 4), (w - 2, h - 4), (w * 0.7, h - 2)], "FF3A7A52"))
    return c.pixels()


def rag(w, h):
    c = kit.Canvas(w, h)
    cloth = c.mask(lambda s: s.polygon([(4, 10), (20, 2), (w - 6, 8), (w - 2, h - 8), (30, h - 2), (2, h - 12)], "FFFFFFFF"))
    c.shadow(cloth, 2, 0.6, 2, 2)
    c.paint(cloth, kit.textured(w, h, "C8B898", 4805, 0.2, 5))
    c.shapes(lambda s: (s.ellipse((14, 10, 34, 22), "FF3A7A52"), s.ellipse((30, 16, 44, 28), "FF7A2A30")))
    return c.pixels()


def clean_rag(w, h):
    """A folded cloth, dry and clean, for wiping paint off."""
    c = kit.Canvas(w, h)
    cloth = c.mask(lambda s: s.polygon([(3, 8), (w - 10, 2), (w - 3, h - 10), (8, h - 3)], "FFFFFFFF"))
    c.shadow(cloth, 2, 0.6, 2, 2)
    c.paint(cloth, kit.textured(w, h, "E0D8C4", 4815, 0.15, 4))
    c.shapes(lambda s: [s.line([(6, y), (w - 6, y - 4)], "60A09070", 1) for y in range(10, h, 6)])
    return c.pixels()


def top_hat(w, h):
    c = kit.Canvas(w, h)
    hat = c.mask(lambda s: (s.rect((12, 2, w - 12, h - 10), "FFFFFFFF", radius=3), s.ellipse((2, h - 16, w - 2, h - 2), "FFFFFFFF")))
    c.shadow(hat, 2, 0.8, 2, 2)
    c.paint(hat, c.cylinder("18181C", 12, w - 12))
    c.shapes(lambda s: s.rect((12, h - 20, w - 12, h - 14), "FF5A2028"))
    return c.pixels()


def milk_bottle(w, h):
    c = kit.Canvas(w, h)
    glass = c.mask(lambda s: (s.rect((2, 16, w - 2, h - 2), "FFFFFFFF", radius=4), s.rect((6, 4, w - 6, 18), "FFFFFFFF")))
    c.paint(glass, c.cylinder("E8E8E0", 2, w - 2))
    c.shapes(lambda s: s.rect((5, 1, w - 5, 6), "FFB0B0B8"))
    return c.pixels()


def birdcage(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.ellipse((4, 4, w - 4, 30), None, "FFB08A46", 2),
                        [s.line([(x, 16), (x, h - 6)], "FFB08A46", 1.5) for x in range(6, w - 4, 6)],
                        s.rect((2, h - 8, w - 2, h - 2), "FF8A6A2A"), s.ellipse((w / 2 - 6, h / 2, w / 2 + 6, h / 2 + 10), "FFE0C040")))
    return c.pixels()


def umbrella(w, h):
    c = kit.Canvas(w, h)
    cloth = c.mask(lambda s: s.polygon([(w / 2, 2), (w - 4, h - 22), (4, h - 22)], "FFFFFFFF"))
    c.shadow(cloth, 2, 0.7, 2, 2)
    c.paint(cloth, c.linear([(0, "FF101418"), (1, "FF2A2E36")], 0))
    c.shapes(lambda s: (s.line([(w / 2, h - 22), (w / 2, h - 6)], "FF4E2E16", 3), s.ellipse((w / 2, h - 10, w / 2 + 10, h - 2), None, "FF4E2E16", 3)))
    return c.pixels()


def newspaper(w, h):
    c = kit.Canvas(w, h)
    sheet = c.mask(lambda s: s.polygon([(2, 6), (w - 4, 2), (w - 2, h - 6), (4, h - 2)], "FFFFFFFF"))
    c.shadow(sheet, 2, 0.6, 2, 2)
    c.paint(sheet, k.paper(w, h, "D0C8B0", 4806, 0.2))
    c.shapes(lambda s: (s.text((w / 2, 9), "HARROW POST", kit.SERIF_BOLD, 7, "FF2A2420"),
                        [s.line([(8, 14 + 4 * i), (w - 8, 12 + 4 * i)], "80302820", 1) for i in range(3)]))
    return c.pixels()


def lit_sign(w, h):
    """The fanlight lit from inside, its painted sign glowing."""
    c = kit.Canvas(w, h)
    pane = c.mask(lambda s: s.ellipse((0, 0, w, 2 * h), "FFFFFFFF"))
    c.paint(pane, c.radial(w / 2, h, w * 0.6, h * 1.2, [(0, "FFFFE8A8"), (1, "FFC8902A")]))
    c.shapes(lambda s: (s.text((w / 2, h * 0.62), "ROOMS TO LET", kit.SERIF_BOLD, 11, "FF5A2028", spacing=1),
                        [s.line([(w / 2, h), (w / 2 + np.cos(a) * w / 2, h - np.sin(a) * h)], "FF3A2A14", 2)
                         for a in np.linspace(0.3, np.pi - 0.3, 5)]))
    return c.pixels()


def placed(name, x, y, w, h, draw, lift=0.5):
    return Picture(name, name + ".png", x, y, w, h, PLAIN, kit.lit(LIGHT, x, y, lift)(draw))


SCENE = Scene("QuenbysVictorian", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(DOORS, background),
    placed("WET_PAINT_TIN", 150, 636, 48, 46, paint_tin),
    placed("WET_BRUSH", 420, 690, 72, 24, brush),
    placed("WET_RAG", 620, 650, 56, 38, rag),
    placed("TOP_HAT", 330, 548, 52, 44, top_hat),
    placed("MILK_BOTTLE", 560, 584, 20, 46, milk_bottle),
    placed("BIRDCAGE", 52, 336, 44, 60, birdcage),
    placed("UMBRELLA", 770, 520, 34, 84, umbrella),
    placed("NEWSPAPER", 250, 706, 66, 30, newspaper),
    # Not lit by the street: it is a light itself.
    Picture("ALL_SPY_ITEMS_FOUND", "ALL_SPY_ITEMS_FOUND.png", FANLIGHT[0], FANLIGHT[1], FANLIGHT[2] - FANLIGHT[0],
            FANLIGHT[3] - FANLIGHT[1], PLAIN, lit_sign),
    # The clean rag on the railings' coping (#N_RAG), which wipes the houses' wet steps.
    placed("RAG", 196, 548, 64, 40, lambda w, h: clean_rag(w, h)),
    Picture("RAG_icon", "RAG_icon.png", 0, 0, 38, 38, ICON, lambda w, h: kit.icon(clean_rag(64, 40), w, h)),
])
