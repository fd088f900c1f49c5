"""ForensicLabAnalysis (case 2): the lab bench's monitor seen close, its green screen dark
until the bottle shelf is put right, beside the sample register. 845 x 768.

BACKGROUND is the bench: the brass-cased monitor (SCREEN is its glass, where the processing
text runs), the register sheet at the right (its lines name the bottles and their tags).
RESULTS_BUTTON and CONTINUE_BUTTON are the monitor's two lit keys; FOUND_STAMP the red
"SUBSTANCE FOUND" stamp; REPORT the typed lab report shown at the end.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [Light(300, 300, 380, 320, "FF6CC88C", 0.5), Light(650, 200, 300, 300, kit.LAMP, 0.6)],
                     ambient=0.26, vignette=0.5, seed=5620)
CASE = (60, 120, 520, 560)
SCREEN = (100, 160, 480, 420)
SHEET = (560, 120, 800, 560)
BUTTONS = {"RESULTS_BUTTON": (120, 460, 290, 510), "CONTINUE_BUTTON": (300, 460, 470, 510)}
STAMP = (120, 580, 360, 650)
REPORT = (420, 580, 780, 740)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.rect((0, 0, W, H), "FFFFFFFF"), c.wood("2A1408", "4E2E16", 5621, "x", 0.03))
    case = c.mask(lambda s: s.rect(CASE, "FFFFFFFF", radius=14))
    c.shadow(case, 10, 0.8, 6, 10)
    c.paint(case, c.brass(0.75, CASE[1], CASE[3]))
    c.shapes(lambda s: s.rect(SCREEN, "FF0A1E14", radius=10))
    sheet = c.mask(lambda s: s.rect(SHEET, "FFFFFFFF"))
    c.shadow(sheet, 5, 0.7, 3, 5)
    c.paint(sheet, k.paper(c.w, c.h, kit.PAPER, 5622, 0.2))
    c.text(((SHEET[0] + SHEET[2]) / 2, SHEET[1] + 24), "SAMPLE REGISTER", kit.SERIF_BOLD, 14, "FF2A1A0A", spacing=1,
           plate=(SHEET[0] + 6, SHEET[2] - 6))
    c.shapes(lambda s: [s.line([(SHEET[0] + 14, y), (SHEET[2] - 14, y)], "60A01818", 1) for y in range(SHEET[1] + 60, SHEET[3] - 10, 24)])
    c.place(out)
    return LIGHT.apply(out)


def key(label, tone):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=8), c.brass(1.0, 0, h))
        c.shapes(lambda s: s.rect((8, 8, w - 8, h - 8), "FF" + tone, radius=6))
        c.text((w / 2, h / 2), label, kit.SERIF_BOLD, 14, "FFF2D894", spacing=1, plate=(10, w - 10))
        return c.pixels()
    return draw


def stamp(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.rect((4, 4, w - 4, h - 4), None, radius=6, outline="E0A01818", width=4))
    c.text((w / 2, h / 2), "SUBSTANCE FOUND", kit.SERIF_BOLD, 17, "E0A01818", spacing=1, plate=(8, w - 8))
    return c.pixels()


def report(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF"), k.paper(w, h, kit.PAPER, 5623, 0.2))
    c.text((w / 2, 26), "LABORATORY REPORT", kit.SERIF_BOLD, 16, "FF2A1A0A", spacing=2)
    c.shapes(lambda s: [s.line([(20, y), (w - 20, y)], "80403020", 1) for y in range(56, h - 16, 18)])
    return c.pixels()


SCENE = Scene("ForensicLabAnalysis", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    kit.placed(LIGHT, "RESULTS_BUTTON", BUTTONS["RESULTS_BUTTON"], key("RESULTS", "2E5A3A")),
    kit.placed(LIGHT, "CONTINUE_BUTTON", BUTTONS["CONTINUE_BUTTON"], key("CONTINUE", "5A3C14")),
    kit.placed(LIGHT, "FOUND_STAMP", STAMP, stamp),
    kit.placed(LIGHT, "REPORT", REPORT, report),
])
