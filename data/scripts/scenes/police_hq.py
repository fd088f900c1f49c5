"""PoliceHQ (case 2): the detectives' bureau at night in the precinct house, reached by the
precinct door on Gaslight Row (and by the police call box there). 845 x 768, drawn right of
the game panel.

BACKGROUND is the bureau: panelled walls under a green-shaded lamp, the brass records engine
at the left, the forensic shelf of bottles in the middle, the lab bench with its monitor at
the right, the door to the interview room and the street door. The spots are pieces cut
from the background; SPOTS is the table of them: ENGINE_SPOT (the records engine: its
close-up), SHELF_SPOT (the bottle shelf), BENCH_SPOT (the bench monitor), INTERVIEW_DOOR
(the interview room) and STREET_DOOR (back to the Row).
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(420, 160, 380, 300, kit.LAMP, 0.8),           # the green-shaded lamp over the room
    Light(150, 380, 200, 220, kit.LAMP, 0.45),          # the engine's dial lamps
    Light(700, 420, 200, 200, kit.WINDOW_LIGHT, 0.4),   # the monitor's glow
], ambient=0.24, vignette=0.55, seed=5600)

FLOOR = 600
SPOTS = {
    "ENGINE_SPOT": (40, 250, 270, 590),     # the brass records engine
    "SHELF_SPOT": (320, 250, 520, 420),     # the shelf of forensic bottles
    "BENCH_SPOT": (580, 330, 800, 590),     # the lab bench and its monitor
    "INTERVIEW_DOOR": (330, 440, 450, 600), # the door to the interview room
    "STREET_DOOR": (470, 440, 560, 600),    # the street door, back to the Row
}
# The shelf's bottles: left edge, colour of the liquid.
BOTTLES = [(336, "A04030"), (380, "4E7A5A"), (424, "6C8CC8"), (468, "C8A040")]


def walls(out):
    """Dark panelled walls, a picture rail and the ceiling lamp's shade."""
    c = kit.Canvas(W, FLOOR)
    c.paint(lambda s: s.rect((0, 0, W, FLOOR), "FFFFFFFF"), c.wood("1E1008", "3A2010", 5601, "y", 0.03))
    c.shapes(lambda s: [s.rect((x, 120, x + 130, FLOOR - 20), None, outline="FF140A04", width=3) for x in range(10, W, 140)])
    c.shapes(lambda s: s.rect((0, 110, W, 118), "FF5A3C14"))
    c.shapes(lambda s: (s.line([(420, 0), (420, 70)], "FF1A1410", 3),
                        s.polygon([(370, 110), (470, 110), (440, 70), (400, 70)], "FF2E5A3A")))
    c.text((420, 40), "DETECTIVES' BUREAU", kit.SERIF_BOLD, 18, "FFB08A46", spacing=3)
    c.place(out)


def engine(out):
    """The records engine: a brass cabinet of index drums with a paper window and keys."""
    x0, y0, x1, y1 = SPOTS["ENGINE_SPOT"]
    c = kit.Canvas.around(x0, y0, x1, y1, 12)
    body = c.mask(lambda s: s.rect((x0 + 6, y0 + 6, x1 - 6, y1 - 6), "FFFFFFFF", radius=8))
    c.shadow(body, 8, 0.8, 6, 8)
    c.paint(body, c.brass(0.8, y0, y1))
    c.shapes(lambda s: (s.rect((x0 + 30, y0 + 40, x1 - 30, y0 + 150), "FFE8D8B4", radius=4),
                        s.rect((x0 + 30, y0 + 40, x1 - 30, y0 + 150), None, outline="FF5A3C14", width=3)))
    c.text(((x0 + x1) / 2, y0 + 24), "RECORDS", kit.SERIF_BOLD, 14, "FF2A1A0A", spacing=2, plate=(x0 + 12, x1 - 12))
    c.shapes(lambda s: [s.ellipse((x, y, x + 18, y + 18), "FF2A1A0A") for x in range(x0 + 30, x1 - 30, 26)
                        for y in range(y0 + 180, y1 - 40, 28)])
    c.place(out)


def shelf(out):
    """A plank shelf of four stoppered bottles with paper labels."""
    x0, y0, x1, y1 = SPOTS["SHELF_SPOT"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.paint(lambda s: s.rect((x0, y1 - 24, x1, y1 - 8), "FFFFFFFF"), c.wood("4A2E16", "7A5230", 5602, "x", 0.04))
    for bx, tone in BOTTLES:
        glass = c.mask(lambda s, bx=bx: (s.rect((bx + 4, y0 + 50, bx + 36, y1 - 24), "FFFFFFFF", radius=6),
                                         s.rect((bx + 14, y0 + 28, bx + 26, y0 + 52), "FFFFFFFF")))
        c.shadow(glass, 3, 0.6, 2, 2)
        c.paint(glass, "A0" + tone)
        c.shapes(lambda s, bx=bx: (s.rect((bx + 8, y0 + 100, bx + 32, y0 + 124), "FFE8D8B4"),
                                   s.rect((bx + 12, y0 + 20, bx + 28, y0 + 30), "FF3A2414")))
    c.place(out)


def bench(out):
    """The lab bench with a glowing monitor, a rack of tubes and a sample tray."""
    x0, y0, x1, y1 = SPOTS["BENCH_SPOT"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.paint(lambda s: s.rect((x0, y1 - 100, x1, y1 - 80), "FFFFFFFF"), c.wood("3A1C0C", "5E3618", 5603, "x", 0.03))
    c.shapes(lambda s: [s.rect((x, y1 - 80, x + 14, y1), "FF24140A") for x in (x0 + 10, x1 - 24)])
    screen = c.mask(lambda s: s.rect((x0 + 40, y0 + 10, x1 - 40, y0 + 140), "FFFFFFFF", radius=10))
    c.shadow(screen, 6, 0.8, 4, 6)
    c.paint(screen, c.brass(0.7, y0, y0 + 150))
    c.shapes(lambda s: s.rect((x0 + 56, y0 + 26, x1 - 56, y0 + 124), "FF0E2A1E", radius=6))
    c.glow(screen, (x0 + x1) / 2, y0 + 75, 80, 60, "FF6CC88C", 0.35)
    c.shapes(lambda s: [s.rect((x, y1 - 136, x + 8, y1 - 100), "C0B8C8D0", radius=3) for x in range(x0 + 30, x0 + 110, 14)])
    c.place(out)


def door(out, key, label):
    """A panelled door with a frosted pane and its name painted on it."""
    x0, y0, x1, y1 = SPOTS[key]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    leaf = c.mask(lambda s: s.rect((x0 + 4, y0 + 4, x1 - 4, y1), "FFFFFFFF"))
    c.paint(leaf, c.wood("2A1408", "4E2E16", 5604 + x0, "y", 0.04))
    c.shapes(lambda s: s.rect((x0 + 14, y0 + 16, x1 - 14, y0 + 70), "FF8A8C80"))
    c.text(((x0 + x1) / 2, y0 + 43), label, kit.SERIF_BOLD, 10, "FF1A1410", spacing=1, plate=(x0 + 18, x1 - 18))
    c.shapes(lambda s: s.ellipse((x1 - 20, y0 + 90, x1 - 10, y0 + 100), "FFB08A46"))
    c.place(out)


def floor(out):
    k.over(out, kit.textured(W, H - FLOOR, "2A2018", 5606, 0.25, 16), 0, FLOOR)
    c = kit.Canvas(W, H - FLOOR, (0, FLOOR))
    c.shapes(lambda s: [s.line([(0, y), (W, y)], "FF1A120C", 2) for y in range(FLOOR + 20, H, 34)])
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    floor(out)
    engine(out)
    shelf(out)
    bench(out)
    door(out, "INTERVIEW_DOOR", "INTERVIEW")
    door(out, "STREET_DOOR", "STREET")
    return LIGHT.apply(out)


SCENE = Scene("PoliceHQ", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
])
