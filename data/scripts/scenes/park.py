"""Park (case 2): the little park behind Gaslight Row at night. 845 x 768, drawn right of the
game panel. One lamp by the path; the rest is grass, railings and the old oak.

BACKGROUND is the park: a night sky over the Row's roofs, the railings and the gate at the
left, the gravel path, the bench under the lamp, the oak at the right with a black hollow in
its trunk. The spots are pieces cut from the background (SPOTS): EXIT_GATE (back to the Row),
OAK_SPOT (the hollow: its close-up) and BENCH_SPOT (the bench: the torn letter laid out, shown
once the scraps are found). SCRAP_1 .. SCRAP_6 are the six scraps of Wenna's letter blown
about the grass (each with its _icon); FLASH is the spare lamp the case lays on the bench once
the hollow has kept Maren's own (the same lamp as the Row's, with FLASH_icon).
"""
import numpy as np

import art_kit as k
from scenes import ICON, PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light
from scenes.office import flash_lamp

W, H = 845, 768
GROUND = 430
LIGHT = kit.Lighting(W, H, [
    Light(330, 300, 260, 300, kit.LAMP, 0.6),     # the park lamp over the bench
    Light(640, 120, 300, 200, "9AAAC8", 0.2),     # moonlight on the oak's crown
], ambient=0.2, vignette=0.65, seed=5900)

SPOTS = {
    "EXIT_GATE": (20, 300, 150, 560),      # the iron gate back to the Row
    "OAK_SPOT": (610, 330, 700, 430),      # the hollow in the oak's trunk
    "BENCH_SPOT": (240, 440, 470, 560),    # the bench under the lamp
}
# The scraps among the grass and the gravel: box of each.
SCRAPS = {
    "SCRAP_1": (190, 610, 240, 646),
    "SCRAP_2": (520, 660, 570, 694),
    "SCRAP_3": (720, 560, 768, 596),
    "SCRAP_4": (400, 600, 448, 634),
    "SCRAP_5": (170, 470, 216, 504),
    "SCRAP_6": (580, 480, 630, 514),
}
# Where the spare lamp lies: on the bench's seat.
LAMP_AT = (330, 470)


def sky(out):
    sky = kit.linear(W, GROUND, [(0, "FF05070E"), (1, "FF1A2236")], 90)
    k.over(out, sky, 0, 0)
    c = kit.Canvas(W, GROUND)
    rng = np.random.default_rng(5901)
    c.shapes(lambda s: [s.rect((x, y, x + 1.5, y + 1.5), "90DCE4F0") for x, y in zip(rng.uniform(0, W, 60), rng.uniform(0, 160, 60))])
    c.shapes(lambda s: s.polygon([(0, 260), (120, 240), (120, 200), (260, 200), (260, 250), (420, 250), (420, 220), (560, 220),
                                  (560, 260), (W, 260), (W, GROUND), (0, GROUND)], "FF0C0E16"))
    c.shapes(lambda s: [s.rect((x, 232, x + 10, 244), "FF6C5A30") for x in (150, 190, 300, 470, 500)])
    c.place(out)


def grass(out):
    lawn = kit.textured(W, H - GROUND, "1E2E1C", 5902, 0.3, 10)
    lawn[:, :, :3] *= np.linspace(0.7, 1.1, H - GROUND)[:, None, None]
    k.over(out, lawn, 0, GROUND)
    c = kit.Canvas(W, H - GROUND, (0, GROUND))
    c.paint(lambda s: s.polygon([(150, H), (230, GROUND), (300, GROUND), (480, H)], "FFFFFFFF"),
            kit.textured(W, H - GROUND, "5A5248", 5903, 0.25, 4))
    c.place(out)


def railings(out):
    c = kit.Canvas(W, 200, (0, 360))
    c.shapes(lambda s: (s.line([(0, 380), (W, 380)], "FF101012", 4), s.line([(0, 440), (W, 440)], "FF101012", 4),
                        [s.line([(x, 366), (x, 450)], "FF101012", 3) for x in range(6, W, 22)]))
    c.place(out)


def gate(out):
    x0, y0, x1, y1 = SPOTS["EXIT_GATE"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: (s.rect((x0, y0 + 20, x0 + 12, y1), "FF1A1A1E"), s.rect((x1 - 12, y0 + 20, x1, y1), "FF1A1A1E"),
                        s.ellipse((x0 - 4, y0 + 6, x0 + 16, y0 + 26), "FF2A2A30"), s.ellipse((x1 - 16, y0 + 6, x1 + 4, y0 + 26), "FF2A2A30"),
                        [s.line([(x, y0 + 40), (x, y1 - 10)], "FF202026", 3) for x in range(x0 + 22, x1 - 12, 14)],
                        s.line([(x0 + 12, y0 + 60), (x1 - 12, y0 + 60)], "FF202026", 4),
                        s.line([(x0 + 12, y1 - 40), (x1 - 12, y1 - 40)], "FF202026", 4)))
    c.text(((x0 + x1) / 2, y0 + 90), "TO THE ROW", kit.SERIF_BOLD, 11, "FFF2D894", spacing=1, plate=(x0 + 12, x1 - 12))
    c.place(out)


def lamp_post(out):
    c = kit.Canvas.around(300, 180, 360, 470, 8)
    c.shapes(lambda s: (s.rect((326, 220, 334, 470), "FF14141A"), s.polygon([(312, 200), (348, 200), (342, 230), (318, 230)], "FF2A2A30")))
    c.glow(c.mask(lambda s: s.ellipse((316, 204, 344, 228), "FFFFFFFF")), 330, 216, 30, 30, "FF" + kit.LAMP, 1.0)
    c.place(out)


def bench(out):
    x0, y0, x1, y1 = SPOTS["BENCH_SPOT"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    seat = c.mask(lambda s: (s.rect((x0 + 6, y0 + 40, x1 - 6, y0 + 60), "FFFFFFFF"),
                             [s.rect((x0 + 6, y, x1 - 6, y + 12), "FFFFFFFF") for y in (y0 + 4, y0 + 20)]))
    c.shadow(seat, 6, 0.7, 3, 6)
    c.paint(seat, c.wood("3A2412", "6A4424", 5904, "x", 0.05))
    c.shapes(lambda s: [s.rect((x, y0 + 56, x + 10, y1), "FF141418") for x in (x0 + 20, x1 - 30)])
    c.place(out)


def oak(out):
    c = kit.Canvas.around(560, 0, 800, 620, 10)
    trunk = c.mask(lambda s: s.polygon([(600, 620), (620, 300), (600, 120), (700, 120), (690, 300), (720, 620)], "FFFFFFFF"))
    c.paint(trunk, kit.textured(c.w, c.h, "2E2418", 5905, 0.35, 6))
    crown = c.mask(lambda s: [s.ellipse((cx - r, cy - r, cx + r, cy + r), "FFFFFFFF")
                              for cx, cy, r in ((640, 80, 110), (740, 120, 80), (560, 140, 70))])
    c.paint(crown, kit.textured(c.w, c.h, "142014", 5906, 0.4, 12))
    x0, y0, x1, y1 = SPOTS["OAK_SPOT"]
    c.shapes(lambda s: s.ellipse((x0 + 16, y0 + 10, x1 - 16, y1 - 8), "FF040304", outline="FF4A3A26", width=3))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    sky(out)
    grass(out)
    railings(out)
    oak(out)
    gate(out)
    lamp_post(out)
    bench(out)
    return LIGHT.apply(out)


def scrap(seed):
    """A torn scrap of cream notepaper, a line or two of ink on it, tilted."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        rng = np.random.default_rng(seed)
        corners = [(2 + rng.uniform(0, 6), 2 + rng.uniform(0, 6)), (w - 2 - rng.uniform(0, 6), 2 + rng.uniform(0, 4)),
                   (w - 2 - rng.uniform(0, 4), h - 2 - rng.uniform(0, 6)), (2 + rng.uniform(0, 4), h - 2 - rng.uniform(0, 4))]
        sheet = c.mask(lambda s: s.polygon(corners, "FFFFFFFF"))
        c.shadow(sheet, 2, 0.6, 1, 2)
        c.paint(sheet, k.paper(w, h, kit.PAPER, seed, 0.12))
        c.shapes(lambda s: [s.line([(8, y), (w - 10, y + rng.uniform(-2, 2))], "C0283A6A", 1.5) for y in (h * 0.38, h * 0.66)])
        return c.pixels()
    return draw


SCENE = Scene("Park", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    *[kit.placed(LIGHT, name, box, scrap(5910 + i), lift=0.5) for i, (name, box) in enumerate(SCRAPS.items())],
    *[Picture(name + "_icon", name + "_icon.png", 0, 0, 38, 38, ICON,
              lambda w, h, i=i, box=box: kit.icon(scrap(5910 + i)(box[2] - box[0], box[3] - box[1]), w, h))
      for i, (name, box) in enumerate(SCRAPS.items())],
    Picture("FLASH", "FLASH.png", LAMP_AT[0], LAMP_AT[1], 76, 38, PLAIN, kit.lit(LIGHT, LAMP_AT[0], LAMP_AT[1], 0.62)(flash_lamp)),
    Picture("FLASH_icon", "FLASH_icon.png", 0, 0, 38, 38, ICON, lambda w, h: kit.icon(flash_lamp(76, 38), w, h)),
])
