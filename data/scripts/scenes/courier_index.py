"""CourierIndex (case 2): the hall of records' courier index close up, a brass machine that
finds the couriers' delivery cards by keywords typed on its keys. 845 x 768.

BACKGROUND is the machine's front on the panelled wall: the brass body, the card window at
SCREEN (cream card, where the game writes the title, the prompt, the four keyword lines at
LINES and the result at RESULT), the index drum's housing at the left (DRUM) and the printer's
slot at the right (SLOT), the key bank under the window. SEARCH_BTN and CONTINUE_BTN are
brass plates; H_INDEX_IN is the drum turning (frames), H_INDEX_OUT a printed card rising out
of the slot (frames), H_V1D3_IN the ready lamp blinking (frames).

CourierIndex2's scene (courier_index2.py) is the same machine with its second register's
plate, and its ARTICLE page and HYPERLINK plate.
"""
import art_kit as k
from scenes import PLAIN, STRIP, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [Light(430, 260, 420, 330, kit.LAMP, 0.85)], ambient=0.3, vignette=0.55, seed=5540)

SCREEN = (200, 80, 645, 520)
LINES = [200, 240, 280, 320]   # the keyword lines' tops; each 30 high
LINE_X = (250, 595)
RESULT = (220, 370, 625, 510)
DRUM = (70, 160, 180, 400)
SLOT = (665, 300, 785, 520)
PLATE_W, PLATE_H = 120, 40
SEARCH_AT = (665, 200)
CONTINUE_AT = (665, 580)
LAMP_AT = (700, 120)
FRAMES = 6


def machine(name):
    """The brass body on the panelled wall, its card window, the drum's housing, the slot and
    the key bank; the machine's name on its plate."""
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.rect((0, 0, W, H), "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 5541, "y", 0.03))
    body = c.mask(lambda s: s.rect((50, 40, 800, 730), "FFFFFFFF", radius=24))
    c.shadow(body, 14, 0.8, 8, 10)
    c.paint(body, c.brass(0.8, 40, 730))
    x0, y0, x1, y1 = SCREEN
    c.shapes(lambda s: s.rect((x0 - 14, y0 - 14, x1 + 14, y1 + 14), "FF2A1A0C", radius=10))
    card = c.paint(lambda s: s.rect(SCREEN, "FFFFFFFF", radius=6), k.paper(W, H, kit.PAPER, 5542, 0.1))
    c.glow(card, 420, 200, 260, 180, "FFFFFFFF", 0.15)
    lx0, lx1 = LINE_X
    c.shapes(lambda s: [s.line([(lx0, y + 28), (lx1, y + 28)], "FF5A3C14", 2) for y in LINES])
    c.shapes(lambda s: [s.text((lx0 - 14, y + 16), "%d." % (i + 1), kit.SERIF_BOLD, 14, "FF5A3C14")
                        for i, y in enumerate(LINES)])
    c.shapes(lambda s: s.rect(RESULT, None, outline="60A01818", width=1))
    for box in (DRUM, SLOT):
        c.shapes(lambda s, box=box: s.rect(box, "FF1A0E06", radius=8))
    sx0, sy0, sx1, sy1 = SLOT
    c.shapes(lambda s: s.rect((sx0 + 14, sy1 - 30, sx1 - 14, sy1 - 20), "FF000000"))
    c.shapes(lambda s: s.rect((290, 540, 555, 572), "FF2A1A0C", radius=4))
    c.text((422, 556), name, kit.SERIF_BOLD, 15, "FFF2D894", spacing=2, plate=(294, 551))
    keys = [(x, y) for y in range(610, 710, 30) for x in range(150, 700, 38)]
    c.shapes(lambda s: [s.ellipse((x - 13, y - 13, x + 13, y + 13), "FF2A1A0C") for x, y in keys])
    c.shapes(lambda s: [s.ellipse((x - 11, y - 12, x + 11, y + 9), "FFE8D8B4") for x, y in keys])
    return c.pixels()


def plate(text):
    """A brass push plate with its word engraved."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(c.mask(lambda s: s.rect((1, 1, w - 1, h - 1), "FFFFFFFF", radius=6)), c.brass(1.0))
        c.shapes(lambda s: s.rect((4, 4, w - 4, h - 4), None, radius=4, outline="FF5A3C14", width=2))
        c.text((w / 2, h / 2), text, kit.SERIF_BOLD, 14, "FF2A1A0C", spacing=1.5, plate=(6, w - 6))
        return c.pixels()
    return draw


def drum(w, h, index, count):
    """The index drum behind its window, its card tabs turning past: one step a frame."""
    c = kit.Canvas(w, h)
    c.paint(c.mask(lambda s: s.rect((6, 6, w - 6, h - 6), "FFFFFFFF", radius=40)), c.cylinder("8A6A3A", 6, w - 6, 0.35))
    step = (h - 24) / 8
    offset = step * index / count
    c.shapes(lambda s: [s.rect((16, 12 + offset + i * step, w - 16, 12 + offset + i * step + step * 0.6),
                                "FFE8D8B4", radius=2) for i in range(7)])
    return c.pixels()


def printed_card(w, h, index, count):
    """A printed card rising out of the printer's slot, higher each frame."""
    c = kit.Canvas(w, h)
    rise = (h - 20) * (index + 1) / count
    top = h - 20 - rise
    c.paint(lambda s: s.rect((10, top, w - 10, h - 20), "FFFFFFFF"), k.paper(w, h, "F4E8CC", 5543, 0.1))
    c.shapes(lambda s: [s.line([(20, y), (w - 20, y)], "A0302820", 1) for y in range(int(top) + 12, h - 24, 9)])
    return c.pixels()


def ready_lamp(w, h, index, count):
    """The machine's ready lamp: lit on even frames."""
    c = kit.Canvas(w, h)
    lit = index % 2 == 0
    c.paint(c.mask(lambda s: s.ellipse((2, 2, w - 2, h - 2), "FFFFFFFF")),
            c.radial(w / 2, h / 2, w / 2, h / 2, [(0, "FFFFF0C0" if lit else "FF6A5030"), (1, "FFA07030" if lit else "FF2A1A0C")]))
    return c.pixels()


def pictures(light, background, animated=True):
    """The pictures both index machines share; the animated ones only the first shows."""
    x, y = SEARCH_AT
    cx, cy = CONTINUE_AT
    dx0, dy0, dx1, dy1 = DRUM
    sx0, sy0, sx1, sy1 = SLOT
    still = [
        Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
        kit.placed(light, "SEARCH_BTN", (x, y, x + PLATE_W, y + PLATE_H), plate("SEARCH")),
        kit.placed(light, "CONTINUE_BTN", (cx, cy, cx + PLATE_W, cy + PLATE_H), plate("CONTINUE")),
    ]
    frames = [
        Picture("H_INDEX_IN", "H_INDEX_IN.png", dx0, dy0, dx1 - dx0, dy1 - dy0, STRIP,
                kit.lit(light, dx0, dy0, 0.6)(drum), frames=FRAMES),
        Picture("H_INDEX_OUT", "H_INDEX_OUT.png", sx0, sy0, sx1 - sx0, sy1 - sy0, STRIP,
                kit.lit(light, sx0, sy0, 0.6)(printed_card), frames=FRAMES),
        Picture("H_V1D3_IN", "H_V1D3_IN.png", LAMP_AT[0], LAMP_AT[1], 30, 30, STRIP,
                kit.lit(light, LAMP_AT[0], LAMP_AT[1], 0.8)(ready_lamp), frames=2),
    ]
    return still + frames if animated else still


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    k.over(out, machine("COURIER INDEX"), 0, 0)
    return LIGHT.apply(out)


SCENE = Scene("CourierIndex", W, H, pictures(LIGHT, background))
