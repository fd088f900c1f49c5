"""RecordShop (case 2): the gramophone-record shop on Gaslight Row after hours, its counter
under a green-shaded lamp. 845 x 768, drawn right of the game panel.

BACKGROUND is the shop: shelves of record sleeves, a cabinet gramophone with its brass horn,
and on the counter an open carrying box lined with felt, with three round wells numbered 1 to
3, a small brass pointer at the top of each (the game's CDBOX covers the box, its slot centres
CD_1 .. CD_3 are the wells' centres, WELLS below). RECORD_1 .. RECORD_3 are the three records
in their paper sleeves lying on the counter (each with its _icon), picked up first. DISC_1 ..
DISC_3 are the bare black discs, each with a gold pointer and its number printed at the top of
its grooves: a disc stands upright when they point at the well's pointer. DISC_1_ .. DISC_3_
are their paper labels, as large as the discs with the label in the middle, so that a label
laid on its disc's corner covers its middle; the game draws them over the discs in the wells
and, while a record is held, over its disc at the cursor.
"""
import art_kit as k
from scenes import ICON, PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(420, 330, 430, 330, kit.LAMP, 0.95),   # the shaded lamp over the counter
    Light(740, 200, 170, 220, kit.LAMP, 0.35),   # the gramophone's brass catching it
], ambient=0.3, vignette=0.5, seed=5401)

COUNTER_TOP = 470                      # the counter's top edge; its front drops at FRONT
FRONT = 650
BOX = (150, 240, 700, 470)             # the carrying box on the counter (CDBOX)
WELLS = [(265, 355), (425, 355), (585, 355)]   # the wells' centres: CD_1 .. CD_3
WELL_R = 64                            # a well's radius; the discs lie in them
DISC = 120                             # a disc's picture, square
LABEL_R = 25                           # the paper label's radius
SLEEVE = 84                            # a record's sleeve, square
SLEEVES = [(196, 520), (382, 548), (566, 516)]  # the sleeves' corners on the counter
# Each record's label: paper colour, ink colour.
LABELS = [("A01818", "F2D894"), ("2A4A7A", "E8D8B4"), ("3A5A2A", "F2D894")]
CATCH_RADIUS = 60                      # the room's radius (room_ext.ini)


def disc_corner(number):
    """Where disc n lies in its well: its picture's top-left corner."""
    cx, cy = WELLS[number - 1]
    return cx - DISC // 2, cy - DISC // 2


# ------------------------------------------------------------------------- the shop


def shelves(out):
    """The back wall: dark panelling, three shelves of sleeves standing on edge."""
    k.over(out, kit.textured(W, COUNTER_TOP, "1E1812", 5402, 0.2, 22), 0, 0)
    c = kit.Canvas(W, COUNTER_TOP)
    for row, y in enumerate((40, 130, 220)):
        c.paint(lambda s, y=y: s.rect((20, y + 70, 640, y + 80), "FFFFFFFF"), c.wood("2A1408", "4E2A12", 5403 + row, "x", 0.04))
        x = 28
        n = 0
        while x < 630:
            width = 6 + (n * 7 + row * 3) % 5
            tone = ("5A2A1A", "2A3A4A", "6A5A3A", "3A2A3A", "7A6A4A")[(n + row) % 5]
            c.shapes(lambda s, x=x, y=y, width=width, tone=tone: s.rect((x, y + 12 + (n % 3) * 2, x + width, y + 70), "FF" + tone))
            x += width + 1
            n += 1
    c.place(out)


def gramophone(out):
    """A cabinet gramophone at the right with its brass horn turned to the room."""
    c = kit.Canvas.around(660, 60, 840, 470, 10)
    cabinet = c.mask(lambda s: s.rect((680, 300, 830, 470), "FFFFFFFF", radius=4))
    c.shadow(cabinet, 8, 0.7, 5, 6)
    c.paint(cabinet, c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 5404, "y", 0.06))
    horn = c.mask(lambda s: s.polygon([(740, 300), (752, 300), (830, 90), (700, 70)], "FFFFFFFF"))
    c.paint(horn, c.brass(0.9, 70, 300))
    c.shapes(lambda s: s.ellipse((700, 60, 832, 110), "FF2A1A0A"))
    c.place(out)


def counter(out):
    """The counter's polished top and its panelled front."""
    k.over(out, k.wood(W, FRONT - COUNTER_TOP, "3A1C0C", "6A3A18", 5405, "x", 0.05), 0, COUNTER_TOP)
    k.over(out, k.wood(W, H - FRONT, kit.WOOD_DARK, kit.WOOD_LIGHT, 5406, "y", 0.05), 0, FRONT)
    c = kit.Canvas(W, H - COUNTER_TOP, (0, COUNTER_TOP))
    c.shapes(lambda s: (s.rect((0, COUNTER_TOP, W, COUNTER_TOP + 4), "FF8A5A2A"),
                        s.rect((0, FRONT - 4, W, FRONT + 4), "FF140A04"),
                        [s.rect((x, FRONT + 24, x + 180, H - 20), None, outline="FF160A04", width=3)
                         for x in range(30, W, 205)]))
    c.place(out)


def carrying_box(out):
    """The open box: a wooden rim, green felt, three round wells with their numbers and
    pointers."""
    x0, y0, x1, y1 = BOX
    c = kit.Canvas.around(x0, y0, x1, y1, 16)
    body = c.mask(lambda s: s.rect(BOX, "FFFFFFFF", radius=8))
    c.shadow(body, 10, 0.8, 6, 8)
    c.paint(body, c.wood("4A2A12", "7A4A22", 5407, "x", 0.05))
    c.paint(lambda s: s.rect((x0 + 16, y0 + 16, x1 - 16, y1 - 16), "FFFFFFFF", radius=4),
            kit.textured(c.w, c.h, "1E3A28", 5408, 0.25, 6))
    for number, (cx, cy) in enumerate(WELLS, 1):
        well = c.mask(lambda s, cx=cx, cy=cy: s.ellipse((cx - WELL_R, cy - WELL_R, cx + WELL_R, cy + WELL_R), "FFFFFFFF"))
        c.darken(well, 0.7)
        c.shapes(lambda s, cx=cx, cy=cy: s.ellipse((cx - WELL_R, cy - WELL_R, cx + WELL_R, cy + WELL_R), None, "FF0C140E", 3))
        c.paint(lambda s, cx=cx, cy=cy: s.polygon([(cx - 7, cy - WELL_R - 10), (cx + 7, cy - WELL_R - 10), (cx, cy - WELL_R + 2)],
                                                  "FFFFFFFF"), c.brass(1.1, cy - WELL_R - 10, cy - WELL_R + 2))
        c.text((cx, cy + WELL_R + 10), str(number), kit.SERIF_BOLD, 14, "FFB08A46")
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    shelves(out)
    gramophone(out)
    counter(out)
    carrying_box(out)
    return LIGHT.apply(out)


# ------------------------------------------------------------------------- the records


def bare_disc(number):
    """A black shellac disc, its grooves, a sheen, and at the top its gold pointer and number;
    the middle is left for the label."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        r = w / 2 - 2
        body = c.mask(lambda s: s.ellipse((w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r), "FFFFFFFF"))
        c.paint(body, "FF0C0C0E")
        c.shapes(lambda s: [s.ellipse((w / 2 - g, h / 2 - g, w / 2 + g, h / 2 + g), None, "FF26262C", 1)
                            for g in range(LABEL_R + 4, int(r) - 2, 3)])
        c.glow(body, w * 0.3, h * 0.3, w * 0.4, h * 0.25, "FFFFFFFF", 0.12)
        c.shapes(lambda s: (s.polygon([(w / 2 - 6, 14), (w / 2 + 6, 14), (w / 2, 3)], "FFD8B060"),
                            s.text((w / 2, 24), "No. %d" % number, kit.SERIF_BOLD, 9, "FFD8B060")))
        return c.pixels()
    return draw


def label(number):
    """The disc's paper label alone, in the middle of a disc-sized picture, with its hole."""
    paper, ink = LABELS[number - 1]

    def draw(w, h):
        c = kit.Canvas(w, h)
        disc = c.mask(lambda s: s.ellipse((w / 2 - LABEL_R, h / 2 - LABEL_R, w / 2 + LABEL_R, h / 2 + LABEL_R), "FFFFFFFF"))
        c.paint(disc, k.paper(w, h, paper, 5410 + number, 0.15))
        c.shapes(lambda s: (s.ellipse((w / 2 - LABEL_R + 3, h / 2 - LABEL_R + 3, w / 2 + LABEL_R - 3, h / 2 + LABEL_R - 3),
                                      None, "FF" + ink, 1),
                            s.text((w / 2, h / 2 - 11), "NOCTURNE", kit.SERIF_BOLD, 6, "FF" + ink),
                            s.text((w / 2, h / 2 + 12), str(number), kit.SERIF_BOLD, 10, "FF" + ink),
                            s.ellipse((w / 2 - 3, h / 2 - 3, w / 2 + 3, h / 2 + 3), "FF0A0A0A")))
        return c.pixels()
    return draw


def sleeve(number):
    """A record in its brown paper sleeve, the label showing through the round hole."""
    paper, ink = LABELS[number - 1]

    def draw(w, h):
        c = kit.Canvas(w, h)
        body = c.mask(lambda s: s.rect((3, 3, w - 4, h - 4), "FFFFFFFF", radius=2))
        c.shadow(body, 3, 0.7, 2, 3)
        c.paint(body, k.paper(w, h, "8A6A44", 5420 + number, 0.2))
        c.paint(lambda s: s.ellipse((w / 2 - 16, h / 2 - 16, w / 2 + 16, h / 2 + 16), "FFFFFFFF"), k.paper(w, h, paper, 5430 + number, 0.1))
        c.shapes(lambda s: (s.text((w / 2, h / 2), str(number), kit.SERIF_BOLD, 12, "FF" + ink),
                            s.rect((w - 14, 3, w - 4, h - 4), "40000000")))
        return c.pixels()
    return draw


def records():
    pictures = []
    for number in (1, 2, 3):
        x, y = disc_corner(number)
        sx, sy = SLEEVES[number - 1]
        name = "%d" % number
        pictures += [
            Picture("DISC_" + name, "DISC_%s.png" % name, x, y, DISC, DISC, PLAIN,
                    kit.lit(LIGHT, x, y, 0.4)(bare_disc(number))),
            Picture("DISC_%s_" % name, "DISC_%s_.png" % name, x, y, DISC, DISC, PLAIN,
                    kit.lit(LIGHT, x, y, 0.5)(label(number))),
            Picture("RECORD_" + name, "RECORD_%s.png" % name, sx, sy, SLEEVE, SLEEVE, PLAIN,
                    kit.lit(LIGHT, sx, sy, 0.55)(sleeve(number))),
            Picture("RECORD_%s_icon" % name, "RECORD_%s_icon.png" % name, 0, 0, 38, 38, ICON,
                    lambda w, h, number=number: kit.icon(sleeve(number)(SLEEVE, SLEEVE), w, h)),
        ]
    return pictures


SCENE = Scene("RecordShop", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *records(),
])
