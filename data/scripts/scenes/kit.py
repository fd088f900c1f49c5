"""Drawing kit of the scenes: art_kit's look (night noir, the palette below, one or two warm
lamps in the dark, vignette, grain, soft shadows) extended for rooms full of things.

- Lighting: one light map per scene. The background and every picture placed on it are lit
  by the same map (cut at the picture's place), so a found object leaves no seam; hidden
  objects get a floor of light (`lift`) so they stay readable in the dark.
- Canvas: a picture built up from anti-aliased masks filled with colours, gradients or
  textures, highlights and soft shadows.
- Helpers for what every scene needs: shaded fills (linear, radial, cylinder), crops of a
  background (for spots and furniture that become items), inventory icons fitted from an
  object's unlit drawing, resizing with straight alpha.
"""
import functools

import numpy as np
from PIL import Image, ImageFilter

import art_kit as k

# The palette of the demo game.
NIGHT = "0A0C14"
WINDOW_LIGHT = "6C8CC8"
WOOD_DARK, WOOD_LIGHT = "241208", "4E2E16"
BRASS_DARK, BRASS, BRASS_LIGHT = k.BRASS_DARK, k.BRASS, k.BRASS_LIGHT
LAMP = "FFD88A"
PAPER = "E8D8B4"
SEPIA = "D2BE90"
RED_INK = "A01818"

SERIF, SERIF_BOLD, SERIF_ITALIC = "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf"
SANS, SANS_BOLD, MONO = "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"


# ---------------------------------------------------------------------------- colour


def color(value, alpha=None):
    """A colour as 'RRGGBB' / 'AARRGGBB' text or an RGBA array -> float RGBA."""
    return k.rgba(value, alpha) if isinstance(value, str) else np.asarray(value, float)


def mix(a, b, t):
    """The colour between a (t = 0) and b (t = 1), as 'AARRGGBB' text for Shapes."""
    ca, cb = color(a), color(b)
    c = ca * (1 - t) + cb * t
    return "%02X%02X%02X%02X" % tuple(int(round(v * 255)) for v in (c[3], c[0], c[1], c[2]))


def solid(w, h, value):
    return np.tile(color(value), (h, w, 1))


def linear(w, h, stops, angle=90.0):
    """A gradient through (t, colour) stops along a direction (degrees; 90 runs top to bottom)."""
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    dx, dy = np.cos(np.radians(angle)), np.sin(np.radians(angle))
    p = xs * dx + ys * dy
    t = (p - p.min()) / max(p.max() - p.min(), 1e-6)
    return _through(t, stops)


def radial_fill(w, h, cx, cy, rx, ry, stops):
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    t = np.clip(np.sqrt(((xs - cx) / rx) ** 2 + ((ys - cy) / ry) ** 2), 0, 1)
    return _through(t, stops)


def _through(t, stops):
    ts = [s[0] for s in stops]
    colors = np.array([color(s[1]) for s in stops])
    out = np.empty(t.shape + (4,))
    for channel in range(4):
        out[:, :, channel] = np.interp(t, ts, colors[:, channel])
    return out


def cylinder(w, h, base, highlight=0.3, axis="x", dark=0.45, shine=0.55, span=None):
    """A round body lit from the upper left: dark at both sides, a bright band at `highlight`
    (0..1 across the axis), for cups, pens, bottles, lamp stems. `span` (first, last pixel
    across the axis) is the body's extent when it does not fill the picture."""
    n = w if axis == "x" else h
    first, last = span if span else (0, n - 1)
    t = np.clip((np.arange(n) - first) / max(last - first, 1), 0, 1)
    edge = np.sin(np.pi * t) ** 0.6
    band = np.exp(-((t - highlight) / 0.09) ** 2)
    profile = dark + (1 - dark) * edge + shine * band
    tone = np.tile(color(base), (h, w, 1))
    scale = profile[None, :] if axis == "x" else profile[:, None]
    tone[:, :, :3] = np.clip(tone[:, :, :3] * scale[:, :, None], 0, 1)
    return tone


def textured(w, h, base, seed, amount=0.10, cell=20):
    """A colour with a soft mottle (cloth, leather, plaster)."""
    n = k.smooth_noise(w, h, cell, seed, 3)
    out = solid(w, h, base)
    out[:, :, :3] *= (1 - amount / 2 + amount * n)[:, :, None]
    return out


# ---------------------------------------------------------------------------- canvases


class Shapes(k.Shapes):
    """art_kit's shapes on a canvas whose top-left corner lies at `origin` of the picture it
    belongs to: callers keep drawing in picture (scene) coordinates."""

    def __init__(self, width, height, origin=(0, 0)):
        super().__init__(width, height)
        self.ox, self.oy = origin

    def _points(self, points):
        return super()._points([(x - self.ox, y - self.oy) for x, y in points])

    def _box(self, box):
        x0, y0, x1, y1 = box
        return x0 - self.ox, y0 - self.oy, x1 - self.ox, y1 - self.oy

    def ellipse(self, box, color, outline=None, width=0):
        super().ellipse(self._box(box), color, outline, width)

    def rect(self, box, color, radius=0, outline=None, width=0):
        super().rect(self._box(box), color, radius, outline, width)

    def text(self, position, text, font, size, color, anchor="mm", spacing=0, plate=None):
        if plate is not None:
            plate = (plate[0] - self.ox, plate[1] - self.ox)
        super().text((position[0] - self.ox, position[1] - self.oy), text, font, size, color, anchor, spacing, plate)

    def pixels(self, blur=0.0):
        # Averaging each block of SUPER x SUPER samples anti-aliases as well as a Lanczos
        # filter does for flat shapes, at a fraction of the time; rooms draw hundreds.
        # Each block is its own; a blur repeats the part's edge pixels, which must be empty.
        box = self._drawn_box(k.blur_reach(blur) + 1 if blur else 0)
        if box is None:
            return np.zeros((self.height, self.width, 4))
        image = self._crop(box).reduce(k.SUPER)
        if blur:
            image = image.filter(ImageFilter.GaussianBlur(blur))
        return self._layer(image, box)


def mask(w, h, draw, origin=(0, 0)):
    """An anti-aliased mask: draw(shapes) paints in any opaque colour; the alpha is kept."""
    s = Shapes(w, h, origin)
    draw(s)
    return s.pixels()


class Canvas:
    """A transparent picture built up layer by layer. With an origin it is a piece of a
    larger picture (a piece of furniture in a room) drawn in that picture's coordinates and
    put in place with `place`; keep pieces small, since every layer costs its area."""

    def __init__(self, w, h, origin=(0, 0)):
        self.w, self.h = int(w), int(h)
        self.origin = origin
        self.px = np.zeros((self.h, self.w, 4))

    @classmethod
    def around(cls, x0, y0, x1, y1, margin=12):
        """A piece covering a box of the larger picture, with room for soft shadows."""
        return cls(x1 - x0 + 2 * margin, y1 - y0 + 2 * margin, (x0 - margin, y0 - margin))

    def mask(self, draw):
        return mask(self.w, self.h, draw, self.origin)

    def texture(self, fill):
        """A fill of the canvas size: a colour, an array, or a function (w, h) -> array."""
        if isinstance(fill, str):
            return solid(self.w, self.h, fill)
        return fill(self.w, self.h) if callable(fill) else fill

    # Fills of the canvas size, positioned in the larger picture's coordinates.

    def radial(self, cx, cy, rx, ry, stops):
        return radial_fill(self.w, self.h, cx - self.origin[0], cy - self.origin[1], rx, ry, stops)

    def linear(self, stops, angle=90.0):
        return linear(self.w, self.h, stops, angle)

    def cylinder(self, base, first, last, highlight=0.3, axis="x", dark=0.45, shine=0.55):
        """A round body between `first` and `last` (x, or y with axis "y") of the larger picture."""
        o = self.origin[0] if axis == "x" else self.origin[1]
        return cylinder(self.w, self.h, base, highlight, axis, dark, shine, (first - o, last - o))

    def wood(self, dark, light, seed, along="y", rings=0.09):
        return k.wood(self.w, self.h, dark, light, seed, along, rings)

    def brass(self, bright=1.0, top=None, bottom=None):
        """Polished brass whose bands run from `top` to `bottom` (the canvas when not given)."""
        if top is None:
            return k.brass_gradient(self.h, self.w, bright)
        band = k.brass_gradient(max(int(bottom - top), 1), self.w, bright)
        rows = np.clip(np.arange(self.h) + self.origin[1] - int(top), 0, band.shape[0] - 1)
        return band[rows]

    def paint(self, shape, fill, opacity=1.0):
        """Fills a mask (or a draw function) with a fill; returns the mask."""
        if callable(shape):
            shape = self.mask(shape)
        k.over(self.px, k.masked(self.texture(fill), shape), 0, 0, opacity)
        return shape

    def shapes(self, draw, blur=0.0, opacity=1.0):
        """Draws coloured shapes straight onto the canvas."""
        s = Shapes(self.w, self.h, self.origin)
        draw(s)
        k.over(self.px, s.pixels(blur), 0, 0, opacity)

    def shadow(self, shape, radius, opacity, dx=0, dy=0):
        k.over(self.px, k.shadow(shape, radius, opacity, dx, dy))

    def glow(self, shape, cx, cy, rx, ry, value, strength=1.0, power=2.0):
        """Adds light inside a mask: a highlight on glass, metal or glaze."""
        light = k.radial(self.w, self.h, cx - self.origin[0], cy - self.origin[1], rx, ry, power)
        self.px[:, :, :3] += (light * strength * shape[:, :, 3])[:, :, None] * color(value)[:3]

    def darken(self, shape, amount):
        """Multiplies the colour under a mask (amount 0..1 of darkness)."""
        self.px[:, :, :3] *= (1 - amount * shape[:, :, 3])[:, :, None]

    def over(self, pixels, x=0, y=0, opacity=1.0):
        """Draws pixels with their top-left corner at (x, y) of the larger picture."""
        k.over(self.px, pixels, int(x - self.origin[0]), int(y - self.origin[1]), opacity)

    def text(self, position, text, font, size, value, anchor="mm", spacing=0, blur=0.0, plate=None):
        self.shapes(lambda s: s.text(position, text, font, size, value, anchor, spacing, plate), blur)

    def pixels(self):
        return np.clip(self.px, 0, 1)

    def place(self, out, opacity=1.0):
        k.over(out, self.pixels(), self.origin[0], self.origin[1], opacity)


# ---------------------------------------------------------------------------- lighting


class Light:
    """A soft pool of light: centre, radii, colour, strength and falloff power."""

    def __init__(self, cx, cy, rx, ry, value, strength, power=1.6):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.value, self.strength, self.power = value, strength, power


class Lighting:
    """The light of a scene: ambient plus lights, a vignette and film grain over the whole
    scene; any rectangle of it can be applied to a picture placed there."""

    def __init__(self, width, height, lights, ambient=0.32, vignette=0.5, grain=0.012, seed=1):
        self.width, self.height = width, height
        self.lights, self.ambient, self.vignette = lights, ambient, vignette
        self.grain_amount, self.seed = grain, seed

    @functools.cached_property
    def factor(self):
        w, h = self.width, self.height
        f = np.full((h, w, 3), self.ambient)
        for light in self.lights:
            pool = k.radial(w, h, light.cx, light.cy, light.rx, light.ry, light.power) * light.strength
            f += pool[:, :, None] * color(light.value)[:3]
        vignette = k.radial(w, h, w / 2, h / 2, w * 0.78, h * 0.82, 0.6)
        f *= (1 - self.vignette + self.vignette * vignette)[:, :, None]
        return f

    @functools.cached_property
    def grain(self):
        return k.grain(self.width, self.height, self.seed, self.grain_amount)

    def _cut(self, field, x, y, w, h):
        # Pictures may reach past the scene (soft shadows): the edge values carry on.
        ys = np.clip(np.arange(y, y + h), 0, self.height - 1)
        xs = np.clip(np.arange(x, x + w), 0, self.width - 1)
        return field[ys][:, xs]

    def apply(self, pixels, x=0, y=0, lift=0.0):
        """The picture as lit at (x, y): its colours times the light there (at least `lift`),
        with the scene's grain."""
        h, w = pixels.shape[:2]
        f = self._cut(self.factor, x, y, w, h)
        if lift:
            f = np.maximum(f, lift)
        out = pixels.copy()
        out[:, :, :3] = out[:, :, :3] * f + self._cut(self.grain, x, y, w, h)
        return np.clip(out, 0, 1)


# ---------------------------------------------------------------------------- pictures


def to_image(pixels):
    """Premultiplied 8-bit image of RGBA floats (for filters and resizing)."""
    premul = pixels.copy()
    premul[:, :, :3] *= premul[:, :, 3:4]
    return Image.fromarray(np.clip(np.rint(premul * 255), 0, 255).astype(np.uint8), "RGBA")


def from_image(image):
    out = np.asarray(image, float) / 255.0
    out[:, :, :3] /= np.maximum(out[:, :, 3:4], 1e-6)
    return np.clip(out, 0, 1)


def resize(pixels, w, h):
    return from_image(to_image(pixels).resize((max(1, int(w)), max(1, int(h))), Image.LANCZOS))


def rotate(pixels, degrees):
    """Turned counter-clockwise about its centre; the picture keeps its size."""
    return from_image(to_image(pixels).rotate(degrees, Image.BICUBIC))


def bounds(pixels, threshold=0.02):
    """(x0, y0, x1, y1) of the visible part; the whole picture when it is empty."""
    ys, xs = np.nonzero(pixels[:, :, 3] > threshold)
    if len(xs) == 0:
        return 0, 0, pixels.shape[1], pixels.shape[0]
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def fit(pixels, w, h, pad=2):
    """The visible part of a picture scaled to fit w x h (keeping its proportions) and centred."""
    x0, y0, x1, y1 = bounds(pixels)
    part = pixels[y0:y1, x0:x1]
    scale = min((w - 2 * pad) / part.shape[1], (h - 2 * pad) / part.shape[0])
    pw, ph = max(1, int(round(part.shape[1] * scale))), max(1, int(round(part.shape[0] * scale)))
    out = np.zeros((h, w, 4))
    k.over(out, resize(part, pw, ph), (w - pw) // 2, (h - ph) // 2)
    return out


def icon(raw, w, h, brighten=1.15):
    """An inventory icon from an object's unlit drawing: fitted, a little brighter, with a soft
    shadow so it reads on the panel's dark wood."""
    body = fit(raw, w, h, pad=3)
    body[:, :, :3] = np.clip(body[:, :, :3] * brighten, 0, 1)
    out = k.shadow(body, 1.5, 0.8, 1, 2)
    k.over(out, body)
    return out


def crop(background, x, y, w, h, shape=None, feather=0.0):
    """A piece of a drawn background, to be drawn back over it as an item: exactly the
    background's pixels, inside `shape` (a mask of the piece's size; the whole rectangle when
    none), its edge softened by `feather` pixels."""
    piece = np.array(background[y:y + h, x:x + w], float)
    if shape is None:
        shape = np.ones((h, w, 4))
    alpha = shape[:, :, 3:4]
    if feather:
        alpha = k.blur(np.dstack([np.ones((h, w, 3)), shape[:, :, 3]]), feather)[:, :, 3:4] * alpha
    piece[:, :, 3:4] = alpha
    return piece


def cut_from(background, x, y, shape=None, feather=1.5):
    """draw(w, h) of a piece of a room's cached background, to be drawn back over it at
    (x, y): a spot or a piece of furniture that becomes an item."""
    def draw(w, h):
        return crop(background(), x, y, w, h, shape, feather)
    return draw


def lit(light, x, y, lift=0.0):
    """Decorator: a draw(w, h) of an unlit object becomes the object lit at its place."""
    def wrap(draw):
        @functools.wraps(draw)
        def placed(w, h, *frame):
            return light.apply(draw(w, h, *frame), x, y, lift)
        return placed
    return wrap


def cached(draw):
    """Draws once per run: backgrounds that several pictures are cut from."""
    return functools.lru_cache(maxsize=None)(draw)


def spots(table, background):
    """Pictures of a room's spots, each a piece cut from its cached background where it lies:
    table maps a picture's name to its box (x0, y0, x1, y1)."""
    from scenes import PLAIN, Picture
    return [Picture(name, name + ".png", x0, y0, x1 - x0, y1 - y0, PLAIN, cut_from(background, x0, y0))
            for name, (x0, y0, x1, y1) in table.items()]


def placed(light, name, box, draw, lift=0.5):
    """A plain picture of a room, drawn unlit by draw(w, h) and lit where it lies: in the box
    (x0, y0, x1, y1) of the scene whose light it is."""
    from scenes import PLAIN, Picture
    x0, y0, x1, y1 = box
    return Picture(name, name + ".png", x0, y0, x1 - x0, y1 - y0, PLAIN, lit(light, x0, y0, lift)(draw))
