"""The RecordsCellar: the stone cellar under the city records, seen from above, where a prowler
waits in the dark. 845 x 768, a grid of 16-pixel cells (52 x 48; the last 13 pixels at the
right lie beyond the grid).

The corridor: Maren comes down the steps at the bottom left (START). A narrow passage climbs
the left wall and runs along the top to the alarm bell at the top right: the safe way, which
no rat curve and no steam box touches. The direct way crosses the big hall in the middle,
among crates, vents and rats. WALLS lists the blocked cells; WALK_MASK (white floor, black
wall, one pixel a cell's worth of the picture) is what the path map is made from.

Pictures: BACKGROUND; ALARM (the bell on the top wall); V1..V3 (floor grates that blow steam);
LIGHT (the night around her: black with a lit hole and a cone ahead, 256 x 256, zoomed by the
room's lightR) and REGION (the faint warm ring she can make things out in); MAREN_0 ..
MAREN_15 (her sixteen poses, blocks: walking up, right, down, left, standing the same, then
the diagonals up-right, down-right, down-left, up-left walking and standing); RAT (blocks, 4
frames, nose up) and EYES (its two glints); KILLER_UP, KILLER_RIGHT, KILLER_DOWN, KILLER_LEFT
(the prowler beside her); MAREN_STOP and KILLER_STOP (the final picture); AREST (the
handcuffs); COMPLETE (the marker's brass plate); NOTE (the paper of the three explanations);
WALK_MASK.
"""
import numpy as np

import art_kit as k
from scenes import BLOCKS, PLAIN, Picture, Scene
from scenes import kit

W, H = 845, 768
CELL = 16
COLUMNS, ROWS = W // CELL, H // CELL
START = (4, 44)

# Free floor, as cell rectangles (left, top, right, bottom, all included).
FLOOR = [
    (2, 40, 10, 45),    # the foot of the steps
    (2, 3, 6, 45),      # the left passage
    (2, 3, 49, 7),      # the top passage, to the alarm
    (11, 13, 49, 45),   # the hall
    (44, 8, 49, 12),    # the hall's way up to the alarm
]
# Crates in the hall (cells).
CRATES = [(16, 18, 18, 20), (30, 24, 33, 26), (22, 34, 24, 36), (38, 16, 40, 18), (40, 36, 42, 38), (14, 29, 15, 31)]
ALARM_AT = (758, 12)
# The cuffs show over the middle of the first crate: every cell round that one is crate too, so
# a click on them (once shown, or before) never sends her walking.
AREST_SIZE = (120, 90)
AREST_AT = (((CRATES[0][0] + CRATES[0][2] + 1) * CELL - AREST_SIZE[0]) // 2,
            ((CRATES[0][1] + CRATES[0][3] + 1) * CELL - AREST_SIZE[1]) // 2)
# Vents: (name, x, y, side); the steam box lies at the grate, 64 wide, 36 high (to the left
# of it for "R").
VENTS = [("V1", 560, 300, "R"), ("V2", 300, 520, "L"), ("V3", 700, 600, "R")]
# The rats' runs in room pixels, all inside the hall.
RAT_RUNS = [
    [(240, 260), (420, 300), (640, 260)],
    [(760, 280), (600, 380), (420, 420)],
    [(250, 690), (380, 600), (520, 680)],
    [(700, 700), (560, 560), (700, 440)],
    [(300, 330), (300, 480), (440, 520)],
    [(520, 470), (660, 500), (760, 620)],
    [(460, 250), (500, 400), (460, 560)],
    [(620, 680), (470, 700), (300, 650)],
    [(740, 400), (640, 330), (540, 250)],
    [(360, 250), (250, 380), (260, 560)],
    [(600, 620), (620, 520), (560, 420)],
    [(420, 360), (560, 340), (700, 350)],
]


def walls():
    """Blocked cells as a boolean grid (rows x columns)."""
    blocked = np.ones((ROWS, COLUMNS), bool)
    for x0, y0, x1, y1 in FLOOR:
        blocked[y0:y1 + 1, x0:x1 + 1] = False
    for x0, y0, x1, y1 in CRATES:
        blocked[y0:y1 + 1, x0:x1 + 1] = True
    return blocked


# ------------------------------------------------------------------------- the room


@kit.cached
def background():
    blocked = walls()
    out = k.canvas(W, H, "FF000000")
    floor = kit.textured(W, H, "423C32", 4401, 0.28, 14)
    for y in range(0, H, 32):
        floor[y:y + 1, :, :3] *= 0.6
        shift = 0 if (y // 32) % 2 == 0 else 24
        for x in range(shift, W, 48):
            floor[y:y + 32, x:x + 1, :3] *= 0.65
    k.over(out, floor)
    stone = kit.textured(W, H, "1C1A16", 4402, 0.35, 10)
    wall = np.zeros((H, W, 4))
    # Past the grid's last column the wall goes on.
    cells = np.ones((H, W))
    grid = np.kron(blocked, np.ones((CELL, CELL)))
    cells[:grid.shape[0], :grid.shape[1]] = grid
    wall[:, :, 3] = cells
    wall[:, :, :3] = stone[:, :, :3]
    k.over(out, k.shadow(wall, 6, 0.8, 4, 5))
    k.over(out, wall)
    # The walls' top edges catch a little light.
    edge = np.zeros((H, W, 4))
    edge[1:, :, 3] = np.clip(cells[:-1] - cells[1:], 0, 1)
    edge[:, :, :3] = kit.color("FF6A6254")[:3]
    k.over(out, edge, 0, 0, 0.8)
    pipes(out)
    crates(out)
    steps(out)
    return np.clip(out, 0, 1)


def pipes(out):
    """Two copper pipes along the hall's top wall and down its right side."""
    c = kit.Canvas(W, H)
    for y, first, last in ((192, 176, 800), (178, 176, 800)):
        c.paint(lambda s, y=y, a=first, b=last: s.rect((a, y - 5, b, y + 5), "FFFFFFFF", radius=4),
                c.cylinder("8A5A34", y - 5, y + 5, axis="y"))
    c.paint(lambda s: s.rect((806, 190, 818, 740), "FFFFFFFF", radius=5), c.cylinder("7A4E2C", 806, 818))
    c.shapes(lambda s: [s.rect((x, 170, x + 6, 200), "FF3A2A1E") for x in range(220, 800, 120)])
    c.place(out)


def crates(out):
    for index, (x0, y0, x1, y1) in enumerate(CRATES):
        box = (x0 * CELL + 1, y0 * CELL + 1, (x1 + 1) * CELL - 1, (y1 + 1) * CELL - 1)
        c = kit.Canvas.around(*box, 10)
        shape = c.mask(lambda s, b=box: s.rect(b, "FFFFFFFF", radius=2))
        c.shadow(shape, 5, 0.7, 4, 5)
        c.paint(shape, c.wood("3A2410", "6A4424", 4410 + index, "x", 0.02))
        c.shapes(lambda s, b=box: (s.rect(b, None, outline="FF24140A", width=3),
                                   s.line([(b[0], b[1]), (b[2], b[3])], "FF2A180C", 3),
                                   s.line([(b[2], b[1]), (b[0], b[3])], "FF2A180C", 3)))
        c.place(out)


def steps(out):
    """The foot of the stairs Maren comes down, at the bottom left."""
    c = kit.Canvas.around(24, 700, 180, 760, 6)
    for index in range(4):
        y = 748 - index * 12
        c.paint(lambda s, y=y, i=index: s.rect((28 + i * 10, y - 10, 170 - i * 6, y), "FFFFFFFF"),
                kit.textured(c.w, c.h, "5A5448", 4420 + index, 0.3, 6))
        c.shapes(lambda s, y=y, i=index: s.rect((28 + i * 10, y - 10, 170 - i * 6, y - 8), "FF7A7264"))
    c.place(out)


# ------------------------------------------------------------------------- items


def alarm(w, h):
    c = kit.Canvas(w, h)
    box = c.mask(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=4))
    c.shadow(box, 2, 0.7, 2, 2)
    c.paint(box, c.linear([(0, "FFB02020"), (1, "FF601010")], 90))
    c.paint(lambda s: s.ellipse((w * 0.2, h * 0.2, w * 0.8, h * 0.8), "FFFFFFFF"), c.brass(1.1))
    c.shapes(lambda s: s.ellipse((w * 0.42, h * 0.42, w * 0.58, h * 0.58), "FF3A2A10"))
    return c.pixels()


def vent(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.rect((0, 0, w, h), "FF1A1814", radius=3))
    c.shapes(lambda s: [s.rect((4, y, w - 4, y + 2), "FF5A5448") for y in range(4, h - 3, 5)])
    return c.pixels()


def light(w, h):
    """Black night with her lamp's hole: a round pool and a cone ahead (up; the room turns it)."""
    cx, cy = w / 2, h / 2
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    pool = np.clip(1.4 - np.hypot(xs - cx, ys - cy) / 10.0, 0, 1)
    ahead = np.clip((cy - ys) / 44.0, 0, 1)
    cone = np.clip(1.2 - np.abs(xs - cx) / (4 + 9 * ahead), 0, 1) * (ys < cy) * np.clip(1.3 - ahead, 0, 1)
    hole = np.maximum(pool, cone)
    out = np.zeros((h, w, 4))
    out[:, :, :3] = kit.color("FF" + kit.NIGHT)[:3]
    out[:, :, 3] = 1 - np.clip(hole, 0, 1)
    return out


def region(w, h):
    """The warm ring round her in which glints can be made out."""
    cx, cy = w / 2, h / 2
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    ring = np.clip(1.0 - np.hypot(xs - cx, ys - cy) / 18.0, 0, 1)
    out = np.zeros((h, w, 4))
    out[:, :, :3] = kit.color("FF" + kit.LAMP)[:3]
    out[:, :, 3] = np.where(ring > 0, 0.25 + 0.5 * ring, 0)
    return out


# Her sixteen poses: (dx, dy) she faces, and whether she walks.
POSES = [((0, -1), True), ((1, 0), True), ((0, 1), True), ((-1, 0), True),
         ((0, -1), False), ((1, 0), False), ((0, 1), False), ((-1, 0), False),
         ((1, -1), True), ((1, 1), True), ((-1, 1), True), ((-1, -1), True),
         ((1, -1), False), ((1, 1), False), ((-1, 1), False), ((-1, -1), False)]
WALK_FRAMES = 4


def figure(w, h, facing, stride, coat, hat, face=True, lamp=True):
    """A figure from above and in front: shadow, feet, coat, head and hat; `facing` a unit
    (dx, dy), `stride` -1..1 the feet's swing."""
    dx, dy = facing
    norm = max(np.hypot(dx, dy), 1e-6)
    dx, dy = dx / norm, dy / norm
    c = kit.Canvas(w, h)
    cx = w / 2
    c.shapes(lambda s: s.ellipse((cx - w * 0.36, h * 0.82, cx + w * 0.36, h * 0.98), "70000000"), blur=1.5)
    for side in (-1, 1):
        fx = cx + side * w * 0.14 + dx * stride * side * 3
        fy = h * 0.88 + dy * stride * side * 3
        c.shapes(lambda s, fx=fx, fy=fy: s.ellipse((fx - 3, fy - 3, fx + 3, fy + 3), "FF14100C"))
    body = c.mask(lambda s: s.rect((cx - w * 0.32, h * 0.36, cx + w * 0.32, h * 0.9), "FFFFFFFF", radius=w * 0.2))
    c.paint(body, "FF" + coat)
    c.darken(body, 0.25)
    c.glow(body, cx + dx * w * 0.1, h * 0.5, w * 0.3, h * 0.2, "FFFFFFFF", 0.12)
    head_y = h * 0.26
    c.shapes(lambda s: s.ellipse((cx - w * 0.2, head_y - w * 0.2, cx + w * 0.2, head_y + w * 0.2), "FFD8B898"))
    if face and dy > -0.5:
        ex, ey = cx + dx * w * 0.08, head_y + max(dy, 0) * w * 0.06
        c.shapes(lambda s: [s.ellipse((ex + o - 1.2, ey - 1.2, ex + o + 1.2, ey + 1.2), "FF2A1A10") for o in (-3, 3)])
    c.shapes(lambda s: s.ellipse((cx - w * 0.3, head_y - w * 0.3, cx + w * 0.3, head_y - w * 0.02), "FF" + hat))
    c.shapes(lambda s: s.ellipse((cx - w * 0.18, head_y - w * 0.36, cx + w * 0.18, head_y - w * 0.08), "FF" + hat))
    if lamp:
        lx, ly = cx + dx * w * 0.38, h * 0.56 + dy * h * 0.12
        c.shapes(lambda s: s.ellipse((lx - 5, ly - 5, lx + 5, ly + 5), "C0FFD88A"), blur=2)
        c.shapes(lambda s: s.ellipse((lx - 2.5, ly - 2.5, lx + 2.5, ly + 2.5), "FFFFF4D0"))
    return c.pixels()


def maren(pose):
    facing, walking = POSES[pose]

    def draw(w, h, index, count):
        stride = np.sin(2 * np.pi * index / count) if walking else 0.0
        return figure(w, h, facing, stride, "5A4A32", "2E2418")
    return draw


def rat(w, h, index, count):
    """A brown rat seen from above, nose up; its tail swings frame by frame."""
    c = kit.Canvas(w, h)
    swing = np.sin(2 * np.pi * index / count) * w * 0.3
    c.shapes(lambda s: s.line([(w / 2, h * 0.7), (w / 2 + swing * 0.5, h * 0.85), (w / 2 + swing, h - 1)], "FFB08878", 1.6))
    body = c.mask(lambda s: (s.ellipse((w * 0.15, h * 0.25, w * 0.85, h * 0.78), "FFFFFFFF"),
                             s.ellipse((w * 0.28, h * 0.04, w * 0.72, h * 0.38), "FFFFFFFF")))
    c.shadow(body, 1.5, 0.6, 1, 1)
    c.paint(body, c.linear([(0, "FF6A5444"), (1, "FF3A2C22")], 90))
    c.shapes(lambda s: [s.ellipse((w * x - 2, h * 0.16, w * x + 2, h * 0.24), "FFC89C90") for x in (0.3, 0.7)])
    return c.pixels()


def eyes(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: [s.ellipse((w * x - 2.5, h * 0.1 - 1, w * x + 2.5, h * 0.1 + 4), "FFFF6020") for x in (0.36, 0.64)], blur=1.2)
    c.shapes(lambda s: [s.ellipse((w * x - 1, h * 0.1, w * x + 1, h * 0.1 + 2), "FFFFE0A0") for x in (0.36, 0.64)])
    return c.pixels()


def killer(facing):
    def draw(w, h):
        return figure(w, h, facing, 0.0, "16161C", "0C0C10", face=False, lamp=False)
    return draw


def maren_stop(w, h):
    return figure(w, h, (0, 1), 0.0, "5A4A32", "2E2418")


def killer_stop(w, h):
    """The prowler caught in the alarm's glare, turned to run."""
    c = kit.Canvas(w, h)
    k.over(c.px, figure(w, h, (-1, 0), 0.8, "16161C", "0C0C10", face=False, lamp=False))
    c.shapes(lambda s: s.rect((0, 0, w, h), "30FF2020"))
    return c.pixels()


def handcuffs(w, h):
    c = kit.Canvas(w, h)
    for cx in (w * 0.3, w * 0.7):
        ring = c.mask(lambda s, cx=cx: s.ellipse((cx - w * 0.2, h * 0.25, cx + w * 0.2, h * 0.95), None, "FFFFFFFF", 7))
        c.shadow(ring, 3, 0.7, 3, 3)
        c.paint(ring, c.linear([(0, "FFE8E8F0"), (1, "FF7A7A88")], 60))
    c.paint(lambda s: s.line([(w * 0.45, h * 0.3), (w * 0.5, h * 0.15), (w * 0.55, h * 0.3)], "FFFFFFFF", 4),
            c.linear([(0, "FFD8D8E0"), (1, "FF6A6A78")], 0))
    return c.pixels()


def plate(w, h):
    c = kit.Canvas(w, h)
    shape = c.mask(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=6))
    c.shadow(shape, 3, 0.7, 2, 3)
    c.paint(shape, c.brass(1.0))
    c.text((w / 2, h / 2), "ALARM RAISED", kit.SERIF_BOLD, 18, "FF2A1A0C", spacing=1.5, plate=(8, w - 8))
    return c.pixels()


def note(w, h):
    c = kit.Canvas(w, h)
    shape = c.mask(lambda s: s.rect((3, 3, w - 3, h - 3), "FFFFFFFF", radius=3))
    c.shadow(shape, 5, 0.8, 3, 4)
    c.paint(shape, k.paper(w, h, kit.PAPER, 4430))
    c.shapes(lambda s: s.rect((10, 10, w - 10, h - 10), None, outline="80A01818", width=1.5))
    return c.pixels()


def walk_mask(w, h):
    blocked = walls()
    cells = np.kron(~blocked, np.ones((CELL, CELL)))
    out = np.zeros((h, w, 4))
    out[:, :, 3] = 1
    out[:cells.shape[0], :cells.shape[1], :3] = cells[:h, :w, None]
    return out


def room_pictures():
    pictures = [
        Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
        Picture("ALARM", "ALARM.png", ALARM_AT[0], ALARM_AT[1], 32, 32, PLAIN, alarm),
        Picture("LIGHT", "LIGHT.png", 0, 0, 256, 256, PLAIN, light),
        Picture("REGION", "REGION.png", 0, 0, 256, 256, PLAIN, region),
        Picture("RAT", "RAT.png", 0, 0, 16, 32, BLOCKS, rat, frames=4, columns=4),
        Picture("EYES", "EYES.png", 0, 0, 16, 32, PLAIN, eyes),
        Picture("MAREN_STOP", "MAREN_STOP.png", 0, 0, 32, 48, PLAIN, maren_stop),
        Picture("KILLER_STOP", "KILLER_STOP.png", 0, 0, 36, 56, PLAIN, killer_stop),
        Picture("AREST", "AREST.png", AREST_AT[0], AREST_AT[1], AREST_SIZE[0], AREST_SIZE[1], PLAIN, handcuffs),
        Picture("COMPLETE", "COMPLETE.png", 322, 660, 200, 48, PLAIN, plate),
        Picture("NOTE", "NOTE.png", 242, 284, 360, 160, PLAIN, note),
        Picture("WALK_MASK", "WALK_MASK.png", 0, 0, COLUMNS * CELL, ROWS * CELL, PLAIN, walk_mask),
    ]
    for name, x, y, _side in VENTS:
        pictures.append(Picture(name, name + ".png", x, y, 32, 24, PLAIN, vent))
    for name, facing in (("KILLER_UP", (0, -1)), ("KILLER_RIGHT", (1, 0)), ("KILLER_DOWN", (0, 1)), ("KILLER_LEFT", (-1, 0))):
        pictures.append(Picture(name, name + ".png", 0, 0, 36, 56, PLAIN, killer(facing)))
    for pose in range(16):
        walking = POSES[pose][1]
        frames = WALK_FRAMES if walking else 1
        pictures.append(Picture("MAREN_%d" % pose, "MAREN_%d.png" % pose, 0, 0, 32, 48, BLOCKS, maren(pose),
                                frames=frames, columns=frames))
    return pictures


SCENE = Scene("RecordsCellar", W, H, room_pictures())


# ------------------------------------------------------------------------- data beside the pictures

# Where the game places the room: right of the 179-pixel panel. The curve editor records
# curves in screen pixels, so the rats' curves are written there.
ROOM_X, ROOM_Y = 179, 0


def rat_curves():
    """Each rat's run as make_trajectory.py's NODES: there and back along its points, in
    screen pixels."""
    curves = []
    for run in RAT_RUNS:
        points = run + run[-2::-1]
        curves.append(" ".join("%d,%d" % (x + ROOM_X, y + ROOM_Y) for x, y in points))
    return curves
