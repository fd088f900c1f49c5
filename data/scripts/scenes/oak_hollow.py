"""OakHollow (case 2): the hollow in the park's oak, close to. 600 x 450, a close-up (at 301,
159). BACKGROUND is the inside of the hollow as a lamp shows it: split bark, moss, dead leaves
and a nest of twigs. The four things hidden in it (HOLLOW_ISP_1 .. 4: a brass button, a
hairpin, a small key and a pocket watch) are drawn whole where they lie. NOTE is Wenna's
folded note tucked in a crack (with NOTE_icon), MSGFROMWENNA her card laid over the view once
the hollow is searched. HIDER is the darkness over everything: one colour at one alpha (the
room cuts the light out of it); FLASH_MASK is the lamp's soft disc, white, its alpha the
light's strength.
"""
import numpy as np

import art_kit as k
from scenes import ICON, PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 600, 450
LIGHT = kit.Lighting(W, H, [Light(300, 225, 420, 320, kit.LAMP, 0.5)], ambient=0.3, vignette=0.6, seed=5970)
FINDS = {
    "HOLLOW_ISP_1": (96, 300, 132, 336),    # a brass button
    "HOLLOW_ISP_2": (420, 140, 480, 164),   # a hairpin
    "HOLLOW_ISP_3": (250, 330, 300, 356),   # a small key
    "HOLLOW_ISP_4": (470, 300, 516, 346),   # a pocket watch
}
NOTE_BOX = (180, 120, 240, 160)
CARD_BOX = (130, 100, 470, 330)
DARKNESS_ALPHA = 0.96
MASK_SIZE = 200


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    wood = kit.textured(W, H, "3A2A1A", 5971, 0.4, 8)
    ys, xs = np.mgrid[0:H, 0:W]
    wood[:, :, :3] *= (0.8 + 0.2 * np.sin(xs / 9.0 + 3 * k.smooth_noise(W, H, 30, 5972)))[:, :, None]
    k.over(out, wood, 0, 0)
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.ellipse((60, 260, 560, 470), "FFFFFFFF"), kit.textured(W, H, "4A3418", 5973, 0.5, 5))
    c.paint(lambda s: (s.ellipse((20, 20, 160, 120), "FFFFFFFF"), s.ellipse((440, 20, 590, 100), "FFFFFFFF")),
            kit.textured(W, H, "2A4020", 5974, 0.4, 6))
    rng = np.random.default_rng(5975)
    c.shapes(lambda s: [s.line([(x, y), (x + rng.uniform(-40, 40), y + rng.uniform(-10, 10))], "FF5A4024", 2)
                        for x, y in zip(rng.uniform(80, 520, 40), rng.uniform(280, 430, 40))])
    c.place(out)
    return LIGHT.apply(out)


def button(w, h):
    c = kit.Canvas(w, h)
    disc = c.mask(lambda s: s.ellipse((2, 2, w - 2, h - 2), "FFFFFFFF"))
    c.paint(disc, c.brass())
    c.shapes(lambda s: [s.ellipse((w / 2 + dx - 3, h / 2 + dy - 3, w / 2 + dx + 3, h / 2 + dy + 3), "FF3A2A10")
                        for dx, dy in ((-5, -5), (5, -5), (-5, 5), (5, 5))])
    return c.pixels()


def hairpin(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.line([(4, h / 2 - 4), (w - 6, h / 2 - 4)], "FF1A1A1E", 3),
                        s.line([(4, h / 2 + 4), (w - 10, h / 2 + 4)], "FF1A1A1E", 3),
                        s.ellipse((w - 14, h / 2 - 6, w - 2, h / 2 + 6), None, outline="FF1A1A1E", width=3),
                        s.ellipse((2, h / 2 - 8, 16, h / 2 + 8), "FF6A1A4A")))
    return c.pixels()


def small_key(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.ellipse((2, 2, 24, h - 2), None, outline="FFB08A46", width=5),
                        s.line([(22, h / 2), (w - 4, h / 2)], "FFB08A46", 5),
                        s.rect((w - 14, h / 2, w - 10, h - 4), "FFB08A46"), s.rect((w - 8, h / 2, w - 4, h - 6), "FFB08A46")))
    return c.pixels()


def watch(w, h):
    c = kit.Canvas(w, h)
    case = c.mask(lambda s: s.ellipse((3, 6, w - 3, h - 2), "FFFFFFFF"))
    c.paint(case, c.brass())
    c.shapes(lambda s: (s.ellipse((9, 12, w - 9, h - 8), "FFF2E6C8"), s.rect((w / 2 - 4, 0, w / 2 + 4, 8), "FFB08A46"),
                        s.line([(w / 2, h / 2 + 2), (w / 2, 16)], "FF1A1A1A", 2),
                        s.line([(w / 2, h / 2 + 2), (w - 14, h / 2 + 2)], "FF1A1A1A", 2)))
    return c.pixels()


def note(w, h):
    c = kit.Canvas(w, h)
    sheet = c.mask(lambda s: s.polygon([(4, 6), (w - 4, 2), (w - 2, h - 6), (2, h - 2)], "FFFFFFFF"))
    c.shadow(sheet, 2, 0.6, 1, 2)
    c.paint(sheet, k.paper(w, h, kit.PAPER, 5976, 0.15))
    c.shapes(lambda s: (s.line([(4, h / 2), (w - 4, h / 2 - 2)], "80907858", 1),
                        [s.line([(10, y), (w - 12, y)], "C01E2A50", 1) for y in (h * 0.25, h * 0.7)]))
    return c.pixels()


def card(w, h):
    c = kit.Canvas(w, h)
    sheet = c.mask(lambda s: s.rect((6, 6, w - 6, h - 6), "FFFFFFFF", radius=6))
    c.shadow(sheet, 6, 0.8, 3, 5)
    c.paint(sheet, k.paper(w, h, kit.PAPER, 5977, 0.1))
    c.shapes(lambda s: s.rect((16, 16, w - 16, h - 16), None, outline="FFA01818", width=2))
    lines = ["Maren -", "Ossian Crane keeps the gunsmith's", "books. The pistols that leave by",
             "the back door are in his hand.", "The ledger will show it.", "Wenna"]
    for i, line in enumerate(lines):
        c.text((34, 44 + i * 28), line, kit.SERIF_ITALIC, 15, "FF1E2A50", anchor="lm")
    return c.pixels()


def darkness(w, h):
    return k.canvas(w, h, "%02X%s" % (int(round(DARKNESS_ALPHA * 255)), kit.NIGHT))


def light_mask(w, h):
    """White, its alpha 1 in the middle falling smoothly to 0 at the rim."""
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    r = np.sqrt(((xs + 0.5 - w / 2) / (w / 2)) ** 2 + ((ys + 0.5 - h / 2) / (h / 2)) ** 2)
    out = np.ones((h, w, 4))
    out[:, :, 3] = np.clip(1.25 - 1.25 * r ** 2, 0, 1)
    return out


DRAWINGS = {"HOLLOW_ISP_1": button, "HOLLOW_ISP_2": hairpin, "HOLLOW_ISP_3": small_key, "HOLLOW_ISP_4": watch}

SCENE = Scene("OakHollow", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *[kit.placed(LIGHT, name, box, DRAWINGS[name], lift=0.6) for name, box in FINDS.items()],
    kit.placed(LIGHT, "NOTE", NOTE_BOX, note, lift=0.6),
    Picture("NOTE_icon", "NOTE_icon.png", 0, 0, 38, 38, ICON, lambda w, h: kit.icon(note(60, 40), w, h)),
    Picture("MSGFROMWENNA", "MSGFROMWENNA.png", CARD_BOX[0], CARD_BOX[1], CARD_BOX[2] - CARD_BOX[0],
            CARD_BOX[3] - CARD_BOX[1], PLAIN, card),
    Picture("HIDER", "HIDER.png", 0, 0, W, H, PLAIN, darkness),
    Picture("FLASH_MASK", "FLASH_MASK.png", 0, 0, MASK_SIZE, MASK_SIZE, PLAIN, light_mask),
])
