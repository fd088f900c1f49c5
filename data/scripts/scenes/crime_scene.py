"""The CrimeScene: Vera Lind's dressing room at the Lamplight Club, after the show. 845 x 768.
The bulbs round the vanity mirror are the warm light; a wall lamp glows by the door.

Twelve hidden objects: FAN, GLOVE, LIPSTICK, PERFUME, FEATHER, MICROPHONE, ROSE, SHEET_MUSIC,
HAIRBRUSH, POWDER_PUFF, CHAMPAGNE, PEARLS. Other items: CARPET (the rug, cut from the
background: the UV lamp is used on it), TRAIL (what the UV lamp shows on the rug: scuffed
steps glowing violet, leading to the door), CUFFLINK (with CUFFLINK_icon) at the trail's end,
VANITY_SPOT (the vanity table, cut from the background) and FELIX_ARDENT (the pianist's
photograph tucked into the mirror's frame, an investigation card).
"""
import numpy as np

import art_kit as k
from scenes import ICON, PLAIN, Picture, Scene
from scenes import kit
from scenes import props
from scenes.kit import Light

W, H = 845, 768
FLOOR = 560
MIRROR = (450, 86, 750, 380)
TABLE_TOP = 410
RUG = (150, 606, 600, 752)
LIGHT = kit.Lighting(W, H, [
    Light(600, 260, 360, 360, kit.LAMP, 0.95),   # the bulbs round the mirror
    Light(600, 470, 300, 160, kit.LAMP, 0.5),    # their light on the table
    Light(380, 660, 380, 200, kit.LAMP, 0.35),   # spilling on the rug
    Light(800, 200, 140, 160, "FFC890", 0.4),    # the wall lamp by the door
], ambient=0.24, seed=3201)


# ------------------------------------------------------------------------- the room


def walls(out):
    paper = kit.textured(W, FLOOR, "3A1418", 3202, 0.2, 26)
    # A damask of faint diamonds.
    ys, xs = np.mgrid[0:FLOOR, 0:W].astype(float)
    diamonds = (np.abs((xs % 48) - 24) + np.abs((ys % 64) - 32)) < 9
    paper[:, :, :3] *= np.where(diamonds, 1.18, 1.0)[:, :, None]
    k.over(out, paper, 0, 0)
    trim = kit.Canvas(W, 40, (0, FLOOR - 30))
    trim.paint(lambda s: s.rect((0, FLOOR - 26, W, FLOOR + 4), "FFFFFFFF"), trim.wood("1A0A06", "3A1A0C", 3203, "x", 0.03))
    trim.shapes(lambda s: s.rect((0, FLOOR - 26, W, FLOOR - 23), "FF8A5A2E"))
    trim.place(out)
    floor = k.wood(W, H - FLOOR, "24120A", "4A2614", 3204, "x", 0.012)
    for y in range(0, H - FLOOR, 26):
        floor[y:y + 1, :, :3] *= 0.4
    floor[:, :, :3] *= np.linspace(0.7, 1.1, H - FLOOR)[:, None, None]
    k.over(out, floor, 0, FLOOR + 4)
    cornice = kit.Canvas(W, 22)
    cornice.shapes(lambda s: (s.rect((0, 0, W, 16), "FF1A0A08"), s.rect((0, 16, W, 20), "FF7A4A24")))
    cornice.place(out)


def door(out):
    x0, y0, x1, y1 = 770, 110, 845, FLOOR
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.shapes(lambda s: s.rect((x0 - 10, y0 - 10, x1 + 10, y1), "FF1E0E08"))
    c.over(k.wood(x1 - x0, y1 - y0, "2A1408", "4E2812", 3205, "y", 0.03), x0, y0)
    c.shapes(lambda s: [s.rect(b, None, outline="FF140804", width=3) for b in ((x0 + 12, y0 + 20, x1 + 4, y0 + 200), (x0 + 12, y0 + 220, x1 + 4, y1 - 20))])
    # A brass star on the door: the star's dressing room.
    star = [(x0 + 44 + 16 * (1 if i % 2 == 0 else 0.42) * np.sin(i * np.pi / 5), y0 + 150 - 16 * (1 if i % 2 == 0 else 0.42) * np.cos(i * np.pi / 5))
            for i in range(10)]
    c.paint(lambda s: s.polygon(star, "FFFFFFFF"), c.brass(1.1, y0 + 134, y0 + 166))
    c.place(out)
    lamp = kit.Canvas.around(786, 170, 818, 214, 6)
    lamp.paint(lambda s: s.polygon([(790, 174), (814, 174), (818, 204), (786, 204)], "FFFFFFFF"),
               lamp.linear([(0, "FFFFE6B0"), (1, "FFE0A050")], 90))
    lamp.paint(lambda s: s.rect((796, 204, 808, 214), "FFFFFFFF"), lamp.brass(1.0))
    lamp.place(out)


def screen(out):
    """A folding screen of three lacquered panels, a gown thrown over it."""
    c = kit.Canvas.around(20, 150, 240, 600, 14)
    panels = [((24, 170), (90, 160), (92, 596), (26, 600)), ((92, 160), (160, 170), (158, 590), (92, 596)),
              ((160, 170), (226, 160), (228, 600), (158, 590))]
    for index, points in enumerate(panels):
        panel = c.mask(lambda s, p=points: s.polygon(p, "FFFFFFFF"))
        if index == 0:
            c.shadow(c.mask(lambda s: [s.polygon(p, "FFFFFFFF") for p in panels]), 10, 0.7, 12, 6)
        c.paint(panel, c.linear([(0, "FF1A1210"), (1, "FF0E0808")] if index != 1 else [(0, "FF221814"), (1, "FF120A0A")], 0))
    # Gold herons and reeds painted on the panels.
    c.shapes(lambda s: [(s.line([(x, 560), (x + 6, 420), (x + 2, 300)], "A0B08A46", 1.5),
                         s.polygon([(x + 2, 300), (x + 14, 290), (x + 24, 296), (x + 12, 304)], "C0D8B060")) for x in (44, 112, 180)], opacity=0.8)
    c.paint(lambda s: [s.rect((p[0][0] - 2, 164, p[0][0] + 2, 598), "FFFFFFFF") for p in panels[1:]], c.brass(0.8))
    # The gown: dark blue satin falling over the middle panel.
    gown = c.mask(lambda s: s.polygon([(96, 166), (150, 164), (156, 200), (170, 330), (150, 420), (120, 400), (104, 300), (92, 200)], "FFFFFFFF"))
    c.paint(gown, c.cylinder("22306A", 92, 170, 0.35, shine=0.5))
    c.shapes(lambda s: [s.line([(110 + i * 10, 200), (116 + i * 9, 380)], "40000010", 2) for i in range(4)])
    c.place(out)


def vanity(out):
    """The dressing table and its mirror framed with bulbs."""
    mx0, my0, mx1, my1 = MIRROR
    c = kit.Canvas.around(420, 60, 780, 560, 14)
    # Table: top, a drawer on each side, the gap for the stool.
    c.shadow(c.mask(lambda s: s.rect((430, TABLE_TOP, 770, 552), "FFFFFFFF")), 8, 0.7, 8, 6)
    c.paint(lambda s: (s.rect((430, TABLE_TOP + 20, 520, 552), "FFFFFFFF"), s.rect((680, TABLE_TOP + 20, 770, 552), "FFFFFFFF"),
                       s.rect((520, TABLE_TOP + 20, 680, 470), "FFFFFFFF")), c.wood("E8DCC8", "C8B8A0", 3206, "y", 0.02))
    c.shapes(lambda s: [s.rect(b, None, outline="FF8A7A60", width=2) for b in ((440, 438, 510, 490), (440, 496, 510, 546), (690, 438, 760, 490),
                                                                               (690, 496, 760, 546), (528, 436, 672, 464))])
    c.paint(lambda s: [s.ellipse((cx - 4, cy - 4, cx + 4, cy + 4), "FFFFFFFF") for cx in (475, 725) for cy in (464, 521)] +
            [s.ellipse((596, 446, 604, 454), "FFFFFFFF")], c.brass(1.1))
    c.paint(lambda s: s.rect((424, TABLE_TOP, 776, TABLE_TOP + 22), "FFFFFFFF", radius=3), c.linear([(0, "FFF4ECDC"), (1, "FFB8A888")], 90))
    c.shapes(lambda s: s.rect((424, TABLE_TOP + 18, 776, TABLE_TOP + 22), "FF8A7A60"))
    # The mirror: a silvered glass reflecting the dark room, in a cream frame.
    c.paint(lambda s: s.rect((mx0 - 16, my0 - 16, mx1 + 16, my1 + 2), "FFFFFFFF", radius=10), c.linear([(0, "FFF0E4CC"), (1, "FFB8A888")], 90))
    glass = c.mask(lambda s: s.rect((mx0, my0, mx1, my1), "FFFFFFFF", radius=4))
    c.paint(glass, c.linear([(0, "FF2A2C34"), (0.6, "FF1A1A22"), (1, "FF2A262A")], 100))
    c.shapes(lambda s: (s.polygon([(mx0 + 20, my1), (mx0 + 60, my0 + 40), (mx0 + 120, my0 + 40), (mx0 + 90, my1)], "18FFFFFF"),
                        s.polygon([(mx1 - 80, my1), (mx1 - 50, my0 + 100), (mx1 - 30, my0 + 100), (mx1 - 50, my1)], "10FFFFFF")))
    # Bulbs all round the frame.
    bulbs = [(x, my0 - 8) for x in np.linspace(mx0 + 10, mx1 - 10, 7)] + [(mx0 - 8, y) for y in np.linspace(my0 + 30, my1 - 20, 5)] + \
            [(mx1 + 8, y) for y in np.linspace(my0 + 30, my1 - 20, 5)]
    c.shapes(lambda s: [s.ellipse((x - 9, y - 9, x + 9, y + 9), "FFFFF4D8") for x, y in bulbs], blur=4)
    c.shapes(lambda s: [s.ellipse((x - 6, y - 6, x + 6, y + 6), "FFFFFCF0") for x, y in bulbs])
    c.place(out)


def rug(out):
    x0, y0, x1, y1 = RUG
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    shape = c.mask(lambda s: s.polygon([(x0 + 30, y0), (x1 - 30, y0), (x1, y1), (x0, y1)], "FFFFFFFF"))
    c.shadow(shape, 3, 0.6, 0, 3)
    c.paint(shape, kit.textured(c.w, c.h, "5A1418", 3207, 0.25, 6))
    c.shapes(lambda s: (s.polygon([(x0 + 44, y0 + 12), (x1 - 44, y0 + 12), (x1 - 16, y1 - 12), (x0 + 16, y1 - 12)], None) if False else
                        s.line([(x0 + 44, y0 + 12), (x1 - 44, y0 + 12), (x1 - 16, y1 - 12), (x0 + 16, y1 - 12), (x0 + 44, y0 + 12)], "FFB08A46", 3)))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    c.shapes(lambda s: (s.polygon([(cx, cy - 44), (cx + 110, cy), (cx, cy + 44), (cx - 110, cy)], "FF2A1A3A"),
                        s.polygon([(cx, cy - 26), (cx + 64, cy), (cx, cy + 26), (cx - 64, cy)], "FFB08A46"),
                        s.polygon([(cx, cy - 14), (cx + 34, cy), (cx, cy + 14), (cx - 34, cy)], "FF5A1418")))
    c.place(out)


def trunk_and_stool(out):
    c = kit.Canvas.around(520, 470, 845, 720, 12)
    # The stool before the table.
    c.shadow(c.mask(lambda s: s.ellipse((536, 540, 664, 580), "FFFFFFFF")), 8, 0.7, 4, 8)
    c.paint(lambda s: [s.line([(x, 560), (x + dx, 640)], "FFFFFFFF", 5) for x, dx in ((550, -8), (650, 8), (600, 0))], c.brass(0.8))
    c.paint(lambda s: s.ellipse((536, 536, 664, 572), "FFFFFFFF"), c.radial(585, 548, 70, 24, [(0, "FFC83A4A"), (1, "FF6A1420")]))
    # A steamer trunk against the wall, right of the table.
    c.shadow(c.mask(lambda s: s.rect((690, 560, 840, 680), "FFFFFFFF")), 8, 0.7, 8, 6)
    c.paint(lambda s: s.rect((690, 560, 840, 680), "FFFFFFFF", radius=4), c.linear([(0, "FF3A4A3A"), (1, "FF1E2A1E")], 90))
    c.paint(lambda s: (s.rect((690, 556, 840, 570), "FFFFFFFF"), s.rect((690, 620, 840, 628), "FFFFFFFF"),
                       s.rect((714, 556, 724, 680), "FFFFFFFF"), s.rect((806, 556, 816, 680), "FFFFFFFF")), c.wood("6A3A18", "9A5A26", 3208, "x", 0.04))
    c.paint(lambda s: s.rect((756, 572, 774, 590), "FFFFFFFF", radius=2), c.brass(1.0))
    c.place(out)


def playbill(out):
    """The Nightingale's bill on the wall, left of the mirror."""
    x0, y0, x1, y1 = 262, 90, 392, 280
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    sheet = c.mask(lambda s: s.polygon([(x0, y0 + 4), (x1, y0), (x1 + 2, y1), (x0 + 2, y1 + 2)], "FFFFFFFF"))
    c.shadow(sheet, 4, 0.7, 4, 5)
    c.paint(sheet, k.paper(c.w, c.h, "E2D0A8", 3209, 0.2))
    c.text((327, 112), "LAMPLIGHT CLUB", kit.SERIF_BOLD, 10, "FF3A2418", spacing=1, plate=(x0 + 4, x1 - 4))
    c.text((327, 134), "TONIGHT", kit.SERIF_ITALIC, 12, "FFA01818")
    c.over(props.photo("Vera", 70, 84, frame=0.02), 292, 146)
    c.text((327, 246), "VERA LIND", kit.SERIF_BOLD, 15, "FF1A1010", spacing=1.5, plate=(x0 + 4, x1 - 4))
    c.text((327, 264), "the Nightingale", kit.SERIF_ITALIC, 11, "FF3A2418")
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    door(out)
    playbill(out)
    screen(out)
    vanity(out)
    trunk_and_stool(out)
    rug(out)
    lit = LIGHT.apply(out)
    # The bulbs and the wall lamp shine on their own.
    k.add_light(lit, k.radial(W, H, 600, 80, 200, 40, 1.4) * 0.4, kit.LAMP)
    k.add_light(lit, k.radial(W, H, 802, 190, 40, 40, 1.6) * 0.8, "FFE0B070")
    return np.clip(lit, 0, 1)


# --------------------------------------------------------------------- hidden objects


def fan(w, h):
    """A lace fan, half open."""
    c = kit.Canvas(w, h)
    pivot = (w * 0.5, h * 0.92)
    ribs = np.linspace(np.radians(-70), np.radians(70), 11)
    leaf = [pivot] + [(pivot[0] + w * 0.48 * np.sin(a), pivot[1] - h * 0.86 * np.cos(a)) for a in ribs]
    body = c.mask(lambda s: s.polygon(leaf, "FFFFFFFF"))
    c.shadow(body, 2, 0.7, 2, 2)
    c.paint(body, c.radial(pivot[0], pivot[1], w * 0.5, h * 0.9, [(0, "FF1A1A1A"), (0.4, "FF2A2A2E"), (1, "FF4A4A52")]))
    c.shapes(lambda s: [s.line([pivot, (pivot[0] + w * 0.47 * np.sin(a), pivot[1] - h * 0.84 * np.cos(a))], "C0D8C8A0", 1) for a in ribs])
    c.shapes(lambda s: [s.ellipse((pivot[0] + w * 0.36 * np.sin(a) - 2, pivot[1] - h * 0.64 * np.cos(a) - 2,
                                   pivot[0] + w * 0.36 * np.sin(a) + 2, pivot[1] - h * 0.64 * np.cos(a) + 2), None, "A0E8E0D0", 0.8)
                        for a in ribs[:-1] + (ribs[1] - ribs[0]) / 2])
    c.shapes(lambda s: s.ellipse((pivot[0] - 3, pivot[1] - 3, pivot[0] + 3, pivot[1] + 3), "FFD8B460"))
    return c.pixels()


def glove(w, h):
    """A long white evening glove hanging over the screen's edge."""
    c = kit.Canvas(w, h)
    shape = c.mask(lambda s: (s.polygon([(w * 0.3, 2), (w * 0.7, 2), (w * 0.66, h * 0.7), (w * 0.34, h * 0.7)], "FFFFFFFF"),
                              s.ellipse((w * 0.22, h * 0.62, w * 0.78, h * 0.86), "FFFFFFFF"),
                              *[s.rect((w * (0.24 + 0.12 * i), h * 0.78, w * (0.33 + 0.12 * i), h * (0.96 - 0.03 * abs(i - 1.5))), "FFFFFFFF", radius=3)
                                for i in range(4)]))
    c.shadow(shape, 2, 0.7, 3, 3)
    c.paint(shape, c.cylinder("F2ECE2", w * 0.22, w * 0.78, 0.3, shine=0.2))
    c.shapes(lambda s: [s.line([(w * 0.34, h * y), (w * 0.66, h * (y + 0.02))], "30807060", 1) for y in (0.2, 0.3, 0.42)])
    return c.pixels()


def lipstick(w, h):
    c = kit.Canvas(w, h)
    case = c.mask(lambda s: s.rect((w * 0.2, h * 0.45, w * 0.8, h - 2), "FFFFFFFF", radius=2))
    c.shadow(case, 1.5, 0.8, 2, 1)
    c.paint(case, c.cylinder("D8B060", w * 0.2, w * 0.8, 0.3, shine=0.7))
    c.paint(lambda s: s.polygon([(w * 0.28, h * 0.46), (w * 0.72, h * 0.46), (w * 0.72, h * 0.16), (w * 0.28, h * 0.04)], "FFFFFFFF"),
            c.cylinder("B01A2A", w * 0.28, w * 0.72, 0.3, shine=0.5))
    return c.pixels()


def perfume(w, h):
    """A cut-glass atomizer with its silk bulb."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.line([(w * 0.5, h * 0.34), (w * 0.3, h * 0.24), (w * 0.14, h * 0.3)], "FFB08A46", 1.5))
    c.paint(lambda s: s.ellipse((2, h * 0.22, w * 0.3, h * 0.44), "FFFFFFFF"), c.radial(w * 0.12, h * 0.3, w * 0.2, h * 0.14, [(0, "FFE85A8A"), (1, "FF8A1A3A")]))
    bottle = c.mask(lambda s: (s.polygon([(w * 0.3, h * 0.5), (w * 0.5, h * 0.38), (w * 0.9, h * 0.5), (w * 0.86, h - 3), (w * 0.34, h - 3)], "FFFFFFFF"),))
    c.shadow(bottle, 2, 0.6, 3, 2)
    c.paint(bottle, c.linear([(0, "D0E8C0E0"), (0.5, "C09A5AA0"), (1, "E05A2A6A")], 20))
    c.shapes(lambda s: [s.line([(w * x, h * 0.5), (w * (x + 0.04), h - 4)], "60FFFFFF", 1) for x in (0.42, 0.58, 0.74)])
    c.paint(lambda s: s.rect((w * 0.45, h * 0.3, w * 0.58, h * 0.42), "FFFFFFFF"), c.brass(1.1))
    c.glow(bottle, w * 0.45, h * 0.6, w * 0.1, h * 0.12, "FFFFFFFF", 0.6)
    return c.pixels()


def feather(w, h):
    c = kit.Canvas(w, h)
    spine = [(w * 0.06, h * 0.8), (w * 0.5, h * 0.45), (w * 0.95, h * 0.2)]
    plume = c.mask(lambda s: s.polygon([(w * 0.12, h * 0.8), (w * 0.4, h * 0.2), (w * 0.8, h * 0.02), (w * 0.98, h * 0.18), (w * 0.7, h * 0.6),
                                        (w * 0.3, h * 0.92)], "FFFFFFFF"))
    plume = k.blur(plume, 1.5)
    c.shadow(plume, 2, 0.6, 2, 3)
    c.paint(plume, c.radial(w * 0.6, h * 0.35, w * 0.5, h * 0.5, [(0, "FFF8E8EC"), (1, "A0D8A0B0")]))
    c.shapes(lambda s: [s.line([(w * (0.2 + 0.07 * i), h * (0.72 - 0.035 * i)), (w * (0.28 + 0.07 * i), h * (0.3 - 0.02 * i))], "50C08090", 1)
                        for i in range(9)])
    c.shapes(lambda s: s.line(spine, "FFE8D8D0", 1.5))
    return c.pixels()


def microphone(w, h):
    """A ribbon microphone on a short stand."""
    c = kit.Canvas(w, h)
    c.paint(lambda s: (s.rect((w * 0.46, h * 0.5, w * 0.54, h - 8), "FFFFFFFF"), s.ellipse((w * 0.2, h - 14, w * 0.8, h - 2), "FFFFFFFF")),
            c.cylinder("B8B8B8", w * 0.2, w * 0.8, 0.3, shine=0.6))
    head = c.mask(lambda s: s.rect((w * 0.2, h * 0.04, w * 0.8, h * 0.52), "FFFFFFFF", radius=w * 0.3))
    c.shadow(head, 2, 0.7, 2, 2)
    c.paint(head, c.cylinder("C8C8C4", w * 0.2, w * 0.8, 0.3, shine=0.7))
    c.shapes(lambda s: [s.line([(w * 0.26, h * y), (w * 0.74, h * y)], "80303030", 1) for y in np.linspace(0.1, 0.46, 9)])
    c.shapes(lambda s: s.rect((w * 0.16, h * 0.25, w * 0.84, h * 0.31), "FF2A2A2E", radius=2))
    return c.pixels()


def rose(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.line([(w * 0.3, h * 0.45), (w * 0.98, h * 0.62)], "FF2A4A1A", 2.2),
                        s.polygon([(w * 0.5, h * 0.5), (w * 0.62, h * 0.3), (w * 0.66, h * 0.54)], "FF3A6A2A"),
                        s.polygon([(w * 0.72, h * 0.57), (w * 0.84, h * 0.8), (w * 0.7, h * 0.7)], "FF3A6A2A")))
    bloom = c.mask(lambda s: s.ellipse((2, h * 0.1, w * 0.42, h * 0.86), "FFFFFFFF"))
    c.shadow(bloom, 2, 0.7, 2, 2)
    c.paint(bloom, c.radial(w * 0.2, h * 0.4, w * 0.22, h * 0.4, [(0, "FFE83A4A"), (0.7, "FFA01828"), (1, "FF5A0A14")]))
    c.shapes(lambda s: [s.ellipse((w * (0.1 + 0.02 * i), h * (0.24 + 0.04 * i), w * (0.32 - 0.02 * i), h * (0.72 - 0.04 * i)), None, "A05A0A14", 1)
                        for i in range(4)])
    return c.pixels()


def sheet_music(w, h):
    c = kit.Canvas(w, h)
    for index, (dx, dy, t) in enumerate(((0, 6, -4), (12, 0, 3))):
        page = c.mask(lambda s, dx=dx, dy=dy: s.polygon([(4 + dx, 4 + dy + t), (w * 0.8 + dx, 4 + dy), (w * 0.82 + dx, h - 6 + dy - 6),
                                                         (6 + dx, h - 4 + dy - 6 + t)], "FFFFFFFF"))
        c.shadow(page, 2, 0.6, 2, 2)
        c.paint(page, k.paper(w, h, "EEE6D0", 3210 + index, 0.1))
    staves = [(h * 0.22 + 16 * j) for j in range(4)]
    c.shapes(lambda s: [s.line([(18, y + 2 * i), (w * 0.88, y + 2 * i - 2)], "A0302A24", 0.8) for y in staves for i in range(5)])
    rng = np.random.default_rng(3212)
    notes = [(rng.uniform(24, w * 0.84), y + rng.integers(0, 5) * 2) for y in staves for _ in range(7)]
    c.shapes(lambda s: [(s.ellipse((x - 2.2, y - 1.6, x + 2.2, y + 1.6), "FF1A1410"), s.line([(x + 2, y), (x + 2, y - 9)], "FF1A1410", 0.8))
                        for x, y in notes])
    return c.pixels()


def hairbrush(w, h):
    c = kit.Canvas(w, h)
    shape = c.mask(lambda s: (s.ellipse((2, h * 0.1, w * 0.52, h * 0.9), "FFFFFFFF"), s.rect((w * 0.45, h * 0.38, w - 3, h * 0.62), "FFFFFFFF", radius=5)))
    c.shadow(shape, 2, 0.7, 2, 3)
    c.paint(shape, c.linear([(0, "FFF2E8D8"), (1, "FFB8A890")], 90))
    c.paint(lambda s: s.ellipse((w * 0.06, h * 0.2, w * 0.48, h * 0.8), None, "FFFFFFFF", 2), c.brass(1.0))
    c.glow(shape, w * 0.2, h * 0.3, w * 0.14, h * 0.2, "FFFFFFFF", 0.5)
    return c.pixels()


def powder_puff(w, h):
    """An open compact with its pink puff."""
    c = kit.Canvas(w, h)
    case = c.mask(lambda s: s.ellipse((2, h * 0.3, w * 0.66, h - 2), "FFFFFFFF"))
    c.shadow(case, 2, 0.7, 2, 2)
    c.paint(case, c.radial(w * 0.3, h * 0.5, w * 0.36, h * 0.4, [(0, "FFF2D894"), (0.8, "FFB08A46"), (1, "FF5A3C14")]))
    c.shapes(lambda s: s.ellipse((w * 0.08, h * 0.4, w * 0.58, h * 0.9), "FFE8C8B0"))
    puff = c.mask(lambda s: s.ellipse((w * 0.36, h * 0.04, w - 2, h * 0.7), "FFFFFFFF"))
    c.shadow(puff, 2, 0.6, 2, 2)
    c.paint(puff, c.radial(w * 0.62, h * 0.28, w * 0.34, h * 0.36, [(0, "FFFFE0E8"), (1, "FFD890A8")]))
    return c.pixels()


def champagne(w, h):
    """A champagne coupe, a little wine left in it."""
    c = kit.Canvas(w, h)
    glass = c.mask(lambda s: (s.ellipse((2, 2, w - 2, h * 0.36), "FFFFFFFF"), s.rect((w * 0.46, h * 0.3, w * 0.54, h * 0.86), "FFFFFFFF"),
                              s.ellipse((w * 0.18, h * 0.82, w * 0.82, h - 2), "FFFFFFFF")))
    c.shadow(glass, 2, 0.5, 2, 2)
    c.paint(glass, c.linear([(0, "90D8E4F0"), (1, "C08894A8")], 0))
    c.shapes(lambda s: s.ellipse((w * 0.12, h * 0.1, w * 0.88, h * 0.3), "D0E8C870"))
    c.glow(glass, w * 0.3, h * 0.12, w * 0.12, h * 0.1, "FFFFFFFF", 0.9)
    return c.pixels()


def pearls(w, h):
    """A string of pearls lying in a loose loop."""
    c = kit.Canvas(w, h)
    t = np.linspace(0, 2 * np.pi, 36, endpoint=False)
    points = [(w * 0.5 + w * 0.42 * np.cos(a) + w * 0.04 * np.sin(3 * a), h * 0.5 + h * 0.36 * np.sin(a)) for a in t]
    r = max(2.0, w / 28)
    c.shapes(lambda s: [s.ellipse((x - r + 1, y - r + 2, x + r + 1, y + r + 2), "60000000") for x, y in points], blur=1)
    c.shapes(lambda s: [s.ellipse((x - r, y - r, x + r, y + r), "FFE8E2D8") for x, y in points])
    c.shapes(lambda s: [s.ellipse((x - r * 0.5, y - r * 0.6, x, y - r * 0.1), "FFFFFFFF") for x, y in points])
    return c.pixels()


def trail(w, h):
    """What the UV lamp shows on the rug: smeared steps in a violet glow, from the rug's
    middle towards the door."""
    c = kit.Canvas(w, h)
    steps = [(0.06 + 0.12 * i, 0.78 - 0.1 * i + (0.06 if i % 2 else 0)) for i in range(8)]
    c.shapes(lambda s: [s.ellipse((w * x - 11, h * y - 6, w * x + 11, h * y + 6), "FFB070FF") for x, y in steps], blur=4)
    c.shapes(lambda s: [(s.ellipse((w * x - 8, h * y - 4, w * x + 6, h * y + 4), "FFE8C8FF"),
                         s.ellipse((w * x + 7, h * y - 3, w * x + 11, h * y + 2), "FFE8C8FF")) for x, y in steps], blur=0.8)
    c.shapes(lambda s: s.line([(w * x, h * y) for x, y in steps], "70A050F0", 6), blur=5)
    c.px[:, :, 3] *= 0.85
    return c.pixels()


def felix_photo(w, h):
    return props.turned(props.photo("Felix", 62, 78, frame=0.07), 10, w, h)


# ------------------------------------------------------------------------- the table


def hidden(name, x, y, w, h, draw, lift=0.6):
    return Picture(name, name + ".png", x, y, w, h, PLAIN, kit.lit(LIGHT, x, y, lift)(draw))


def rug_mask(w, h):
    x0, y0, x1, y1 = RUG
    return kit.mask(w, h, lambda s: s.polygon([(x0 + 30, y0), (x1 - 30, y0), (x1, y1), (x0, y1)], "FFFFFFFF"), (x0, y0))


SCENE = Scene("CrimeScene", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    hidden("FAN", 70, 122, 70, 46, fan),
    hidden("GLOVE", 178, 176, 40, 110, glove),
    hidden("LIPSTICK", 566, 386, 16, 30, lipstick),
    hidden("PERFUME", 700, 368, 52, 50, perfume),
    hidden("FEATHER", 254, 680, 70, 40, feather),
    hidden("MICROPHONE", 790, 500, 40, 80, microphone),
    hidden("ROSE", 388, 640, 70, 30, rose),
    hidden("SHEET_MUSIC", 40, 612, 100, 70, sheet_music),
    hidden("HAIRBRUSH", 470, 396, 76, 28, hairbrush),
    hidden("POWDER_PUFF", 610, 398, 48, 30, powder_puff),
    hidden("CHAMPAGNE", 722, 514, 38, 44, champagne),
    hidden("PEARLS", 566, 526, 56, 34, pearls),
    Picture("CARPET", "CARPET.png", RUG[0], RUG[1], RUG[2] - RUG[0], RUG[3] - RUG[1], PLAIN,
            kit.cut_from(background, RUG[0], RUG[1], rug_mask(RUG[2] - RUG[0], RUG[3] - RUG[1]))),
    Picture("TRAIL", "TRAIL.png", 300, 620, 300, 120, PLAIN, trail),
    hidden("CUFFLINK", 620, 690, 24, 20, props.cufflink, lift=0.75),
    Picture("CUFFLINK_icon", "CUFFLINK_icon.png", 0, 0, 38, 38, ICON, lambda w, h: kit.icon(props.cufflink(60, 50), w, h)),
    Picture("VANITY_SPOT", "VANITY_SPOT.png", 420, 372, 360, 96, PLAIN, kit.cut_from(background, 420, 372)),
    hidden("FELIX_ARDENT", 456, 94, 62, 76, felix_photo, lift=0.7),
])
