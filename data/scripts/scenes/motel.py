"""Motel (case 2): room 7 of the Blue Anchor, over the diner on Gaslight Row, at night, with the
gas tap left open. 845 x 768, drawn right of the game panel. The bedside lamp and the Blue
Anchor's sign through the window are the only lights.

BACKGROUND is the room: faded anchor paper, the door at the left, the iron bed under a mirror,
the bedside lamp, a writing desk, the window over the radiator and the gas pipe at the right,
bare boards. Cut from it (SPOTS): the door (EXIT_DOOR), the mirror (MIRROR), the lamp (LAMP),
the bed (F_BED), the desk's blotter (F_DESK_PAD), the window (F_WINDOW) and the radiator
(F_RADIATOR). Drawn on their own, since they move or go (OBJECTS): the side table (TABLE), the
shoes (TUFLI), the telephone (PHONE), the roller skate (SKATERC). The break shows BROKGLASS
(the window with its pane smashed, over F_WINDOW) and ZERKALOBROKEN (the mirror cracked). The
clues (CLUES): IZOLENTA (black tape wound round the gas tap), SHEM (a pencilled plan of the
pipes pinned above the desk), F_BED_CLUE (a Playhouse cloakroom token on the blanket). The
hidden objects of the search: MATCHBOX, HAIRPIN, ROOM_KEY. TRYAGAIN is the card shown when the
gas wins. "par" is the gas: a soft green-grey puff, 48 x 48, drawn by the game hundreds of
times. The areas of the room's logic (the zones where the gas is thickest, the clearing
point, the signals) are plain areas of the layout and have no pictures.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
FLOOR = 540
LIGHT = kit.Lighting(W, H, [
    Light(330, 300, 260, 260, kit.LAMP, 0.75),           # the bedside lamp
    Light(680, 210, 200, 220, kit.WINDOW_LIGHT, 0.55),   # the Blue Anchor's sign through the window
], ambient=0.2, vignette=0.6, seed=6000)

SPOTS = {
    "EXIT_DOOR": (20, 110, 140, 520),
    "MIRROR": (200, 110, 290, 240),
    "LAMP": (400, 270, 450, 350),
    "F_BED": (160, 300, 420, 560),
    "F_DESK_PAD": (462, 322, 552, 342),
    "F_WINDOW": (580, 90, 780, 330),
    "F_RADIATOR": (590, 370, 770, 450),
}
OBJECTS = {
    "TABLE": (330, 570, 470, 680),
    "TUFLI": (110, 640, 200, 700),
    "PHONE": (500, 286, 552, 324),
    "SKATERC": (560, 660, 650, 710),
}
CLUES = {
    "IZOLENTA": (776, 428, 814, 454),
    "SHEM": (470, 170, 530, 250),
    "F_BED_CLUE": (300, 450, 340, 480),
}
HIDDEN = {
    "MATCHBOX": (470, 344, 500, 362),
    "HAIRPIN": (690, 600, 730, 612),
    "ROOM_KEY": (250, 690, 290, 720),
}
BROKEN = {
    "BROKGLASS": SPOTS["F_WINDOW"],
    "ZERKALOBROKEN": SPOTS["MIRROR"],
}
TRYAGAIN = (280, 280, 560, 420)


# ------------------------------------------------------------------------- the room


def walls(out):
    """Paper of small anchors gone brown with smoke, a dado rail, the skirting."""
    paper = kit.textured(W, FLOOR, "4A5A58", 6001, 0.14, 24)
    ys, xs = np.mgrid[0:FLOOR, 0:W]
    dots = ((xs % 60 - 30) ** 2 + (ys % 60 - 30) ** 2 < 9)
    paper[:, :, :3] *= np.where(dots, 0.75, 1.0)[:, :, None]
    k.over(out, paper, 0, 0)
    c = kit.Canvas(W, FLOOR)
    c.shapes(lambda s: (s.rect((0, 360, W, 368), "FF2A1C10"), s.rect((0, FLOOR - 16, W, FLOOR), "FF241208")))
    c.place(out)


def floor(out):
    boards = kit.textured(W, H - FLOOR, "3A2414", 6002, 0.2, 16)
    boards[:, :, :3] *= np.linspace(0.8, 1.05, H - FLOOR)[:, None, None]
    k.over(out, boards, 0, FLOOR)
    c = kit.Canvas(W, H - FLOOR, (0, FLOOR))
    c.shapes(lambda s: [s.line([(0, y), (W, y)], "FF1A0E06", 2) for y in range(FLOOR + 30, H, 38)])
    c.place(out)


def door(out):
    x0, y0, x1, y1 = SPOTS["EXIT_DOOR"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: s.rect((x0 - 6, y0 - 6, x1 + 6, y1), "FF1A100A"))
    c.paint(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"), c.wood("2A1A0E", "4E3018", 6003, "y", 0.03))
    c.shapes(lambda s: [s.rect((x0 + 12, y, x1 - 12, y + 150), None, outline="FF1A0E06", width=3) for y in (y0 + 20, y0 + 200)])
    c.paint(lambda s: s.ellipse((x1 - 26, y0 + 200, x1 - 12, y0 + 214), "FFFFFFFF"), c.brass(1.0, y0 + 200, y0 + 214))
    c.text(((x0 + x1) / 2, y0 + 60), "7", kit.SERIF_BOLD, 22, "FFB08A46")
    c.place(out)


def mirror_frame(c, x0, y0, x1, y1):
    frame = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=6))
    c.shadow(frame, 5, 0.7, 3, 4)
    c.paint(frame, c.brass(0.7, y0, y1))


def mirror(out):
    x0, y0, x1, y1 = SPOTS["MIRROR"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    mirror_frame(c, x0, y0, x1, y1)
    c.paint(lambda s: s.rect((x0 + 8, y0 + 8, x1 - 8, y1 - 8), "FFFFFFFF", radius=3),
            c.linear([(0, "FF6A7A80"), (1, "FF2A3236")], 60))
    c.shapes(lambda s: s.line([(x0 + 20, y0 + 20), (x0 + 40, y0 + 60)], "60FFFFFF", 3))
    c.place(out)


def bed(out):
    """An iron bedstead with a thin mattress, a grey blanket and one pillow."""
    x0, y0, x1, y1 = SPOTS["F_BED"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.shapes(lambda s: (s.rect((x0, y0, x0 + 8, y1), "FF2A2A2E"), s.rect((x1 - 8, y0 + 80, x1, y1), "FF2A2A2E"),
                        [s.line([(x0 + 4, y0 + 6), (x0 + 4, y0 + 140)], "FF3A3A40", 2)]))
    body = c.mask(lambda s: s.polygon([(x0 + 8, y0 + 110), (x1 - 8, y0 + 130), (x1 - 8, y1 - 40), (x0 + 8, y1 - 30)], "FFFFFFFF"))
    c.shadow(body, 8, 0.7, 0, 10)
    c.paint(body, kit.textured(c.w, c.h, "5A6058", 6004, 0.2, 10))
    c.shapes(lambda s: s.ellipse((x0 + 16, y0 + 96, x0 + 110, y0 + 150), "FFD8D0C0"))
    c.shapes(lambda s: [s.line([(x0 + 20, y), (x1 - 20, y + 18)], "40000000", 2) for y in range(y0 + 160, y1 - 50, 22)])
    c.place(out)


def lamp(out):
    x0, y0, x1, y1 = SPOTS["LAMP"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: (s.rect((x0 + 22, y0 + 30, x1 - 22, y1 - 6), "FF2A1A0E"), s.rect((x0 + 10, y1 - 8, x1 - 10, y1), "FF2A1A0E")))
    shade = c.mask(lambda s: s.polygon([(x0 + 10, y0), (x1 - 10, y0), (x1, y0 + 32), (x0, y0 + 32)], "FFFFFFFF"))
    c.paint(shade, c.radial((x0 + x1) / 2, y0 + 30, 40, 30, [(0, "FFFFF4D0"), (1, "FFC8943C")]))
    c.place(out)


def desk(out):
    """A writing desk under the pinned plan, its blotter, a drawer."""
    c = kit.Canvas.around(450, 320, 566, 470, 10)
    top = c.mask(lambda s: s.rect((452, 324, 562, 346), "FFFFFFFF"))
    c.shadow(top, 6, 0.7, 0, 6)
    c.paint(top, c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 6005, "x", 0.04))
    c.paint(lambda s: s.rect((458, 346, 556, 400), "FFFFFFFF"), c.wood("1E1008", "3A2414", 6006, "x", 0.03))
    c.shapes(lambda s: (s.rect((470, 356, 544, 390), None, outline="FF140A04", width=2), s.rect((458, 400, 468, 470), "FF1E1008"),
                        s.rect((546, 400, 556, 470), "FF1E1008")))
    x0, y0, x1, y1 = SPOTS["F_DESK_PAD"]
    c.paint(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"), kit.textured(c.w, c.h, "2A4A3A", 6007, 0.2, 4))
    c.place(out)


def window(broken=False):
    """The sash window: the night, the Blue Anchor's lit sign across the street, net curtains."""
    x0, y0, x1, y1 = SPOTS["F_WINDOW"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    frame = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"))
    c.shadow(frame, 6, 0.7, 3, 4)
    c.paint(frame, c.wood("2A1A0E", "4E3018", 6008, "y", 0.03))
    glass = (x0 + 12, y0 + 12, x1 - 12, y1 - 12)
    c.paint(lambda s: s.rect(glass, "FFFFFFFF"), c.linear([(0, "FF0A0C18"), (1, "FF1A2438")]))
    c.glow(c.mask(lambda s: s.rect(glass, "FFFFFFFF")), x0 + 130, y0 + 90, 60, 40, "FF6C8CC8", 0.8)
    c.text((x0 + 130, y0 + 90), "ANCHOR", kit.SERIF_BOLD, 14, "FF9AB8F0", spacing=2)
    if broken:
        hole = [(x0 + 40, y0 + 60), (x0 + 90, y0 + 30), (x0 + 150, y0 + 70), (x0 + 170, y0 + 150),
                (x0 + 110, y0 + 200), (x0 + 50, y0 + 170)]
        c.shapes(lambda s: s.polygon(hole, "FF04060C"))
        c.shapes(lambda s: [s.line([(x0 + 100, y0 + 110), (x, y)], "C0D8E4F0", 2) for x, y in
                            ((x0 + 12, y0 + 12), (x1 - 12, y0 + 20), (x1 - 12, y1 - 30), (x0 + 20, y1 - 12), (x0 + 12, y0 + 120))])
    c.shapes(lambda s: (s.rect((x0 + 10, (y0 + y1) / 2 - 4, x1 - 10, (y0 + y1) / 2 + 4), "FF3A2414"),
                        s.rect(((x0 + x1) / 2 - 3, y0 + 10, (x0 + x1) / 2 + 3, y1 - 10), "FF3A2414")))
    c.shapes(lambda s: [s.rect((x, y0 + 6, x + 26, y1), "50E8E0D0") for x in (x0 + 4, x1 - 30)])
    return c


def radiator(out):
    x0, y0, x1, y1 = SPOTS["F_RADIATOR"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: [s.rect((x, y0, x + 14, y1), "FF4A4E52", radius=5) for x in range(x0 + 4, x1 - 10, 18)])
    c.shapes(lambda s: (s.rect((x0, y0 + 10, x1, y0 + 18), "FF3A3E42"), s.rect((x0, y1 - 18, x1, y1 - 10), "FF3A3E42")))
    c.place(out)


def gas_pipe(out):
    """The gas pipe down the right wall to its tap, left open."""
    c = kit.Canvas.around(780, 260, 812, FLOOR, 6)
    c.paint(lambda s: s.rect((788, 260, 800, FLOOR), "FFFFFFFF"), c.cylinder("6A5A3A", 788, 800, 0.4))
    c.paint(lambda s: s.rect((782, 410, 806, 430), "FFFFFFFF", radius=3), c.brass(0.9, 410, 430))
    c.shapes(lambda s: s.line([(806, 420), (812, 404)], "FFB08A46", 4))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    floor(out)
    door(out)
    mirror(out)
    bed(out)
    lamp(out)
    desk(out)
    window().place(out)
    radiator(out)
    gas_pipe(out)
    return LIGHT.apply(out)


# ------------------------------------------------------------------------- the things


def table(w, h):
    """A small round side table on three legs: heavy enough for a window."""
    c = kit.Canvas(w, h)
    top = c.mask(lambda s: s.ellipse((4, 6, w - 4, 36), "FFFFFFFF"))
    c.shadow(top, 5, 0.7, 0, 6)
    c.paint(top, c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 6010, "x", 0.05))
    c.shapes(lambda s: [s.line([(w / 2, 30), (x, h - 4)], "FF241208", 7) for x in (16, w / 2, w - 16)])
    return c.pixels()


def shoes(w, h):
    c = kit.Canvas(w, h)
    for x in (4, w / 2 + 2):
        shoe = c.mask(lambda s, x=x: s.ellipse((x, 14, x + w / 2 - 8, h - 6), "FFFFFFFF"))
        c.shadow(shoe, 3, 0.6, 0, 3)
        c.paint(shoe, c.linear([(0, "FF5A2A1A"), (1, "FF2A1008")]))
        c.shapes(lambda s, x=x: s.ellipse((x + 8, 20, x + w / 2 - 18, h - 20), "FF1A0A04"))
    return c.pixels()


def telephone(w, h):
    """A candlestick telephone: the stand, the mouthpiece, the earpiece on its hook."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.ellipse((6, h - 10, w - 16, h - 2), "FF141414"), s.rect((17, 10, 23, h - 6), "FF1A1A1A"),
                        s.ellipse((12, 4, 28, 14), "FF202020"), s.rect((w - 14, 8, w - 6, 26), "FF1A1A1A", radius=3),
                        s.line([(23, 14), (w - 12, 12)], "FF2A2A2A", 2)))
    return c.pixels()


def skate(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((6, 6, w - 10, h - 18), "FFFFFFFF", radius=4), c.linear([(0, "FF8A2A20"), (1, "FF4A1410")]))
    c.shapes(lambda s: [s.ellipse((x, h - 18, x + 14, h - 4), "FF2A2A2E", outline="FF8A8A90", width=2) for x in (8, w - 28)])
    return c.pixels()


OBJECT_DRAWINGS = {"TABLE": table, "TUFLI": shoes, "PHONE": telephone, "SKATERC": skate}


def tape(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: [s.rect((4 + i * 7, 2, 10 + i * 7, h - 2), "FF0C0C0E", radius=1) for i in range(4)])
    c.shapes(lambda s: s.line([(4, h / 2), (w - 4, h / 2 - 3)], "60FFFFFF", 1))
    return c.pixels()


def pipe_plan(w, h):
    """A sheet of squared paper with the room's gas pipe drawn in pencil, the tap ringed."""
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF"), k.paper(w, h, kit.PAPER, 6020, 0.15))
    c.shapes(lambda s: [s.line([(x, 4), (x, h - 4)], "302A4A80", 1) for x in range(8, w - 4, 8)])
    c.shapes(lambda s: (s.line([(10, 14), (w - 14, 14), (w - 14, h - 14)], "FF404040", 2),
                        s.ellipse((w - 22, h - 30, w - 6, h - 14), None, outline="FFA01818", width=2),
                        s.ellipse((w / 2 - 3, 1, w / 2 + 3, 7), "FFA01818")))
    return c.pixels()


def token(w, h):
    """A brass cloakroom token stamped PLAYHOUSE 41."""
    c = kit.Canvas(w, h)
    disc = c.mask(lambda s: s.ellipse((2, 2, w - 2, h - 2), "FFFFFFFF"))
    c.shadow(disc, 2, 0.6, 1, 2)
    c.paint(disc, c.brass(1.0))
    c.text((w / 2, h / 2), "41", kit.SERIF_BOLD, 12, "FF3A2A10")
    return c.pixels()


CLUE_DRAWINGS = {"IZOLENTA": tape, "SHEM": pipe_plan, "F_BED_CLUE": token}


def matchbox(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=1), c.linear([(0, "FFC8A040"), (1, "FF8A6020")]))
    c.shapes(lambda s: s.rect((6, 5, w - 6, h - 5), "FF1A3A6A"))
    return c.pixels()


def hairpin(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.line([(3, h / 2 - 2), (w - 3, h / 2 - 2)], "FF1A1A1C", 2), s.line([(3, h / 2 + 2), (w - 6, h / 2 + 2)], "FF1A1A1C", 2)))
    return c.pixels()


def room_key(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.ellipse((w - 18, 4, w - 2, h - 4), "FFFFFFFF"), "FF2A4A8A")
    c.paint(lambda s: s.rect((4, h / 2 - 2, w - 16, h / 2 + 2), "FFFFFFFF"), c.brass(1.0))
    c.shapes(lambda s: s.rect((4, h / 2, 10, h - 6), "FFB08A46"))
    return c.pixels()


HIDDEN_DRAWINGS = {"MATCHBOX": matchbox, "HAIRPIN": hairpin, "ROOM_KEY": room_key}


def broken_glass(w, h):
    x0, y0 = SPOTS["F_WINDOW"][:2]
    c = window(broken=True)
    return LIGHT.apply(c.pixels(), c.origin[0], c.origin[1])[y0 - c.origin[1]:y0 - c.origin[1] + h, x0 - c.origin[0]:x0 - c.origin[0] + w]


def cracked_mirror(w, h):
    """The mirror's crack: lines running out from a star, on a clear picture over the mirror."""
    c = kit.Canvas(w, h)
    cx, cy = w * 0.6, h * 0.4
    c.shapes(lambda s: [s.line([(cx, cy), (cx + dx, cy + dy)], "C0E8F0F4", 1.5)
                        for dx, dy in ((-40, -30), (30, -40), (25, 50), (-35, 45), (-50, 5), (20, 10))])
    return c.pixels()


def try_again(w, h):
    """The card the gas leaves: a wood-framed paper, lettered in red ink."""
    c = kit.Canvas(w, h)
    card = c.mask(lambda s: s.rect((4, 4, w - 4, h - 4), "FFFFFFFF", radius=6))
    c.shadow(card, 6, 0.8, 3, 5)
    c.paint(card, c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 6030, "x", 0.04))
    c.paint(lambda s: s.rect((14, 14, w - 14, h - 14), "FFFFFFFF"), k.paper(w, h, kit.PAPER, 6031, 0.12))
    c.text((w / 2, h / 2 - 22), "The gas was quicker", kit.SERIF_BOLD, 20, "FFA01818", plate=(18, w - 18))
    c.text((w / 2, h / 2 + 22), "Take this card to try again", kit.SERIF_ITALIC, 14, "FF2A1A10", plate=(18, w - 18))
    return c.pixels()


def gas_puff(w, h):
    """One puff of the gas: a soft green-grey cloud, densest in the middle, clear at the edge."""
    ys, xs = np.mgrid[0:h, 0:w]
    r = np.hypot(xs - (w - 1) / 2, ys - (h - 1) / 2) / (w / 2)
    noise = k.smooth_noise(w, h, 8, 6040)
    out = np.zeros((h, w, 4))
    out[:, :, :3] = kit.color("FF9AA890")[:3]
    out[:, :, 3] = np.clip(1 - r, 0, 1) ** 1.6 * (0.55 + 0.25 * noise)
    return out


def box_picture(name, box, draw):
    x0, y0, x1, y1 = box
    return Picture(name, name + ".png", x0, y0, x1 - x0, y1 - y0, PLAIN, draw)


SCENE = Scene("Motel", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    *[kit.placed(LIGHT, name, box, OBJECT_DRAWINGS[name], lift=0.45) for name, box in OBJECTS.items()],
    *[kit.placed(LIGHT, name, box, CLUE_DRAWINGS[name], lift=0.5) for name, box in CLUES.items()],
    *[kit.placed(LIGHT, name, box, HIDDEN_DRAWINGS[name], lift=0.45) for name, box in HIDDEN.items()],
    box_picture("BROKGLASS", BROKEN["BROKGLASS"], broken_glass),
    kit.placed(LIGHT, "ZERKALOBROKEN", BROKEN["ZERKALOBROKEN"], cracked_mirror, lift=0.6),
    box_picture("TRYAGAIN", TRYAGAIN, try_again),
    Picture("par", "par.png", 0, 0, 48, 48, PLAIN, gas_puff),
])
