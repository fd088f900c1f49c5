"""BoilerRoom (case 2): the boiler cellar of the bathhouse under Gaslight Row, reached by the
grate in the Row's pavement. 845 x 768, drawn right of the game panel.

One pipe layout, PIPES below, makes every picture of the puzzle, so they cannot drift apart:
BACKGROUND shows the cellar with the pipes full (hot water behind glass-banded copper), and
each of the four pieces has HIDER1 .. HIDER4 (the same pipes empty, opaque exactly over the
piece's pipes and clear elsewhere: the game clears it pixel by pixel where the water has come)
and WALLS1 .. WALLS4 (opaque on the piece's pipe walls, which water may not cross between
pieces; open where a pipe runs on into the next piece). Pieces meet edge to edge. The water
starts at the boiler (START) and must reach the tub (END). Three valves sit at the junctions
(VALVES: the entries lie exactly across the pipe, so the water reaching one is seen in its
pixels): VALVE1_A .. VALVE3_B are their handles, the lever pointing where the water goes
(A as the room starts, B turned). RESET_RED and RESET_YELLOW are the reset button, up and
pressed; SLUSH_ANIM (strip) is the tub brimming over at the end.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, STRIP, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(130, 520, 260, 240, "FF8A3A", 0.75),   # the firebox glowing under the boiler
    Light(470, 90, 380, 300, kit.LAMP, 0.6),     # a caged bulb on the ceiling
    Light(760, 620, 200, 160, kit.LAMP, 0.35),   # the tub's corner
], ambient=0.3, vignette=0.5, seed=5201)

WALL = 4  # the pipe wall's thickness; a pipe is 24 pixels across

# The pipes, piece by piece: (x, y, w, h) rectangles; each piece's box is their bounds.
PIPES = {
    1: [(196, 588, 146, 24), (318, 468, 24, 120), (342, 488, 30, 24)],  # boiler, up to valve 1
    2: [(318, 120, 24, 348), (342, 238, 298, 24), (600, 262, 24, 120)],  # valve 1 up, valves 2 and 3
    3: [(372, 488, 188, 24)],                                            # valve 1 right: a dead end
    4: [(640, 238, 150, 24), (766, 262, 24, 300)],                       # on to the tub
}
# The valves: number -> (centre of the handle, {direction: entry rectangle}, Locked word).
VALVES = {
    1: ((330, 500), {"UP": (318, 474, 24, 4), "RIGHT": (352, 488, 4, 24)}, "up"),
    2: ((330, 250), {"UP": (318, 214, 24, 4), "RIGHT": (352, 238, 4, 24)}, "right"),
    3: ((612, 250), {"DOWN": (600, 272, 24, 4), "LEFT": (584, 238, 4, 24)}, "left"),
}
START = (204, 600)
END = (778, 550)
TUB = (690, 556, 840, 690)
BOILER = (30, 330, 196, 660)
RESET = (60, 60, 56, 56)  # x, y, w, h of both button pictures
HANDLE = 48
SLUSH = (700, 520, 130, 60)  # the brimming water over the tub's rim
SLUSH_FRAMES = 6

COPPER_DARK, COPPER, COPPER_LIGHT = "4A2410", "9A5A2C", "D89A5C"
WATER, WATER_DEEP = "CFE6EE", "5E8EA8"
EMPTY, EMPTY_DEEP = "2A1C14", "120C08"


def piece_box(number):
    rects = PIPES[number]
    x0 = min(x for x, _, _, _ in rects)
    y0 = min(y for _, y, _, _ in rects)
    x1 = max(x + w for x, _, w, _ in rects)
    y1 = max(y + h for _, y, _, h in rects)
    return x0, y0, x1 - x0, y1 - y0


def piece_mask(number):
    mask = np.zeros((H, W), bool)
    for x, y, w, h in PIPES[number]:
        mask[y:y + h, x:x + w] = True
    return mask


def all_pipes():
    mask = np.zeros((H, W), bool)
    for number in PIPES:
        mask |= piece_mask(number)
    return mask


def walls_mask():
    """The pipes' walls: pipe pixels within WALL of the pipes' outline (ends capped), over
    the whole layout, so a pipe running on into the next piece has no wall across it."""
    pipes = all_pipes()
    inner = pipes.copy()
    for _ in range(WALL):
        shrunk = inner.copy()
        shrunk[1:, :] &= inner[:-1, :]
        shrunk[:-1, :] &= inner[1:, :]
        shrunk[:, 1:] &= inner[:, :-1]
        shrunk[:, :-1] &= inner[:, 1:]
        inner = shrunk
    return pipes & ~inner


def pipe_colours(full):
    """The pipes' colours over the whole scene: copper walls, and water or an empty bore."""
    out = np.zeros((H, W, 4))
    walls = walls_mask()
    bore = all_pipes() & ~walls
    rows = np.arange(H)[:, None] + np.zeros((1, W))
    shade = 0.5 + 0.5 * np.sin(rows / 3.0) ** 2  # banding along the bore
    near, far = (WATER, WATER_DEEP) if full else (EMPTY, EMPTY_DEEP)
    a, b = kit.color(near)[:3], kit.color(far)[:3]
    out[:, :, :3] = a * shade[:, :, None] + b * (1 - shade[:, :, None])
    copper = kit.color(COPPER)[:3]
    out[walls, :3] = copper * 0.9
    out[:, :, 3] = (walls | bore).astype(float)
    return out


def cellar(out):
    """Sooty brick, a flagstone floor, the boiler with its firebox, the tub in the corner."""
    k.over(out, kit.textured(W, 600, "3A2218", 5202, 0.25, 14), 0, 0)
    c = kit.Canvas(W, 600)
    c.shapes(lambda s: [s.line([(0, y), (W, y)], "FF1E120C", 2) for y in range(16, 600, 22)])
    c.shapes(lambda s: [s.line([(x + (y // 22 % 2) * 20, y), (x + (y // 22 % 2) * 20, y + 22)], "FF1E120C", 2)
                        for y in range(16, 600, 22) for x in range(0, W, 40)])
    c.place(out)
    k.over(out, kit.textured(W, H - 600, "2A2620", 5203, 0.2, 30), 0, 600)
    x0, y0, x1, y1 = BOILER
    b = kit.Canvas.around(x0, y0, x1, y1, 14)
    body = b.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=30))
    b.shadow(body, 10, 0.7, 6, 6)
    b.paint(body, b.cylinder("2A2A2E", x0, x1, 0.35))
    b.shapes(lambda s: [s.ellipse((x, y, x + 6, y + 6), "FF4A4A50") for x in (x0 + 12, x1 - 18)
                        for y in range(y0 + 20, y1 - 10, 40)])
    door = b.mask(lambda s: s.rect((x0 + 34, y1 - 120, x1 - 34, y1 - 40), "FFFFFFFF", radius=6))
    b.paint(door, b.radial((x0 + x1) / 2, y1 - 80, 60, 40, [(0, "FFFFD080"), (0.5, "FFE07020"), (1, "FF401008")]))
    b.shapes(lambda s: [s.line([(x, y1 - 120), (x, y1 - 40)], "FF1A1A1E", 3) for x in range(x0 + 44, x1 - 34, 14)])
    b.paint(lambda s: s.ellipse((x0 + 40, y0 + 30, x1 - 40, y0 + 110), "FFFFFFFF"), b.brass(0.9, y0 + 30, y0 + 110))
    b.shapes(lambda s: (s.ellipse((x0 + 48, y0 + 38, x1 - 48, y0 + 102), "FFE8D8B4"),
                        s.line([((x0 + x1) / 2, y0 + 70), (x1 - 60, y0 + 56)], "FF1A1410", 2)))
    b.place(out)
    tx0, ty0, tx1, ty1 = TUB
    t = kit.Canvas.around(tx0, ty0, tx1, ty1, 12)
    tub = t.mask(lambda s: s.rect((tx0, ty0 + 20, tx1, ty1), "FFFFFFFF", radius=24))
    t.shadow(tub, 8, 0.7, 4, 6)
    t.paint(tub, t.cylinder("D8D2C4", tx0, tx1, 0.4))
    t.shapes(lambda s: s.ellipse((tx0 + 6, ty0 + 8, tx1 - 6, ty0 + 40), "FF6A645A"))
    t.place(out)


def brackets(out):
    """Iron brackets holding the pipes to the wall."""
    c = kit.Canvas(W, H)
    spots = [(260, 584, 260, 616), (314, 540, 346, 540), (460, 484, 460, 516), (314, 170, 346, 170), (314, 380, 346, 380),
             (480, 234, 480, 266), (700, 234, 700, 266), (762, 420, 794, 420)]
    c.shapes(lambda s: [s.line([(xa, ya), (xb, yb)], "FF16161A", 5) for xa, ya, xb, yb in spots])
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    cellar(out)
    k.over(out, pipe_colours(True), 0, 0)
    brackets(out)
    return LIGHT.apply(out)


@kit.cached
def empty_pipes():
    return LIGHT.apply(pipe_colours(False))


def hider(number):
    x, y, w, h = piece_box(number)

    def draw(pw, ph):
        out = np.array(empty_pipes()[y:y + h, x:x + w])
        out[:, :, 3] = piece_mask(number)[y:y + h, x:x + w].astype(float)
        return out
    return draw


def walls(number):
    x, y, w, h = piece_box(number)

    def draw(pw, ph):
        out = np.zeros((h, w, 4))
        out[:, :, :3] = kit.color(COPPER_DARK)[:3]
        out[:, :, 3] = (walls_mask() & piece_mask(number))[y:y + h, x:x + w].astype(float)
        return out
    return draw


def handle(direction):
    """A brass valve wheel with its lever towards the direction the water goes."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        cx, cy = w / 2, h / 2
        c.shadow(c.mask(lambda s: s.ellipse((4, 4, w - 4, h - 4), "FFFFFFFF")), 3, 0.6, 2, 2)
        c.paint(lambda s: s.ellipse((4, 4, w - 4, h - 4), "FFFFFFFF"), c.brass(0.9, 4, h - 4))
        c.shapes(lambda s: s.ellipse((12, 12, w - 12, h - 12), "FF3A2A10"))
        tip = {"UP": (cx, 2), "DOWN": (cx, h - 2), "LEFT": (2, cy), "RIGHT": (w - 2, cy)}[direction]
        c.shapes(lambda s: (s.line([(cx, cy), tip], "FFA01818", 7), s.ellipse((cx - 6, cy - 6, cx + 6, cy + 6), "FFF2D894")))
        return c.pixels()
    return draw


def reset_button(colour):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.ellipse((2, 2, w - 2, h - 2), "FFFFFFFF"), c.brass(0.8, 2, h - 2))
        inset = 10 if colour == "red" else 13
        value = "FFB01C1C" if colour == "red" else "FFE0B020"
        c.shapes(lambda s: s.ellipse((inset, inset, w - inset, h - inset), value))
        c.shapes(lambda s: s.ellipse((inset + 6, inset + 4, w / 2, h / 2 - 2), "60FFFFFF"))
        return c.pixels()
    return draw


def slush(w, h, index, count):
    """Water brimming over the tub's rim, the spill growing frame by frame."""
    c = kit.Canvas(w, h)
    reach = 0.4 + 0.6 * index / max(count - 1, 1)
    c.shapes(lambda s: s.ellipse((6, h - 26, w - 6, h - 2), "FFCFE6EE"))
    c.shapes(lambda s: [s.ellipse((x, h - 26 - 18 * reach * (1 + (x // 20) % 2), x + 16, h - 14), "D0E8F4F8")
                        for x in range(10, w - 20, 18)])
    return c.pixels()


def valve_pictures():
    pictures = []
    for number, (centre, entries, locked) in VALVES.items():
        directions = list(entries)
        closed_first = locked.upper()
        other = [d for d in directions if d != closed_first][0]
        x, y = centre[0] - HANDLE // 2, centre[1] - HANDLE // 2
        for state, points in (("A", other), ("B", closed_first)):
            name = "VALVE%d_%s" % (number, state)
            pictures.append(Picture(name, name + ".png", x, y, HANDLE, HANDLE, PLAIN,
                                    kit.lit(LIGHT, x, y, 0.55)(handle(points))))
    return pictures


SCENE = Scene("BoilerRoom", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *[Picture("HIDER%d" % n, "HIDER%d.png" % n, *piece_box(n), PLAIN, hider(n)) for n in PIPES],
    *[Picture("WALLS%d" % n, "WALLS%d.png" % n, *piece_box(n), PLAIN, walls(n)) for n in PIPES],
    *valve_pictures(),
    Picture("RESET_RED", "RESET_RED.png", *RESET, PLAIN, kit.lit(LIGHT, RESET[0], RESET[1], 0.6)(reset_button("red"))),
    Picture("RESET_YELLOW", "RESET_YELLOW.png", *RESET, PLAIN,
            kit.lit(LIGHT, RESET[0], RESET[1], 0.6)(reset_button("yellow"))),
    Picture("SLUSH_ANIM", "SLUSH_ANIM.png", *SLUSH, STRIP, kit.lit(LIGHT, SLUSH[0], SLUSH[1], 0.6)(slush),
            frames=SLUSH_FRAMES),
])
