"""The Office (case 1's first room): Maren's office at night, rain on the window, the pendant
lamp over the desk. 845 x 768, drawn right of the game panel.

Ten hidden objects stand in the light: CUP, PEN, HAT (with its shadow HAT_SHADOW on the
wall), CLOCK (a frame animation: the pendulum swings over 12 frames, to be played back and
forth), LAMP, PIPE, MAGNIFIER, MATCHBOOK, RIBBON, PAPERWEIGHT. Other items: CIGAR_BOX (closed)
and CIGAR_BOX_OPEN, COIN (in the open box) with COIN_icon, KEY on the window sill with
KEY_icon, the UV lamp FLASH with FLASH_icon, the spots DESK_SPOT (the desk's middle drawer),
CABINET (the filing cabinet) and BACK_DOOR (cut from the background, so they match it pixel
for pixel), DOOR_PLATE (a blank brass plate for a caption), NOTE (a sheet for a typed note)
and RECORD (block-animation frames of the turning record on the gramophone).
"""
import numpy as np

import art_kit as k
from scenes import BLOCKS, ICON, PLAIN, STRIP, Picture, Scene
from scenes import kit
from scenes import props
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(470, 610, 430, 300, kit.LAMP, 0.95),       # the pendant lamp's pool on the desk
    Light(470, 110, 150, 120, kit.LAMP, 0.55),       # and round its shade
    Light(200, 230, 250, 300, kit.WINDOW_LIGHT, 0.5),  # the rainy window
], ambient=0.26, seed=27)

WINDOW = (90, 60, 320, 380)
DESK_TOP, DESK_FRONT = 540, 682
CABINET_BOX = (420, 250, 540, 560)


# ------------------------------------------------------------------------- the room


def wall(out):
    """Dark striped paper above, raised wood panels below a chair rail."""
    paper = kit.textured(W, 330, "2C2418", 2701, 0.18, 30)
    stripes = 0.88 + 0.12 * (np.sin(np.arange(W) / 14.0 * np.pi) > 0.6)
    paper[:, :, :3] *= stripes[None, :, None]
    k.over(out, paper, 0, 0)
    k.over(out, k.wood(W, H - 330, kit.WOOD_DARK, kit.WOOD_LIGHT, 2702, "y", 0.05), 0, 330)
    frames = kit.Canvas(W, 220, (0, 320))
    frames.shapes(lambda s: [(s.rect((x0, 360, x0 + 120, 530), None, outline="FF160A04", width=3),
                              s.rect((x0 + 3, 363, x0 + 123, 533), None, outline="50A0703C", width=1.5))
                             for x0 in range(10, W, 140)])
    frames.shapes(lambda s: (s.rect((0, 322, W, 336), "FF3A200E"), s.rect((0, 322, W, 325), "FF7A4E26")))
    frames.place(out)
    cornice = kit.Canvas(W, 20)
    cornice.shapes(lambda s: (s.rect((0, 0, W, 14), "FF1A0E06"), s.rect((0, 14, W, 18), "FF4A2C14")))
    cornice.place(out)


def window(out):
    x0, y0, x1, y1 = WINDOW
    w, h = x1 - x0, y1 - y0
    view = props.rainy_street(w, h, 2703, 90, 0.37)
    # Drops on the glass: bright specks with a dark rim, a few running down.
    rng = np.random.default_rng(2704)
    specks = [(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.8, 2.4)) for _ in range(70)]
    runs = [(rng.uniform(10, w - 10), rng.uniform(0, h * 0.6)) for _ in range(8)]
    drops = kit.Canvas(w, h)
    drops.shapes(lambda s: [(s.ellipse((dx - r, dy - r, dx + r, dy + r * 1.3), "60080A10"),
                             s.ellipse((dx - r * 0.5, dy - r * 0.6, dx + r * 0.2, dy), "B0C8D8F0")) for dx, dy, r in specks])
    drops.shapes(lambda s: [s.line([(dx, dy), (dx + 2, dy + 30), (dx + 1, dy + 60)], "40B8C8E0", 1.2) for dx, dy in runs])
    k.over(view, drops.pixels())
    k.over(out, view, x0, y0)
    # Half-drawn blinds, the frame with its cross bars, and the sill.
    frame = kit.Canvas.around(x0, y0, x1, y1 + 20, 24)
    frame.shapes(lambda s: [s.rect((x0, y, x1, y + 3), "FF3A3022") for y in range(y0 + 6, y0 + 110, 10)])
    frame.paint(lambda s: [s.rect((x0, y, x1, y + 7), "FFFFFFFF") for y in range(y0, y0 + 110, 10)],
                frame.linear([(0, "FFB8A684"), (1, "FF7A6A50")], 0))
    frame.shapes(lambda s: (s.line([(x0 + 60, y0), (x0 + 60, y0 + 112)], "FF2A2216", 1),
                            s.line([(x1 - 60, y0), (x1 - 60, y0 + 112)], "FF2A2216", 1)))
    wood = frame.mask(lambda s: (s.rect((x0 - 12, y0 - 12, x1 + 12, y0), "FFFFFFFF"),
                                 s.rect((x0 - 12, y0, x0, y1), "FFFFFFFF"), s.rect((x1, y0, x1 + 12, y1), "FFFFFFFF"),
                                 s.rect(((x0 + x1) / 2 - 4, y0, (x0 + x1) / 2 + 4, y1), "FFFFFFFF"),
                                 s.rect((x0, (y0 + y1) / 2 + 20, x1, (y0 + y1) / 2 + 27), "FFFFFFFF"),
                                 s.rect((x0 - 20, y1, x1 + 20, y1 + 14), "FFFFFFFF"),
                                 s.rect((x0 - 14, y1 + 14, x1 + 14, y1 + 20), "FFFFFFFF")))
    frame.shadow(wood, 4, 0.6, 3, 4)
    frame.paint(wood, frame.wood("2A1408", "4E2A12", 2719, "y", 0.04))
    frame.shapes(lambda s: s.rect((x0 - 20, y1, x1 + 20, y1 + 3), "FF8A5A2E"))
    frame.place(out)


def coat_stand(out):
    c = kit.Canvas.around(0, 96, 70, 545, 16)
    pole = c.mask(lambda s: (s.rect((30, 110, 40, 545), "FFFFFFFF"), s.ellipse((26, 100, 44, 116), "FFFFFFFF")))
    c.paint(pole, c.cylinder("4A2814", 30, 40))
    c.paint(lambda s: [s.line([(35, 130), (35 + dx, 138), (35 + dx * 1.2, 128)], "FFFFFFFF", 3) for dx in (-22, 22)], c.brass(0.8))
    # The trench coat on the left hook, its collar turned up.
    coat = c.mask(lambda s: s.polygon([(14, 136), (30, 132), (46, 170), (52, 260), (58, 420), (0, 430), (0, 200),
                                       (6, 160)], "FFFFFFFF"))
    c.paint(coat, kit.textured(c.w, c.h, "5A4A32", 2705, 0.25, 12))
    c.shapes(lambda s: (s.line([(26, 150), (30, 300), (34, 410)], "60140C06", 3), s.line([(8, 250), (48, 248)], "A03A2C1C", 5),
                        s.rect((22, 244, 32, 254), None, outline="FF8A6A3A", width=1.5)))
    k.over(out, k.shadow(c.px, 8, 0.7, 10, 6), *c.origin)
    c.place(out)


def bookshelf(out):
    x0, y0, x1, y1 = 555, 30, 700, 545
    c = kit.Canvas.around(x0, y0, x1, y1, 14)
    c.shadow(c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF")), 8, 0.6, 8, 6)
    c.paint(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"), c.wood("1E0E06", "3A1E0E", 2706, "y", 0.04))
    c.shapes(lambda s: s.rect((x0 + 8, y0 + 10, x1 - 8, y1), "FF0E0704"))
    rng = np.random.default_rng(2707)
    spines = ["5A1A14", "1E3A2A", "3A2A1A", "6A4A22", "2A2440", "4A1A2A", "7A6A4A", "2E2E2E"]
    bands = []
    for shelf, top in enumerate(range(y0 + 12, y1 - 40, 100)):
        bottom = top + 88
        x = x0 + 10
        while x < x1 - 16:
            bw, bh = rng.uniform(7, 15), rng.uniform(52, 82)
            if rng.random() < 0.12 and shelf != 4:
                x += rng.uniform(14, 24)  # a gap where the books lean
                continue
            book = kit.cylinder(int(bw) + 1, int(bh) + 1, spines[rng.integers(len(spines))], 0.3, dark=0.55, shine=0.2)
            c.over(book, int(x), int(bottom - bh))
            bands.append((x, bw, bottom - bh, bottom))
            x += bw + 0.6
        c.shapes(lambda s, b=bottom: (s.rect((x0 + 4, b, x1 - 4, b + 10), "FF4A2814"), s.rect((x0 + 4, b, x1 - 4, b + 2), "FF7A4A24")))
    c.shapes(lambda s: [(s.rect((x + 1, top + 8, x + bw - 1, top + 10), "A0B08A46"),
                         s.rect((x + 1, bottom - 12, x + bw - 1, bottom - 10), "80B08A46")) for x, bw, top, bottom in bands])
    c.place(out)


def back_door(out):
    x0, y0, x1, y1 = 715, 70, 835, 545
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.shapes(lambda s: s.rect((x0 - 10, y0 - 10, x1 + 10, y1), "FF2A160A"))
    c.over(k.wood(x1 - x0, y1 - y0, "2E1608", "563218", 2708, "y", 0.03), x0, y0)
    gx0, gy0, gx1, gy1 = x0 + 14, y0 + 16, x1 - 14, y0 + 210
    frosted = kit.textured(gx1 - gx0, gy1 - gy0, "4A5262", 2709, 0.3, 4)
    frosted[:, :, :3] *= np.linspace(1.05, 0.7, frosted.shape[0])[:, None, None]
    c.over(frosted, gx0, gy0)
    # The lettering on the glass, seen from inside: mirrored.
    letters = kit.Canvas(x1 - x0, 60)
    letters.text(((x1 - x0) / 2, 18), "PRIVATE", kit.SERIF_BOLD, 12, "FF1A1A20", spacing=1.5)
    letters.text(((x1 - x0) / 2, 40), "INQUIRIES", kit.SERIF, 10, "FF1A1A20", spacing=1.5)
    c.over(letters.pixels()[:, ::-1], x0, y0 + 50, opacity=0.7)
    c.shapes(lambda s: [(s.rect(b, None, outline="FF1A0C04", width=3),
                         s.rect((b[0] + 3, b[1] + 3, b[2] + 2, b[3] + 2), None, outline="40B07A40", width=1))
                        for b in ((x0 + 14, y0 + 230, x1 - 14, y0 + 330), (x0 + 14, y0 + 345, x1 - 14, y1 - 18))])
    c.paint(lambda s: (s.ellipse((x0 + 12, 318, x0 + 28, 334), "FFFFFFFF"), s.rect((x0 + 14, 300, x0 + 26, 350), "FFFFFFFF", radius=4)),
            c.brass(0.9, 300, 350))
    c.place(out)


def filing_cabinet(out):
    x0, y0, x1, y1 = CABINET_BOX
    c = kit.Canvas.around(x0, y0, x1, y1, 16)
    body = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=3))
    c.shadow(body, 10, 0.7, 10, 4)
    c.paint(body, c.wood("301A0C", "5A3418", 2710, "x", 0.03))
    c.shapes(lambda s: (s.rect((x0 - 4, y0 - 6, x1 + 4, y0 + 4), "FF4E2C14"), s.rect((x0 - 4, y0 - 6, x1 + 4, y0 - 4), "FF8A5A2E")))
    cx = (x0 + x1) / 2
    tops = [y0 + 14 + index * 72 for index in range(4)]
    c.shapes(lambda s: [(s.rect((x0 + 8, t, x1 - 8, t + 64), None, outline="FF1A0C04", width=2.5),
                         s.rect((x0 + 10, t + 2, x1 - 8, t + 64), None, outline="40C08A50", width=1)) for t in tops])
    c.paint(lambda s: [s.rect((cx - 16, t + 10, cx + 16, t + 24), "FFFFFFFF") for t in tops], c.brass(0.85))
    c.shapes(lambda s: [(s.rect((cx - 13, t + 12, cx + 13, t + 22), "FFE2D2AE"), s.line([(cx - 9, t + 17), (cx + 9, t + 17)], "FF6A5A46", 1))
                        for t in tops])
    c.paint(lambda s: [s.rect((cx - 20, t + 34, cx + 20, t + 42), "FFFFFFFF", radius=4) for t in tops], c.brass(1.0))
    c.place(out)


def gramophone(out):
    """A portable gramophone on the filing cabinet, its lid standing open; the record on it is
    the RECORD animation."""
    c = kit.Canvas.around(420, 120, 556, 248, 10)
    lid = c.mask(lambda s: s.polygon([(430, 200), (530, 200), (524, 128), (436, 128)], "FFFFFFFF"))
    c.shadow(lid, 5, 0.6, 3, 2)
    c.paint(lid, c.linear([(0, "FF4A2410"), (1, "FF2A1408")], 90))
    c.shapes(lambda s: (s.polygon([(438, 196), (522, 196), (518, 134), (442, 134)], "FF3A1418"),
                        s.rect((474, 150, 486, 158), "FFB08A46", radius=2)))
    box = c.mask(lambda s: s.rect((426, 206, 534, 244), "FFFFFFFF", radius=2))
    c.shadow(box, 5, 0.7, 4, 3)
    c.paint(box, c.wood("3A1C0A", "6A3A18", 2711, "x", 0.04))
    c.shapes(lambda s: (s.polygon([(430, 198), (530, 198), (534, 208), (426, 208)], "FF2A1A10"),
                        s.rect((426, 206, 534, 209), "FF9A6A3A"), s.ellipse((440, 226, 452, 238), "FF1A0C04"),
                        s.ellipse((462, 192, 528, 214), "FF201A14")))
    c.paint(lambda s: (s.line([(534, 226), (546, 226), (548, 238)], "FFFFFFFF", 3), s.ellipse((544, 234, 552, 242), "FFFFFFFF")),
            c.brass(0.9))
    # The tone arm rests across the record's edge.
    c.paint(lambda s: (s.line([(530, 200), (520, 198), (500, 204)], "FFFFFFFF", 3), s.ellipse((525, 195, 535, 205), "FFFFFFFF"),
                       s.rect((496, 201, 503, 207), "FFFFFFFF")), c.brass(1.1, 195, 207))
    c.place(out)


def desk(out):
    c = kit.Canvas(W, H - DESK_TOP + 4, (0, DESK_TOP - 4))
    top = c.mask(lambda s: s.polygon([(60, DESK_TOP), (790, DESK_TOP), (815, DESK_FRONT), (30, DESK_FRONT)], "FFFFFFFF"))
    grain = c.wood("3A1A0A", "6A3418", 2712, "x", 0.015)
    t = np.clip((np.arange(c.h) + c.origin[1] - DESK_TOP) / (DESK_FRONT - DESK_TOP), 0, 1)
    grain[:, :, :3] *= (0.7 + 0.4 * t)[:, None, None]
    c.paint(top, grain)
    blotter = [(150, DESK_TOP + 14), (700, DESK_TOP + 14), (712, DESK_FRONT - 16), (136, DESK_FRONT - 16)]
    c.paint(lambda s: s.polygon(blotter, "FFFFFFFF"), kit.textured(c.w, c.h, "2A3A22", 2713, 0.3, 8))
    c.shapes(lambda s: s.line([(152, DESK_TOP + 17), (698, DESK_TOP + 17), (709, DESK_FRONT - 19), (139, DESK_FRONT - 19),
                               (152, DESK_TOP + 17)], "A0B08A46", 1.2))
    c.paint(lambda s: s.rect((30, DESK_FRONT, 815, H), "FFFFFFFF"), c.wood("24100A", "4A2412", 2714, "y", 0.03))
    c.shapes(lambda s: (s.rect((26, DESK_FRONT - 3, 819, DESK_FRONT + 6), "FF7A4A22"),
                        s.rect((26, DESK_FRONT - 3, 819, DESK_FRONT), "FFB07A46")))
    c.shapes(lambda s: [(s.rect(b, None, outline="FF140804", width=3),
                         s.rect((b[0] + 3, b[1] + 3, b[2] + 2, b[3] + 2), None, outline="50B07A40", width=1))
                        for b in ((60, 700, 300, 768), (330, 696, 515, 758), (545, 700, 785, 768))])
    c.paint(lambda s: [s.rect((cx - 22, 720, cx + 22, 728), "FFFFFFFF", radius=4) for cx in (180, 665)], c.brass(0.9, 720, 728))
    # The middle drawer's lock: an escutcheon with a keyhole.
    c.paint(lambda s: s.ellipse((412, 712, 432, 736), "FFFFFFFF"), c.brass(1.1, 712, 736))
    c.shapes(lambda s: (s.ellipse((419, 717, 425, 723), "FF0A0604"), s.polygon([(420, 721), (424, 721), (425, 731), (419, 731)], "FF0A0604")))
    c.place(out)


def papers(out):
    c = kit.Canvas.around(88, 618, 604, 694, 6)
    for index, points in enumerate([((92, 630), (230, 622), (238, 676), (98, 684)), ((470, 640), (600, 646), (596, 690), (466, 684))]):
        sheet = c.mask(lambda s, p=points: s.polygon(p, "FFFFFFFF"))
        c.shadow(sheet, 2, 0.5, 2, 2)
        c.paint(sheet, k.paper(c.w, c.h, kit.PAPER, 2715 + index, 0.1))
    c.shapes(lambda s: [s.line([(478, 652 + i * 6), (580, 656 + i * 6)], "60403020", 1) for i in range(5)])
    c.place(out)


def telephone(out):
    """A candlestick telephone, its receiver on the hook."""
    c = kit.Canvas.around(180, 466, 284, 664, 8)
    phone = c.mask(lambda s: (s.ellipse((222, 578, 272, 592), "FFFFFFFF"), s.rect((242, 486, 252, 584), "FFFFFFFF"),
                              s.polygon([(236, 470), (258, 470), (254, 490), (240, 490)], "FFFFFFFF")))
    c.shadow(phone, 3, 0.7, 5, 3)
    c.paint(phone, c.cylinder("1A1A1C", 222, 272, shine=0.35))
    c.paint(lambda s: (s.line([(262, 500), (270, 540)], "FFFFFFFF", 6), s.ellipse((258, 490, 274, 506), "FFFFFFFF"),
                       s.ellipse((262, 534, 280, 552), "FFFFFFFF")), c.cylinder("141416", 258, 280, shine=0.3))
    c.shapes(lambda s: (s.line([(252, 500), (264, 500)], "FFB08A46", 2), s.line([(247, 584), (230, 640), (180, 660)], "FF0C0C0C", 2)))
    c.place(out)


def typewriter(out):
    """Black body, rows of keys, the roller and a sheet in it."""
    c = kit.Canvas.around(296, 486, 462, 608, 8)
    body = c.mask(lambda s: (s.polygon([(300, 604), (456, 604), (446, 560), (310, 560)], "FFFFFFFF"),
                             s.rect((312, 540, 444, 562), "FFFFFFFF", radius=6)))
    c.shadow(body, 5, 0.8, 5, 4)
    c.paint(body, c.linear([(0, "FF2A2A2C"), (1, "FF0E0E10")], 90))
    c.shapes(lambda s: [s.ellipse((316 + col * 11 + row * 3, 570 + row * 9, 324 + col * 11 + row * 3, 577 + row * 9), "FFD8D0BC")
                        for row in range(3) for col in range(11 - row)])
    c.paint(lambda s: s.polygon([(336, 488), (420, 486), (424, 546), (332, 548)], "FFFFFFFF"), k.paper(c.w, c.h, "EEE4CC", 2717, 0.08))
    c.shapes(lambda s: [s.line([(344, 498 + i * 7), (408 - (i % 3) * 8, 497 + i * 7)], "70302820", 1) for i in range(6)])
    c.paint(lambda s: s.rect((304, 538, 452, 548), "FFFFFFFF", radius=5), c.cylinder("202022", 538, 548, axis="y", shine=0.4))
    c.shapes(lambda s: (s.rect((296, 540, 306, 546), "FFB8B8B8", radius=2), s.rect((450, 540, 462, 546), "FFB8B8B8", radius=2)))
    c.place(out)


def ashtray(out):
    c = kit.Canvas.around(612, 616, 676, 644, 6)
    tray = c.mask(lambda s: s.ellipse((612, 616, 676, 644), "FFFFFFFF"))
    c.shadow(tray, 2, 0.6, 3, 3)
    c.paint(tray, c.radial(644, 630, 32, 14, [(0, "C03A3C44"), (0.7, "A0586068"), (1, "E0A8B4BC")]))
    c.shapes(lambda s: (s.line([(632, 628), (652, 626)], "FFE8E4DC", 3), s.line([(630, 628.5), (634, 628)], "FF3A2A20", 3)))
    c.place(out)


def pendant_lamp(out):
    c = kit.Canvas.around(420, 0, 520, 112, 4)
    c.shapes(lambda s: (s.line([(470, 0), (470, 70)], "FF120A04", 2.5), s.rect((462, 64, 478, 76), "FF3C2A12")))
    c.paint(lambda s: s.polygon([(456, 74), (484, 74), (520, 104), (420, 104)], "FFFFFFFF"), c.brass(1.1, 74, 104))
    c.shapes(lambda s: (s.ellipse((420, 99, 520, 110), "FFF6DC9A"), s.ellipse((440, 101, 500, 109), "FFFFF6DC")))
    c.place(out)


@kit.cached
def background_unlit():
    out = k.canvas(W, H, "FF000000")
    wall(out)
    window(out)
    coat_stand(out)
    bookshelf(out)
    back_door(out)
    filing_cabinet(out)
    gramophone(out)
    desk(out)
    papers(out)
    telephone(out)
    typewriter(out)
    ashtray(out)
    return out


@kit.cached
def background():
    out = LIGHT.apply(background_unlit())
    pendant_lamp(out)  # the lamp is its own light: drawn over the lit room
    k.add_light(out, k.radial(W, H, 470, 104, 90, 40, 2.0), kit.LAMP)
    # The cool light of the window falls across the sill and the desk's left end.
    k.add_light(out, k.radial(W, H, 200, 390, 200, 40, 1.5) * 0.12, kit.WINDOW_LIGHT)
    return np.clip(out, 0, 1)


def draw_background(w, h):
    return background()


# --------------------------------------------------------------------- hidden objects


def cup(w, h):
    c = kit.Canvas(w, h)
    saucer = c.mask(lambda s: s.ellipse((4, h - 20, w - 4, h - 4), "FFFFFFFF"))
    c.shadow(saucer, 2, 0.7, 2, 2)
    c.paint(saucer, kit.radial_fill(w, h, w * 0.45, h - 14, w * 0.5, 10, [(0, "FFF4F0E8"), (0.8, "FFC8C2B8"), (1, "FF8A847A")]))
    handle = c.mask(lambda s: s.ellipse((w - 26, h - 40, w - 8, h - 22), None, "FFFFFFFF", 4))
    c.paint(handle, "FFD8D2C6")
    body = c.mask(lambda s: (s.rect((16, 8, w - 18, h - 16), "FFFFFFFF", radius=2), s.ellipse((16, h - 26, w - 18, h - 12), "FFFFFFFF")))
    c.paint(body, c.cylinder("ECE6DC", 16, w - 18, 0.3, shine=0.35))
    c.shapes(lambda s: (s.ellipse((16, 3, w - 18, 14), "FFF8F4EC"), s.ellipse((19, 5, w - 21, 12.5), "FF2A140A"),
                        s.line([(18, h - 30), (w - 20, h - 30)], "C0A01818", 1.6)))
    return c.pixels()


def pen(w, h):
    big = kit.Canvas(120, 120)
    big.paint(lambda s: s.rect((10, 54, 92, 66), "FFFFFFFF", radius=6), kit.cylinder(120, 120, "1A1416", 0.3, axis="y", shine=0.5))
    big.paint(lambda s: s.rect((58, 53, 64, 67), "FFFFFFFF"), k.brass_gradient(120, 120, 1.1))
    big.paint(lambda s: s.rect((24, 52, 56, 55), "FFFFFFFF", radius=1), k.brass_gradient(120, 120, 1.2))
    big.paint(lambda s: s.polygon([(92, 56), (112, 60), (92, 64)], "FFFFFFFF"), kit.linear(120, 120, [(0, "FFF2D894"), (1, "FF8A6A2A")], 90))
    big.shapes(lambda s: s.line([(96, 60), (110, 60)], "FF3A2408", 0.8))
    turned = kit.rotate(big.pixels(), 22)
    body = kit.fit(turned, w, h, pad=3)
    out = k.shadow(body, 2, 0.7, 3, 3)
    k.over(out, body)
    return out


def hat(w, h):
    c = kit.Canvas(w, h)
    brim = c.mask(lambda s: s.ellipse((2, h * 0.48, w - 2, h - 4), "FFFFFFFF"))
    c.paint(brim, kit.radial_fill(w, h, w * 0.4, h * 0.62, w * 0.55, h * 0.35, [(0, "FF4A3E34"), (0.8, "FF2E261E"), (1, "FF16120E")]))
    crown = c.mask(lambda s: s.polygon([(w * 0.2, h * 0.72), (w * 0.25, h * 0.2), (w * 0.42, h * 0.08), (w * 0.5, h * 0.16),
                                        (w * 0.6, h * 0.07), (w * 0.76, h * 0.18), (w * 0.8, h * 0.72)], "FFFFFFFF"))
    c.paint(crown, c.cylinder("463A30", w * 0.2, w * 0.8, 0.32, shine=0.25))
    c.shapes(lambda s: s.polygon([(w * 0.42, h * 0.09), (w * 0.5, h * 0.3), (w * 0.6, h * 0.08), (w * 0.5, h * 0.17)], "FF2A221A"))
    band = c.mask(lambda s: s.polygon([(w * 0.2, h * 0.56), (w * 0.8, h * 0.56), (w * 0.8, h * 0.7), (w * 0.2, h * 0.7)], "FFFFFFFF"))
    c.paint(band, c.cylinder("5A1E14", w * 0.2, w * 0.8, 0.32, shine=0.2))
    c.glow(crown, w * 0.35, h * 0.25, w * 0.25, h * 0.2, kit.LAMP, 0.25)
    return c.pixels()


def hat_shadow(w, h):
    """The hat's shadow on the desk, thrown down and to the right by the pendant lamp."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.ellipse((8, h * 0.3, w - 8, h * 0.9), "FFFFFFFF"),
                        s.polygon([(w * 0.3, h * 0.6), (w * 0.4, h * 0.2), (w * 0.7, h * 0.22), (w * 0.86, h * 0.6)], "FFFFFFFF")))
    out = np.zeros((h, w, 4))
    out[:, :, 3] = k.blur(c.px, 6)[:, :, 3] * 0.6
    return out


def clock(w, h, index, count):
    """The wall regulator: a case with a glass door, the dial and the swinging pendulum."""
    c = kit.Canvas(w, h)
    case = c.mask(lambda s: (s.polygon([(4, 30), (w / 2, 4), (w - 4, 30)], "FFFFFFFF"), s.rect((6, 28, w - 6, h - 22), "FFFFFFFF"),
                             s.polygon([(14, h - 22), (w - 14, h - 22), (w / 2, h - 4)], "FFFFFFFF")))
    c.shadow(case, 4, 0.8, 4, 4)
    c.paint(case, k.wood(w, h, "3A1A0A", "6A3616", 2720, "y", 0.06))
    face = c.mask(lambda s: s.ellipse((w / 2 - 25, 34, w / 2 + 25, 84), "FFFFFFFF"))
    c.paint(c.mask(lambda s: s.ellipse((w / 2 - 29, 30, w / 2 + 29, 88), "FFFFFFFF")), k.brass_gradient(h, w, 1.0))
    c.paint(face, kit.radial_fill(w, h, w / 2 - 6, 52, 34, 34, [(0, "FFF4ECD8"), (1, "FFC8B894")]))
    cx, cy = w / 2, 59
    ticks = []
    for hour in range(12):
        a = np.radians(hour * 30)
        ticks.append(((cx + 20 * np.sin(a), cy - 20 * np.cos(a)), (cx + 23 * np.sin(a), cy - 23 * np.cos(a))))
    c.shapes(lambda s: [s.line([p, q], "FF2A2018", 1.6) for p, q in ticks])
    c.shapes(lambda s: (s.line([(cx, cy), (cx - 8, cy - 10)], "FF141010", 2.2), s.line([(cx, cy), (cx + 4, cy + 16)], "FF141010", 1.5),
                        s.ellipse((cx - 2, cy - 2, cx + 2, cy + 2), "FF141010")))
    # The glass door: dark inside, the pendulum behind the glass.
    door = (14, 94, w - 14, h - 30)
    c.shapes(lambda s: s.rect(door, "FF140A06"))
    angle = np.radians(-9 * np.cos(np.pi * index / max(count - 1, 1)))
    pivot = np.array([w / 2, 98.0])
    length = door[3] - pivot[1] - 26
    bob = pivot + length * np.array([np.sin(angle), np.cos(angle)])
    pend = c.mask(lambda s: (s.line([tuple(pivot), tuple(bob)], "FFFFFFFF", 2.2), s.ellipse((bob[0] - 11, bob[1] - 11, bob[0] + 11, bob[1] + 11), "FFFFFFFF")))
    c.paint(pend, kit.radial_fill(w, h, bob[0] - 4, bob[1] - 4, 16, 16, [(0, "FFFFF0C0"), (0.5, "FFB08A46"), (1, "FF5A3C14")]))
    glass = c.mask(lambda s: s.rect(door, "FFFFFFFF"))
    c.glow(glass, door[0] + 8, door[1] + 20, 18, 60, "FFE8F0FF", 0.18, 1.2)
    c.shapes(lambda s: (s.rect(door, None, outline="FFB08A46", width=1.5), s.line([(door[0] + 6, door[1] + 8), (door[0] + 14, door[1] + 50)],
                                                                                 "50FFFFFF", 2)))
    return c.pixels()


def desk_lamp(w, h):
    """A banker's lamp: brass foot and stem, the green glass shade (switched off)."""
    c = kit.Canvas(w, h)
    foot = c.mask(lambda s: (s.ellipse((w * 0.2, h - 18, w * 0.8, h - 4), "FFFFFFFF"), s.rect((w * 0.47, h * 0.38, w * 0.53, h - 10), "FFFFFFFF"),
                             s.line([(w * 0.5, h * 0.42), (w * 0.5, h * 0.34)], "FFFFFFFF", 4)))
    c.shadow(foot, 2, 0.7, 4, 2)
    c.paint(foot, c.cylinder("B08A46", w * 0.2, w * 0.8, 0.35, shine=0.6))
    shade = c.mask(lambda s: (s.ellipse((4, h * 0.18, w - 4, h * 0.44), "FFFFFFFF"), s.rect((4, h * 0.1, w - 4, h * 0.31), "FFFFFFFF"),
                              s.ellipse((4, h * 0.02, w - 4, h * 0.2), "FFFFFFFF")))
    c.shadow(shade, 3, 0.5, 3, 5)
    c.paint(shade, kit.cylinder(w, h, "1E6A3A", 0.3, shine=0.7, dark=0.35))
    c.glow(shade, w * 0.3, h * 0.12, w * 0.25, h * 0.08, "FFE8FFE8", 0.5)
    c.shapes(lambda s: (s.line([(w * 0.7, h * 0.38), (w * 0.72, h * 0.6)], "FFD8B460", 1.2), s.ellipse((w * 0.7, h * 0.6, w * 0.75, h * 0.66), "FFD8B460")))
    return c.pixels()


def pipe(w, h):
    c = kit.Canvas(w, h)
    stem = c.mask(lambda s: s.line([(w * 0.32, h * 0.62), (w * 0.6, h * 0.5), (w * 0.96, h * 0.36)], "FFFFFFFF", 4.5))
    c.shadow(stem, 2, 0.7, 2, 3)
    c.paint(stem, kit.cylinder(w, h, "161210", 0.3, axis="y", shine=0.4))
    bowl = c.mask(lambda s: (s.rect((w * 0.06, h * 0.18, w * 0.36, h * 0.72), "FFFFFFFF", radius=4),
                             s.ellipse((w * 0.06, h * 0.58, w * 0.36, h * 0.94), "FFFFFFFF")))
    c.shadow(bowl, 2, 0.7, 2, 3)
    c.paint(bowl, c.cylinder("7A3A18", w * 0.06, w * 0.36, 0.3, shine=0.35))
    c.shapes(lambda s: [s.line([(w * 0.1 + i * 3, h * 0.3), (w * 0.12 + i * 3, h * 0.8)], "306A2A10", 1) for i in range(6)])
    c.shapes(lambda s: (s.ellipse((w * 0.06, h * 0.1, w * 0.36, h * 0.28), "FF5A2A10"), s.ellipse((w * 0.1, h * 0.13, w * 0.32, h * 0.25), "FF120806"),
                        s.rect((w * 0.36, h * 0.52, w * 0.42, h * 0.64), "FFC8A050")))
    return c.pixels()


def magnifier(w, h):
    big = kit.Canvas(120, 80)
    handle = big.mask(lambda s: s.rect((62, 34, 114, 46), "FFFFFFFF", radius=6))
    big.shadow(handle, 2, 0.7, 2, 3)
    big.paint(handle, kit.cylinder(120, 80, "3A1A0C", 0.3, axis="y", shine=0.4))
    lens = big.mask(lambda s: s.ellipse((6, 8, 70, 72), "FFFFFFFF"))
    big.shadow(lens, 3, 0.6, 3, 4)
    big.paint(lens, kit.radial_fill(120, 80, 30, 34, 34, 34, [(0, "60E8F0F8"), (1, "90A8B8C8")]))
    big.paint(lambda s: s.ellipse((6, 8, 70, 72), None, "FFFFFFFF", 5), k.brass_gradient(80, 120, 1.1))
    big.paint(lambda s: s.rect((66, 36, 74, 44), "FFFFFFFF"), k.brass_gradient(80, 120, 1.0))
    big.glow(lens, 24, 24, 14, 10, "FFFFFFFF", 0.8)
    return kit.fit(kit.rotate(big.pixels(), -18), w, h, pad=1)


def matchbook(w, h):
    c = kit.Canvas(w, h)
    cover = c.mask(lambda s: s.polygon([(3, 6), (w - 4, 3), (w - 2, h - 5), (5, h - 3)], "FFFFFFFF"))
    c.shadow(cover, 1.5, 0.7, 2, 2)
    c.paint(cover, kit.linear(w, h, [(0, "FFB82A20"), (1, "FF7A140E")], 90))
    c.shapes(lambda s: (s.polygon([(4, h * 0.62), (w - 3, h * 0.6), (w - 3, h * 0.72), (4, h * 0.74)], "FFF2D894"),
                        s.ellipse((w / 2 - 5, h * 0.18, w / 2 + 5, h * 0.5), "FFF2D894"),
                        s.ellipse((w / 2 - 2.5, h * 0.25, w / 2 + 2.5, h * 0.43), "FFB82A20")))
    return c.pixels()


def ribbon(w, h):
    """A typewriter ribbon tin: a flat round tin with its label."""
    c = kit.Canvas(w, h)
    tin = c.mask(lambda s: (s.ellipse((2, h * 0.4, w - 2, h - 2), "FFFFFFFF"), s.rect((2, h * 0.3, w - 2, h * 0.7), "FFFFFFFF"),
                            s.ellipse((2, 2, w - 2, h * 0.58), "FFFFFFFF")))
    c.shadow(tin, 1.5, 0.7, 2, 2)
    c.paint(tin, kit.cylinder(w, h, "8A7A5A", 0.3, shine=0.6))
    lid = c.mask(lambda s: s.ellipse((2, 2, w - 2, h * 0.58), "FFFFFFFF"))
    c.paint(lid, kit.radial_fill(w, h, w * 0.4, h * 0.25, w * 0.6, h * 0.4, [(0, "FFD8C08A"), (1, "FF8A6A3A")]))
    c.shapes(lambda s: (s.ellipse((w * 0.22, h * 0.1, w * 0.78, h * 0.5), "FF1E2A52"),
                        s.text((w / 2, h * 0.3), "RIBBON", kit.SANS_BOLD, 5.5, "FFF2D894")))
    return c.pixels()


def paperweight(w, h):
    c = kit.Canvas(w, h)
    dome = c.mask(lambda s: s.ellipse((3, 3, w - 3, h + 8), "FFFFFFFF"))
    c.shadow(dome, 3, 0.7, 3, 0)
    c.paint(dome, kit.radial_fill(w, h, w * 0.5, h * 0.7, w * 0.5, h * 0.7, [(0, "E0A0B4D0"), (1, "C05A6A88")]))
    rng = np.random.default_rng(2721)
    for ring in range(12):
        a, r = rng.uniform(0, 2 * np.pi), rng.uniform(2, w * 0.28)
        x, y = w / 2 + r * np.cos(a), h * 0.62 + r * 0.6 * np.sin(a)
        tone = ["FFC82A30", "FF2A60C8", "FFF2D894", "FF30A060"][ring % 4]
        c.shapes(lambda s, x=x, y=y, tone=tone: (s.ellipse((x - 4, y - 3, x + 4, y + 3), tone), s.ellipse((x - 1.5, y - 1, x + 1.5, y + 1), "FFFFFFFF")))
    c.glow(dome, w * 0.32, h * 0.3, w * 0.18, h * 0.14, "FFFFFFFF", 0.9)
    c.darken(c.mask(lambda s: s.rect((0, h - 3, w, h), "FFFFFFFF")), 0.4)
    return c.pixels()


# --------------------------------------------------------------------- other items


def cigar_box(opened):
    def draw(w, h):
        c = kit.Canvas(w, h)
        lid_h = 0 if opened else 12
        body = c.mask(lambda s: s.polygon([(4, h - 30), (w - 4, h - 30), (w - 2, h - 6), (2, h - 6)], "FFFFFFFF"))
        c.shadow(body, 3, 0.8, 3, 3)
        c.paint(body, k.wood(w, h, "5A2A10", "8A4A1E", 2722, "x", 0.05))
        if opened:
            # The lid stands open behind the box, its label inside; cigars lie in the box.
            lid = c.mask(lambda s: s.polygon([(6, h - 30), (w - 6, h - 30), (w - 10, 4), (10, 4)], "FFFFFFFF"))
            c.paint(lid, k.wood(w, h, "4A220C", "7A4018", 2723, "x", 0.05))
            c.shapes(lambda s: (s.rect((24, 10, w - 24, h - 36), "FFE8D8B0"), s.text((w / 2, (h - 26) / 2), "CORONA", kit.SERIF_BOLD, 8, "FFA01818")))
            inside = c.mask(lambda s: s.polygon([(8, h - 30), (w - 8, h - 30), (w - 10, h - 16), (10, h - 16)], "FFFFFFFF"))
            c.paint(inside, "FF2A1408")
            c.shapes(lambda s: [s.line([(14, h - 26 + i * 4), (w * 0.55, h - 27 + i * 4)], "FF6A3A1A", 4) for i in range(3)])
        else:
            top = c.mask(lambda s: s.polygon([(6, h - 30 - lid_h), (w - 6, h - 30 - lid_h), (w - 4, h - 30), (4, h - 30)], "FFFFFFFF"))
            c.paint(top, k.wood(w, h, "6A3414", "9A5A26", 2724, "x", 0.05))
            c.shapes(lambda s: (s.polygon([(30, h - 40), (w - 30, h - 40), (w - 28, h - 33), (28, h - 33)], "FFE8D8B0"),
                                s.rect((w / 2 - 5, h - 31, w / 2 + 5, h - 22), "FFD8B460")))
        c.shapes(lambda s: s.line([(6, h - 19), (w - 6, h - 19)], "A0D8B460", 2))
        return c.pixels()
    return draw


def flash_lamp(w, h):
    """The UV lamp: a brass hand torch with a violet glass lens."""
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: (s.rect((6, h * 0.32, w * 0.68, h * 0.72), "FFFFFFFF", radius=5),
                             s.polygon([(w * 0.66, h * 0.3), (w * 0.84, h * 0.14), (w * 0.84, h * 0.9), (w * 0.66, h * 0.74)], "FFFFFFFF")))
    c.shadow(body, 2, 0.8, 3, 3)
    c.paint(body, c.cylinder("9A7A3E", h * 0.3, h * 0.74, 0.28, axis="y", shine=0.6))
    lens = c.mask(lambda s: s.ellipse((w * 0.78, h * 0.12, w * 0.96, h * 0.92), "FFFFFFFF"))
    c.paint(lens, kit.radial_fill(w, h, w * 0.86, h * 0.4, w * 0.12, h * 0.5, [(0, "FFD8B0FF"), (0.6, "FF7A3AC8"), (1, "FF3A1A6A")]))
    c.shapes(lambda s: (s.rect((w * 0.3, h * 0.24, w * 0.4, h * 0.34), "FF3A2A1A"), s.line([(10, h * 0.52), (w * 0.64, h * 0.52)], "60302010", 1)))
    c.glow(lens, w * 0.84, h * 0.3, w * 0.06, h * 0.14, "FFFFFFFF", 0.6)
    return c.pixels()


def door_plate(w, h):
    c = kit.Canvas(w, h)
    plate = c.mask(lambda s: s.rect((1, 1, w - 1, h - 1), "FFFFFFFF", radius=4))
    c.shadow(plate, 1.5, 0.7, 1, 2)
    c.paint(plate, k.brass_gradient(h, w, 1.0))
    c.shapes(lambda s: (s.rect((4, 4, w - 4, h - 4), None, radius=3, outline="804A2E0E", width=1),
                        s.ellipse((5, h / 2 - 2, 9, h / 2 + 2), "FF4A2E0E"), s.ellipse((w - 9, h / 2 - 2, w - 5, h / 2 + 2), "FF4A2E0E")))
    return c.pixels()


def note(w, h):
    c = kit.Canvas(w, h)
    sheet = c.mask(lambda s: s.polygon([(3, 4), (w - 3, 2), (w - 2, h - 3), (2, h - 2)], "FFFFFFFF"))
    c.shadow(sheet, 2, 0.6, 2, 2)
    c.paint(sheet, k.paper(w, h, "EEE2C4", 2725, 0.12))
    c.shapes(lambda s: s.ellipse((w / 2 - 4, 2, w / 2 + 4, 10), "FFB01E18"))
    return c.pixels()


def record(w, h, index, count):
    """The record on the turntable, seen at a low angle; the label and a glint turn with it."""
    c = kit.Canvas(w, h)
    disc = c.mask(lambda s: s.ellipse((1, 1, w - 1, h - 1), "FFFFFFFF"))
    c.paint(disc, "FF121214")
    c.shapes(lambda s: [s.ellipse((w / 2 - r, h / 2 - r * h / w, w / 2 + r, h / 2 + r * h / w), None, "FF26262A", 0.6)
                        for r in range(10, int(w / 2) - 2, 4)])
    a = 2 * np.pi * index / count
    label = (w / 2 - 11, h / 2 - 3.5, w / 2 + 11, h / 2 + 3.5)
    c.shapes(lambda s: s.ellipse(label, "FFA01818"))
    mark = (w / 2 + 8 * np.cos(a), h / 2 + 2.6 * np.sin(a))
    c.shapes(lambda s: (s.ellipse((mark[0] - 2.5, mark[1] - 1, mark[0] + 2.5, mark[1] + 1), "FFF2D894"),
                        s.ellipse((w / 2 - 1, h / 2 - 0.6, w / 2 + 1, h / 2 + 0.6), "FFD8D8D8")))
    glint = c.mask(lambda s: s.ellipse((1, 1, w - 1, h - 1), "FFFFFFFF"))
    gx = w / 2 + (w * 0.3) * np.cos(a + 1.0)
    c.glow(glint, gx, h * 0.4, w * 0.12, h * 0.3, "FFFFE8C0", 0.12)
    return c.pixels()


# ------------------------------------------------------------------------- the table


def hidden(name, x, y, w, h, draw, lift=0.62):
    return Picture(name, name + ".png", x, y, w, h, PLAIN, kit.lit(LIGHT, x, y, lift)(draw))


def icon(name, draw, w, h):
    return Picture(name + "_icon", name + "_icon.png", 0, 0, 38, 38, ICON, lambda iw, ih: kit.icon(draw(w, h), iw, ih))


def spot(name, x, y, w, h):
    return Picture(name, name + ".png", x, y, w, h, PLAIN, kit.cut_from(background, x, y))


SCENE = Scene("Office", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, draw_background),
    hidden("CUP", 166, 574, 62, 50, cup),
    hidden("PEN", 480, 640, 96, 40, pen),
    hidden("HAT", 706, 584, 100, 62, hat, lift=0.8),
    Picture("HAT_SHADOW", "HAT_SHADOW.png", 718, 600, 116, 70, PLAIN, hat_shadow),
    Picture("CLOCK", "CLOCK.png", 332, 38, 76, 232, STRIP, kit.lit(LIGHT, 332, 38, 0.55)(clock), frames=12),
    hidden("LAMP", 702, 460, 80, 100, desk_lamp),
    hidden("PIPE", 586, 600, 64, 34, pipe),
    hidden("MAGNIFIER", 250, 632, 96, 58, magnifier),
    hidden("MATCHBOOK", 612, 420, 34, 26, matchbook),
    hidden("RIBBON", 470, 594, 36, 30, ribbon),
    hidden("PAPERWEIGHT", 110, 636, 42, 36, paperweight),
    hidden("CIGAR_BOX", 70, 560, 90, 54, cigar_box(False)),
    hidden("CIGAR_BOX_OPEN", 70, 530, 90, 84, cigar_box(True)),
    hidden("COIN", 118, 584, 22, 16, props.coin, lift=0.8),
    icon("COIN", props.coin, 44, 40),
    hidden("KEY", 236, 372, 50, 20, props.brass_key),
    icon("KEY", props.brass_key, 100, 40),
    hidden("FLASH", 540, 562, 76, 38, flash_lamp),
    icon("FLASH", flash_lamp, 76, 38),
    spot("DESK_SPOT", 326, 692, 194, 70),
    spot("CABINET", 416, 246, 128, 300),
    spot("BACK_DOOR", 705, 60, 140, 485),
    hidden("DOOR_PLATE", 738, 318, 76, 24, door_plate, lift=0.5),
    hidden("NOTE", 338, 382, 74, 92, note, lift=0.5),
    Picture("RECORD", "RECORD.png", 460, 190, 68, 22, BLOCKS, kit.lit(LIGHT, 460, 190)(record), frames=8, columns=4),
])
