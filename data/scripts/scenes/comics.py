"""The opening comic of case 1, three pages of 1024 x 768 in the language's Comics folder
(captions in English): Nightingale_p1 (the singer under the spotlight, the brooch, the
piano), Nightingale_p2 (the dressing room, the empty jewel case, the letter written),
Nightingale_p3 (Kettle Lane in the rain, the letter on Maren's desk).
"""
import numpy as np

import art_kit as k
import make_video
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes import props

W, H = 1024, 768
GUTTER = "FF0A0806"


CAPTION_LINE = 20  # each further line of a caption makes its box this much taller


def caption_height(text):
    return 30 + CAPTION_LINE * text.count("\n")


def caption(c, box, text):
    """A cream caption box in a panel's corner; a "\n" breaks its text into lines."""
    x0, y0 = box
    lines = text.split("\n")
    width = 14 + 8.6 * max(len(line) for line in lines)
    height = caption_height(text)
    c.shapes(lambda s: (s.rect((x0 + 3, y0 + 3, x0 + width + 3, y0 + height + 3), "80000000"),
                        s.rect((x0, y0, x0 + width, y0 + height), "FFEEE2C0"),
                        s.rect((x0, y0, x0 + width, y0 + height), None, outline="FF2A1A10", width=1.5)))
    for index, line in enumerate(lines):
        c.text((x0 + 8, y0 + 16 + CAPTION_LINE * index), line, kit.SERIF_ITALIC, 15, "FF2A1A10", anchor="lm",
               plate=(x0 + 4, x0 + width - 4))


def panel(page, box, draw, text=None, at="top"):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    picture = draw(w, h)
    picture[:, :, :3] *= (0.55 + 0.45 * k.radial(w, h, w / 2, h / 2, w * 0.8, h * 0.8, 0.6))[:, :, None]
    page.over(picture, x0, y0)
    page.shapes(lambda s: s.rect((x0, y0, x1, y1), None, outline="FFE8DCC0", width=3))
    if text:
        caption(page, (x0 + 12, y0 + 12 if at == "top" else y1 - 14 - caption_height(text)), text)


def draw_page(panels):
    def draw(w, h):
        page = kit.Canvas(w, h)
        page.over(k.paper(w, h, "1A1410", 4201, 0.3))
        for args in panels:
            panel(page, *args)
        page.px[:, :, :3] += k.grain(w, h, 4202, 0.015)
        return page.pixels()
    return draw


# ------------------------------------------------------------------------- panels


def stage(w, h):
    """The club's stage: velvet curtain, a spotlight cone on Vera at the microphone, the
    audience's heads against the light."""
    c = kit.Canvas(w, h)
    folds = np.sin(np.arange(w) / 18.0) * 0.25 + 0.75
    curtain = kit.solid(w, h, "5A1018")
    curtain[:, :, :3] *= folds[None, :, None]
    c.over(curtain)
    cone = kit.Canvas(w, h)
    cone.shapes(lambda s: s.polygon([(w * 0.46, 0), (w * 0.54, 0), (w * 0.66, h), (w * 0.34, h)], "90FFF0C8"), blur=14)
    portrait = props.portrait("Vera", int(h * 0.9), int(h * 1.1))
    c.over(portrait, int(w / 2 - h * 0.45), int(h * 0.08))
    c.px[:, :, :3] *= (0.35 + 0.9 * cone.px[:, :, 3:4])
    c.paint(lambda s: (s.rect((w * 0.497, h * 0.86, w * 0.503, h), "FFFFFFFF"), s.rect((w * 0.48, h * 0.78, w * 0.52, h * 0.88), "FFFFFFFF", radius=6)),
            c.cylinder("B8B8B8", w * 0.48, w * 0.52, 0.3, shine=0.6))
    rng = np.random.default_rng(4203)
    heads = [(x, h - rng.uniform(10, 50), rng.uniform(26, 40)) for x in rng.uniform(0, w, 24) if abs(x - w / 2) > w * 0.14][:16]
    c.shapes(lambda s: [(s.ellipse((x - r * 0.6, y - r, x + r * 0.6, y + r * 0.4), "FF050404"), s.rect((x - r, y, x + r * 1.1, h + 10), "FF050404", radius=8))
                        for x, y, r in heads])
    c.shapes(lambda s: [s.ellipse((x - 4, h - 70 - 4, x + 4, h - 70 + 4), "FFFFC870") for x in (80, 300, 700, 900)], blur=2)
    return c.pixels()


def brooch_closeup(w, h):
    c = kit.Canvas(w, h)
    c.over(kit.radial_fill(w, h, w * 0.4, h * 0.3, w, h, [(0, "FF3A2A30"), (1, "FF0A0608")]))
    pw, ph = int(h * 1.05), int(h * 1.28)
    px, py = int(w / 2 - pw / 2), int(-h * 0.18)
    c.over(props.portrait("Vera", pw, ph), px, py)
    # The brooch catches the light: a four-pointed glint on it.
    gx, gy = px + pw * 0.61, py + ph * 0.88
    c.shapes(lambda s: (s.polygon([(gx, gy - 40), (gx + 5, gy), (gx, gy + 40), (gx - 5, gy)], "FFE8F0FF"),
                        s.polygon([(gx - 40, gy), (gx, gy - 5), (gx + 40, gy), (gx, gy + 5)], "FFE8F0FF")), blur=1.5)
    return c.pixels()


def piano(w, h):
    """The keyboard in the dark, a pair of hands on it, a gold cufflink at the cuff."""
    c = kit.Canvas(w, h)
    c.over(kit.solid(w, h, "0C0A0A"))
    keys = c.mask(lambda s: s.polygon([(0, h * 0.45), (w, h * 0.25), (w, h * 0.6), (0, h * 0.9)], "FFFFFFFF"))
    c.paint(keys, "FFEEE8DC")
    c.shapes(lambda s: [s.line([(x, h * 0.45 - x * 0.2 * h / w), (x, h * 0.9 - x * 0.3 * h / w)], "FF2A2420", 1.2) for x in range(0, w, 22)])
    c.shapes(lambda s: [s.polygon([(x + 14, h * 0.45 - (x + 14) * 0.2 * h / w), (x + 26, h * 0.45 - (x + 26) * 0.2 * h / w),
                                   (x + 26, h * 0.68 - (x + 26) * 0.25 * h / w), (x + 14, h * 0.68 - (x + 14) * 0.25 * h / w)], "FF0A0A0A")
                        for x in range(0, w, 22) if (x // 22) % 7 not in (2, 6)])
    for hx in (w * 0.3, w * 0.62):
        c.shapes(lambda s, hx=hx: (s.rect((hx - 60, h * 0.0, hx + 20, h * 0.36), "FF0A0A0C", radius=10),
                                   s.rect((hx - 40, h * 0.32, hx + 24, h * 0.42), "FFF2F0EA", radius=4)))
        hand = c.mask(lambda s, hx=hx: [s.ellipse((hx - 32, h * 0.36, hx + 34, h * 0.54), "FFFFFFFF")] +
                      [s.line([(hx - 24 + 16 * i, h * 0.48), (hx - 22 + 17 * i, h * (0.6 - 0.02 * abs(i - 1.5)))], "FFFFFFFF", 11) for i in range(4)] +
                      [s.line([(hx + 26, h * 0.44), (hx + 44, h * 0.52)], "FFFFFFFF", 11)])
        c.shadow(hand, 3, 0.8, 3, 5)
        c.paint(hand, c.radial(hx - 10, h * 0.42, 70, 60, [(0, "FFE8C0A0"), (1, "FF9A6A4A")]))
    c.over(props.cufflink(26, 22), int(w * 0.62 - 14), int(h * 0.33))
    c.px[:, :, :3] *= (0.3 + 0.9 * k.radial(w, h, w * 0.5, h * 0.4, w * 0.6, h * 0.7, 0.8))[:, :, None]
    return c.pixels()


def dressing_mirror(w, h):
    c = kit.Canvas(w, h)
    c.over(kit.textured(w, h, "3A1418", 4204, 0.2, 20))
    mx0, my0, mx1, my1 = w * 0.18, h * 0.1, w * 0.82, h * 0.78
    c.paint(lambda s: s.rect((mx0 - 14, my0 - 14, mx1 + 14, my1 + 14), "FFFFFFFF", radius=8), c.linear([(0, "FFF0E4CC"), (1, "FFB8A888")], 90))
    glass = kit.Canvas(int(mx1 - mx0), int(my1 - my0))
    glass.over(kit.linear(glass.w, glass.h, [(0, "FF2A2C34"), (1, "FF1A1A22")], 100))
    glass.over(props.portrait("Vera", int(glass.h * 0.8), glass.h), int(glass.w / 2 - glass.h * 0.4), int(glass.h * 0.12))
    c.over(glass.pixels(), mx0, my0)
    bulbs = [(x, my0 - 7) for x in np.linspace(mx0 + 10, mx1 - 10, 6)] + [(mx0 - 7, y) for y in np.linspace(my0 + 30, my1 - 20, 4)] + \
            [(mx1 + 7, y) for y in np.linspace(my0 + 30, my1 - 20, 4)]
    c.shapes(lambda s: [s.ellipse((x - 9, y - 9, x + 9, y + 9), "FFFFF4D8") for x, y in bulbs], blur=4)
    c.shapes(lambda s: s.rect((0, h * 0.84, w, h), "FFE8DCC8"))
    return c.pixels()


def empty_case(w, h):
    c = kit.Canvas(w, h)
    c.over(kit.solid(w, h, "E8DCC8"))
    c.paint(lambda s: s.rect((w * 0.12, h * 0.4, w * 0.88, h * 0.86), "FFFFFFFF", radius=8), c.linear([(0, "FF1A2A5A"), (1, "FF0A1230")], 90))
    c.paint(lambda s: s.polygon([(w * 0.14, h * 0.42), (w * 0.86, h * 0.42), (w * 0.9, h * 0.06), (w * 0.1, h * 0.06)], "FFFFFFFF"),
            c.linear([(0, "FF0A1230"), (1, "FF1A2A5A")], 90))
    c.shapes(lambda s: (s.rect((w * 0.18, h * 0.46, w * 0.82, h * 0.8), "FFE8E0F0", radius=6),
                        s.ellipse((w * 0.36, h * 0.52, w * 0.64, h * 0.74), "FF9A90B0"), s.ellipse((w * 0.39, h * 0.54, w * 0.61, h * 0.72), "FFD8D0E4")))
    c.px[:, :, :3] *= (0.4 + 0.8 * k.radial(w, h, w * 0.5, h * 0.55, w * 0.7, h * 0.7, 0.8))[:, :, None]
    return c.pixels()


def writing(w, h):
    """The letter half written by a lamp, the pen laid across it, the ink beside; the left of
    the panel is bare desk, where the caption stands."""
    c = kit.Canvas(w, h)
    c.over(k.wood(w, h, "2A1408", "5A3018", 4205, "x", 0.02))
    sheet = c.mask(lambda s: s.polygon([(w * 0.35, h * 0.12), (w * 0.67, h * 0.08), (w * 0.71, h * 0.94), (w * 0.37, h * 0.98)], "FFFFFFFF"))
    c.shadow(sheet, 4, 0.7, 4, 5)
    c.paint(sheet, k.paper(w, h, "F4ECD8", 4206, 0.06))
    c.shapes(lambda s: [s.line([(w * 0.39, h * (0.2 + 0.07 * i)), (w * (0.63 - 0.03 * (i % 3)), h * (0.19 + 0.07 * i))], "C02A3A6A", 1.5) for i in range(6)])
    c.text((w * 0.41, h * 0.2 - 14), "Dear Miss Maren,", kit.SERIF_ITALIC, 14, "D02A3A6A", anchor="lm")
    pen = c.mask(lambda s: s.line([(w * 0.55, h * 0.66), (w * 0.83, h * 0.4)], "FFFFFFFF", 9))
    c.shadow(pen, 3, 0.8, 4, 5)
    c.paint(pen, c.linear([(0, "FF2A2A2E"), (1, "FF0A0A0C")], 90))
    c.shapes(lambda s: (s.line([(w * 0.55, h * 0.66), (w * 0.52, h * 0.69)], "FFE8D090", 4), s.line([(w * 0.75, h * 0.475), (w * 0.77, h * 0.455)], "FFD8B460", 9)))
    well = c.mask(lambda s: (s.rect((w * 0.79, h * 0.58, w * 0.89, h * 0.86), "FFFFFFFF", radius=8), s.ellipse((w * 0.79, h * 0.8, w * 0.89, h * 0.9), "FFFFFFFF")))
    c.shadow(well, 4, 0.7, 5, 5)
    c.paint(well, c.radial(w * 0.82, h * 0.66, 60, 60, [(0, "E0A8B8C8"), (0.6, "D0202C44"), (1, "E0101828")]))
    c.px[:, :, :3] *= (0.25 + 0.95 * k.radial(w, h, w * 0.85, h * 0.1, w * 0.8, h * 1.2, 0.9))[:, :, None]
    return c.pixels()


def street(w, h):
    view = make_video.street(w, h)
    make_video.draw_rain(view, make_video.rain_streaks(w, h, 260, 4207), 0.5, w, h)
    c = kit.Canvas(w, h)
    c.over(view)
    # One window lit high up: Maren's office.
    c.shapes(lambda s: s.rect((w * 0.7, h * 0.3, w * 0.74, h * 0.38), "FFFFD88A"), blur=1)
    c.shapes(lambda s: s.rect((w * 0.68, h * 0.27, w * 0.76, h * 0.41), "60FFD88A"), blur=8)
    return c.pixels()


def letter_on_desk(w, h):
    c = kit.Canvas(w, h)
    c.over(k.wood(w, h, "3A1A0A", "6A3418", 4208, "x", 0.012))
    c.over(props.turned(props.letter(420, 260), -6, 440, 300), int(w / 2 - 220), int(h / 2 - 150))
    c.over(props.brass_key(140, 56), int(w * 0.74), int(h * 0.66))
    c.px[:, :, :3] *= (0.3 + 0.9 * k.radial(w, h, w * 0.5, h * 0.4, w * 0.6, h * 0.8, 0.9))[:, :, None]
    return c.pixels()


PAGES = {
    "Nightingale_p1": [((30, 30, 994, 408), stage, "The Lamplight Club, Harrow District. Midnight."),
                       ((30, 430, 500, 738), brooch_closeup, "They call her the Nightingale."),
                       ((522, 430, 994, 738), piano, "And every night, the same piano.", "bottom")],
    "Nightingale_p2": [((30, 30, 620, 420), dressing_mirror, "After the last song, Vera went back to her room..."),
                       ((642, 30, 994, 420), empty_case, "...and the sapphire was gone.", "bottom"),
                       ((30, 442, 994, 738), writing, "No police, she decided.\nShe wrote to a private detective.")],
    "Nightingale_p3": [((30, 30, 994, 330), street, "Kettle Lane. The rain never stops."),
                       ((30, 352, 994, 738), letter_on_desk, "By morning her letter was waiting in Maren's desk.", "bottom")],
}

SCENE = Scene("Comics", W, H, [Picture(name, name + ".jpg", 0, 0, W, H, PLAIN, draw_page(panels)) for name, panels in PAGES.items()])
