"""Gunsmith (case 2): the gun shop on Gaslight Row at night, entered by the hanging sign right
of the Row's gas lamp. 845 x 768, drawn right of the game panel.

BACKGROUND is the shop: a rack of long guns on the back wall, a glass counter across the
middle under a hanging lamp, the bookkeeper's ledger desk in the back corner and the door
back out to the Row. The spots SHOP_DOOR and LEDGER_DESK are cut from it. SPYPANEL is the
shop's brass-framed card board along the foot of the room, on which the game draws Maren's
room task as pictures in the slots SPYOBJ_1 .. SPYOBJ_4 (clear areas in the layout, SLOTS
below). The task's hidden objects, in four groups (their I-spy groups in OBJECTS): two
pistols, two cartridge boxes, two holsters and one knife. Their pictures, ispy_PISTOL,
ispy_CARTRIDGE, ispy_HOLSTER and ispy_KNIFE (80 x 80, on a paper card), and ispy_FINDED, the
red FOUND stamp drawn over a complete group's greyed picture.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(400, 330, 300, 230, kit.LAMP, 0.95),      # the lamp over the counter
    Light(690, 380, 150, 170, kit.LAMP, 0.7),       # the desk's own lamp
    Light(420, 700, 340, 90, kit.LAMP, 0.35),       # the card board's light
], ambient=0.22, vignette=0.55, seed=6200)

FLOOR = 560
COUNTER = (150, 420, 560, 540)
SPOTS = {
    "SHOP_DOOR": (20, 230, 130, 600),        # the door back out to the Row
    "LEDGER_DESK": (600, 330, 820, 540),     # the bookkeeper's desk in the back corner
}
PANEL = (140, 640, 705, 760)
SLOT = 80
SLOTS = [(170 + i * 135, 660) for i in range(4)]
# Object -> (its I-spy group, its box in the scene).
OBJECTS = {
    "PISTOL_1": ("PISTOL", (200, 470, 290, 510)),
    "PISTOL_2": ("PISTOL", (640, 346, 712, 378)),
    "CARTRIDGE_1": ("CARTRIDGE", (420, 478, 470, 512)),
    "CARTRIDGE_2": ("CARTRIDGE", (300, 230, 342, 258)),
    "HOLSTER_1": ("HOLSTER", (160, 300, 204, 370)),
    "HOLSTER_2": ("HOLSTER", (520, 560, 570, 620)),
    "KNIFE": ("", (330, 440, 400, 456)),
}
GROUPS = ("PISTOL", "CARTRIDGE", "HOLSTER", "KNIFE")


def walls(out):
    """Dark boards, a shelf and a rack of long guns behind the counter."""
    c = kit.Canvas(W, FLOOR)
    c.paint(lambda s: s.rect((0, 0, W, FLOOR), "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 6201, "x", 0.02))
    c.shapes(lambda s: s.rect((150, 120, 560, 132), "FF3A1E0C"))
    c.shapes(lambda s: s.rect((280, 258, 600, 268), "FF3A1E0C"))
    for i in range(7):
        x = 190 + i * 52
        c.shapes(lambda s, x=x: (s.line([(x, 140), (x + 8, 250)], "FF1A0E06", 7), s.line([(x + 8, 250), (x + 12, 260)], "FF5A3218", 9)))
        c.paint(lambda s, x=x: s.rect((x - 2, 140, x + 3, 200), "FFFFFFFF"), c.brass(0.6))
    c.shapes(lambda s: s.rect((0, FLOOR - 6, W, FLOOR), "FF140A04"))
    c.place(out)


def counter(out):
    """The glass counter on its wooden base, lit from the lamp above."""
    x0, y0, x1, y1 = COUNTER
    c = kit.Canvas.around(x0, y0 - 40, x1, y1 + 20, 10)
    base = c.mask(lambda s: s.rect((x0, y0, x1, y1 + 20), "FFFFFFFF", radius=3))
    c.shadow(base, 6, 0.7, 3, 6)
    c.paint(base, c.wood("2E1608", "5A3218", 6202, "x", 0.03))
    glass = c.mask(lambda s: s.rect((x0 + 10, y0 + 8, x1 - 10, y0 + 50), "FFFFFFFF"))
    c.paint(glass, c.linear([(0, "A06C8CC8"), (1, "602A3A50")], 90))
    c.glow(glass, (x0 + x1) / 2, y0 + 12, 160, 20, "FFFFFFFF", 0.3)
    c.shapes(lambda s: s.rect((x0, y0 - 4, x1, y0 + 4), "FF8A5A2E"))
    c.place(out)


def lamp(out):
    c = kit.Canvas(200, 140, (300, 0))
    c.shapes(lambda s: s.line([(400, 0), (400, 70)], "FF1A1410", 3))
    shade = c.mask(lambda s: s.polygon([(360, 110), (440, 110), (420, 70), (380, 70)], "FFFFFFFF"))
    c.paint(shade, c.brass(0.9, 70, 110))
    c.glow(shade, 400, 110, 50, 20, kit.LAMP, 0.8)
    c.place(out)


def door(out):
    x0, y0, x1, y1 = SPOTS["SHOP_DOOR"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    leaf = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=4))
    c.shadow(leaf, 5, 0.7, 3, 3)
    c.paint(leaf, c.wood("2E1608", "5A3218", 6203, "y", 0.04))
    c.paint(lambda s: s.rect((x0 + 14, y0 + 24, x1 - 14, y0 + 150), "FFFFFFFF"), c.linear([(0, "FF1C2840"), (1, "FF0A0E1C")], 90))
    c.paint(lambda s: s.ellipse((x1 - 26, y0 + 190, x1 - 12, y0 + 204), "FFFFFFFF"), c.brass(1.0, y0 + 190, y0 + 204))
    c.text(((x0 + x1) / 2, y0 + 12), "EXIT", kit.SERIF_BOLD, 12, "FFF2D894", spacing=2)
    c.place(out)


def ledger_desk(out):
    """A clerk's desk: a ledger open on it, a green-shaded lamp, a drawer with a brass lock."""
    x0, y0, x1, y1 = SPOTS["LEDGER_DESK"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    top = c.mask(lambda s: s.rect((x0 + 4, y0 + 80, x1 - 4, y0 + 100), "FFFFFFFF"))
    c.shadow(top, 6, 0.7, 3, 5)
    c.paint(top, c.wood("3A1C0C", "6A3A18", 6204, "x", 0.03))
    body = c.mask(lambda s: s.rect((x0 + 14, y0 + 100, x1 - 14, y1), "FFFFFFFF"))
    c.paint(body, c.wood("24100A", "4A2412", 6205, "y", 0.03))
    c.shapes(lambda s: s.rect((x0 + 60, y0 + 112, x1 - 60, y0 + 150), None, outline="FF140804", width=3))
    c.paint(lambda s: s.ellipse((x0 + 103, y0 + 122, x0 + 117, y0 + 140), "FFFFFFFF"), c.brass(1.1, y0 + 122, y0 + 140))
    c.paint(lambda s: s.polygon([(x0 + 40, y0 + 80), (x0 + 120, y0 + 74), (x0 + 124, y0 + 84), (x0 + 44, y0 + 90)], "FFFFFFFF"),
            k.paper(c.w, c.h, kit.PAPER, 6206, 0.15))
    shade = c.mask(lambda s: s.polygon([(x1 - 80, y0 + 36), (x1 - 20, y0 + 36), (x1 - 32, y0 + 14), (x1 - 68, y0 + 14)], "FFFFFFFF"))
    c.paint(shade, c.linear([(0, "FF1E5A32"), (1, "FF0E2E1A")], 90))
    c.shapes(lambda s: s.line([(x1 - 50, y0 + 36), (x1 - 50, y0 + 80)], "FFB08A46", 3))
    c.text(((x0 + x1) / 2, y0 + 170), "LEDGERS", kit.SERIF_BOLD, 11, "FFF2D894", spacing=1.5)
    c.place(out)


def floor(out):
    k.over(out, kit.textured(W, H - FLOOR, "2A180C", 6207, 0.2, 12), 0, FLOOR)


def card_board(w, h):
    """The brass-framed board of cards along the foot of the room: four dark card places."""
    c = kit.Canvas(w, h)
    board = c.mask(lambda s: s.rect((4, 4, w - 4, h - 4), "FFFFFFFF", radius=6))
    c.shadow(board, 4, 0.8, 2, 3)
    c.paint(board, c.wood("1E1008", "3A200E", 6208, "x", 0.02))
    c.shapes(lambda s: s.rect((8, 8, w - 8, h - 8), None, outline="FFB08A46", width=3))
    c.shapes(lambda s: [s.rect((x - PANEL[0] - 4, y - PANEL[1] - 4, x - PANEL[0] + SLOT + 4, y - PANEL[1] + SLOT + 4),
                               "FF0E0804", radius=3) for x, y in SLOTS])
    return c.pixels()


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    floor(out)
    lamp(out)
    counter(out)
    ledger_desk(out)
    door(out)
    return LIGHT.apply(out)


# ---- the objects, drawn unlit in their own boxes ----

def pistol(w, h):
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: (s.rect((w * 0.05, h * 0.15, w * 0.95, h * 0.45), "FFFFFFFF", radius=3),
                             s.polygon([(w * 0.6, h * 0.4), (w * 0.85, h * 0.4), (w * 0.78, h * 0.95), (w * 0.6, h * 0.95)], "FFFFFFFF")))
    c.shadow(body, 2, 0.6, 1, 2)
    c.paint(body, c.linear([(0, "FF5A5A60"), (1, "FF1E1E24")], 90))
    c.paint(lambda s: s.polygon([(w * 0.62, h * 0.45), (w * 0.82, h * 0.45), (w * 0.76, h * 0.92), (w * 0.63, h * 0.92)], "FFFFFFFF"),
            c.wood("3A1C0C", "7A4A22", 6210, "y", 0.05))
    return c.pixels()


def cartridge_box(w, h):
    c = kit.Canvas(w, h)
    box = c.mask(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=2))
    c.shadow(box, 2, 0.6, 1, 2)
    c.paint(box, c.linear([(0, "FFC0A050"), (1, "FF8A6A24")], 90))
    c.shapes(lambda s: s.rect((4, h * 0.35, w - 4, h * 0.65), "FFA01818"))
    return c.pixels()


def holster(w, h):
    c = kit.Canvas(w, h)
    leather = c.mask(lambda s: s.polygon([(w * 0.15, 2), (w * 0.85, 2), (w * 0.7, h - 2), (w * 0.3, h - 2)], "FFFFFFFF"))
    c.shadow(leather, 2, 0.6, 1, 2)
    c.paint(leather, c.linear([(0, "FF6A3A18"), (1, "FF3A1C0C")], 90))
    c.shapes(lambda s: s.line([(w * 0.2, h * 0.2), (w * 0.8, h * 0.2)], "FFB08A46", 2))
    return c.pixels()


def knife(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.polygon([(w * 0.4, h * 0.25), (w - 2, h * 0.4), (w * 0.4, h * 0.75)], "FFFFFFFF"),
            c.linear([(0, "FFE0E0E8"), (1, "FF8A8A94")], 90))
    c.paint(lambda s: s.rect((2, h * 0.2, w * 0.4, h * 0.8), "FFFFFFFF", radius=2), c.wood("2A140A", "5A3218", 6211, "x", 0.05))
    return c.pixels()


DRAWINGS = {"PISTOL": pistol, "CARTRIDGE": cartridge_box, "HOLSTER": holster, "KNIFE": knife}


def task_picture(group):
    """A group's picture for the card board: its object on a paper card."""
    def draw(w, h):
        card = kit.Canvas(w, h)
        card.paint(lambda s: s.rect((1, 1, w - 1, h - 1), "FFFFFFFF", radius=4), k.paper(w, h, kit.PAPER, 6212, 0.12))
        card.over(kit.fit(DRAWINGS[group](96, 64), w - 12, h - 24), 6, 4)
        return card.pixels()
    return draw


def found_stamp(w, h):
    """The red FOUND stamp: a ruled box turned a little, clear around it."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.rect((6, h * 0.34, w - 6, h * 0.66), None, outline="FFA01818", width=3))
    c.text((w / 2, h / 2), "FOUND", kit.SERIF_BOLD, 12, "FFA01818", spacing=1, plate=(9, w - 9))
    return kit.rotate(c.pixels(), 12)


SCENE = Scene("Gunsmith", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    kit.placed(LIGHT, "SPYPANEL", PANEL, card_board, lift=0.55),
    *[kit.placed(LIGHT, name, box, lambda w, h, g=group or name: DRAWINGS[g](w, h), lift=0.55)
      for name, (group, box) in OBJECTS.items()],
    *[Picture("ispy_" + group, "ispy_" + group + ".png", 0, 0, SLOT, SLOT, PLAIN, task_picture(group)) for group in GROUPS],
    Picture("ispy_FINDED", "ispy_FINDED.png", 0, 0, SLOT, SLOT, PLAIN, found_stamp),
])
