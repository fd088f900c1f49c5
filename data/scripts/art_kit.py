"""Drawing kit of the art scripts (make_art.py, make_video.py and the scenes): float RGBA
canvases (height x width x 4, 0..1), smooth noise, wood, paper and brass textures,
anti-aliased shapes and text, and compositing."""
import ctypes
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont


def _keep_freed_memory():
    """Drawing makes and drops arrays the size of a whole picture, hundreds of them per scene.
    glibc gives memory that large back to the system as soon as it is freed, and each 4 KB of
    it taken again costs a page fault on first touch, which cost more than drawing small
    shapes. Keep freed memory in the process for reuse instead (arrays up to 32 MB, the
    highest mmap threshold glibc documents)."""
    try:
        libc = ctypes.CDLL(None)
        mallopt = libc.mallopt
    except (OSError, AttributeError):  # not glibc: its own allocator, left as it is
        return
    m_trim_threshold, m_mmap_threshold = -1, -3
    mallopt(m_mmap_threshold, 32 << 20)
    mallopt(m_trim_threshold, 1 << 30)


_keep_freed_memory()

FONTS = "/usr/share/fonts/truetype/dejavu/"
SUPER = 3  # shapes are drawn this many times larger, then scaled down (anti-aliasing)


BRASS_DARK, BRASS, BRASS_LIGHT = "5A3C14", "B08A46", "F2D894"


def rgba(hex_text, alpha=None):
    """'RRGGBB' or 'AARRGGBB' -> float RGBA."""
    value = int(hex_text, 16)
    a = (value >> 24) & 255 if len(hex_text) == 8 else 255
    color = np.array([(value >> 16) & 255, (value >> 8) & 255, value & 255, a], float) / 255.0
    if alpha is not None:
        color[3] = alpha
    return color


def canvas(width, height, color="00000000"):
    return np.tile(rgba(color), (height, width, 1))


def smooth_noise(width, height, cell, seed, octaves=3):
    """Value noise in 0..1, features about `cell` pixels wide, periodic over the picture."""
    rng = np.random.default_rng(seed)
    total = np.zeros((height, width))
    weight = 0.0
    for octave in range(octaves):
        size = max(2, int(round(max(width, height) / max(cell / 2 ** octave, 1))))
        grid = rng.random((size, size))
        tiled = np.tile(grid, (2, 2))  # wrap so the picture tiles without a seam
        image = Image.fromarray((tiled * 255).astype(np.uint8)).resize((2 * width, 2 * height), Image.BICUBIC)
        layer = np.asarray(image, float)[height // 2:height // 2 + height, width // 2:width // 2 + width] / 255.0
        total += layer / 2 ** octave
        weight += 1 / 2 ** octave
    return total / weight


def grain(width, height, seed, amount):
    return np.random.default_rng(seed).normal(0.0, amount, (height, width, 1))


def wood(width, height, dark, light, seed, along="y", rings=0.09):
    """Wood grain running along the given axis: streaks bent by noise."""
    n = smooth_noise(width, height, 60, seed)
    fine = smooth_noise(width, height, 6, seed + 1, 2)
    ys, xs = np.mgrid[0:height, 0:width].astype(float)
    across = xs if along == "y" else ys
    streak = 0.5 + 0.5 * np.sin(across * rings * 2 * np.pi / 3 + n * 14 + fine * 2)
    t = np.clip(streak * 0.55 + fine * 0.45, 0, 1)[:, :, None]
    out = rgba(dark) * (1 - t) + rgba(light) * t
    out[:, :, 3] = 1
    return out


def paper(width, height, base, seed, blotch=0.10):
    n = smooth_noise(width, height, 40, seed)
    fine = smooth_noise(width, height, 3, seed + 7, 1)
    out = np.tile(rgba(base), (height, width, 1))
    out[:, :, :3] *= (1 - blotch * n - 0.05 * fine)[:, :, None]
    return out


def over(dst, src, x=0, y=0, opacity=1.0):
    """Draws src (RGBA floats) onto dst at (x, y), alpha blended; clipped to dst. Only the
    part of src that has alpha is blended, so a layer the size of the picture holding a few
    small shapes costs little more than the shapes; the rest of dst gets what blending
    nothing gives it."""
    h, w = src.shape[:2]
    x0, y0, x1, y1 = max(x, 0), max(y, 0), min(x + w, dst.shape[1]), min(y + h, dst.shape[0])
    if x0 >= x1 or y0 >= y1:
        return dst
    part = src[y0 - y:y1 - y, x0 - x:x1 - x]
    region = dst[y0:y1, x0:x1]
    box = alpha_box(part) if opacity else None
    if box:
        bx0, by0, bx1, by1 = box
        part, under = part[by0:by1, bx0:bx1], region[by0:by1, bx0:bx1]
        a = part[:, :, 3:4] * opacity
        out_a = a + under[:, :, 3:4] * (1 - a)
        rgb = (part[:, :, :3] * a + under[:, :, :3] * under[:, :, 3:4] * (1 - a)) / np.maximum(out_a, 1e-6)
    _blend_nothing(region)
    if box:
        under[:, :, :3] = rgb
        under[:, :, 3:4] = out_a
    return dst


def alpha_box(pixels):
    """(x0, y0, x1, y1) around the pixels whose alpha is not 0; None when there are none."""
    alpha = pixels[:, :, 3]
    rows = np.flatnonzero(alpha.any(axis=1))
    if len(rows) == 0:
        return None
    y0, y1 = rows[0], rows[-1] + 1
    columns = np.flatnonzero(alpha[y0:y1].any(axis=0))
    return columns[0], y0, columns[-1] + 1, y1


def _blend_nothing(pixels):
    """Blends a fully transparent pixel onto each pixel as over() would: the colour becomes
    colour * alpha / max(alpha, 1e-6). Opaque pixels keep their colour, transparent ones
    lose it and the rest may change in the last bit; so over() gives, to the bit, what
    blending every pixel of src gives."""
    a, rgb = pixels[:, :, 3], pixels[:, :, :3]
    changed = a != 1
    if not changed.any():
        return
    changed &= (a != 0) | (rgb[:, :, 0] != 0) | (rgb[:, :, 1] != 0) | (rgb[:, :, 2] != 0)
    ys, xs = np.nonzero(changed)
    if len(ys):
        faint = a[ys, xs][:, None]
        rgb[ys, xs] = rgb[ys, xs] * faint / np.maximum(faint, 1e-6)


def add_light(dst, light, color):
    """Adds coloured light (a 0..1 map) to the colours of dst."""
    dst[:, :, :3] += light[:, :, None] * rgba(color)[:3]
    return dst


def radial(width, height, cx, cy, rx, ry=None, power=2.0):
    ys, xs = np.mgrid[0:height, 0:width].astype(float)
    ry = ry or rx
    d = np.sqrt(((xs - cx) / rx) ** 2 + ((ys - cy) / ry) ** 2)
    return np.clip(1 - d, 0, 1) ** power


def vertical(height, width, top, bottom):
    t = np.linspace(0, 1, height)[:, None, None]
    return np.repeat(rgba(top) * (1 - t) + rgba(bottom) * t, width, axis=1)


def letter_widths(face, text, spacing):
    """The advance of each letter of letter-spaced text, in drawing (SUPER) pixels."""
    return [face.getlength(ch) + spacing * SUPER for ch in text]


def text_width(text, font, size, spacing=0):
    """The width in pixels that Shapes.text gives the text."""
    face = ImageFont.truetype(FONTS + font, int(size * SUPER))
    return (sum(letter_widths(face, text, spacing)) if spacing else face.getlength(text)) / SUPER


class PlateOverflow(ValueError):
    """A title lettered on a plate runs past the plate's ends."""


def text_span(x, text, font, size, spacing=0, anchor="mm"):
    """(left, right) of the text Shapes.text writes at x with that anchor."""
    width = text_width(text, font, size, spacing)
    left = {"l": x, "r": x - width}.get(anchor[0], x - width / 2)
    return left, left + width


def check_plate(x, text, font, size, spacing, anchor, plate):
    """A title's letters stand between the plate's ends (left, right), or PlateOverflow says
    by how much they run past."""
    left, right = text_span(x, text, font, size, spacing, anchor)
    if left < plate[0] or right > plate[1]:
        raise PlateOverflow("the title %r is %.0f pixels wide (%.0f to %.0f): its plate holds %.0f (%.0f to %.0f)" % (
            text, right - left, left, right, plate[1] - plate[0], plate[0], plate[1]))


class Shapes:
    """A transparent layer for anti-aliased shapes and text, in picture coordinates."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * SUPER, height * SUPER), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _color(color):
        c = np.clip(np.rint(rgba(color) * 255), 0, 255).astype(int) if isinstance(color, str) else color
        return tuple(int(v) for v in c)

    def _points(self, points):
        return [(x * SUPER, y * SUPER) for x, y in points]

    def polygon(self, points, color):
        self.draw.polygon(self._points(points), fill=self._color(color))

    def ellipse(self, box, color, outline=None, width=0):
        x0, y0, x1, y1 = box
        self.draw.ellipse((x0 * SUPER, y0 * SUPER, x1 * SUPER, y1 * SUPER), fill=self._color(color) if color else None,
                          outline=self._color(outline) if outline else None, width=int(width * SUPER))

    def rect(self, box, color, radius=0, outline=None, width=0):
        x0, y0, x1, y1 = box
        self.draw.rounded_rectangle((x0 * SUPER, y0 * SUPER, x1 * SUPER, y1 * SUPER), radius=radius * SUPER,
                                    fill=self._color(color) if color else None,
                                    outline=self._color(outline) if outline else None, width=int(width * SUPER))

    def line(self, points, color, width):
        self.draw.line(self._points(points), fill=self._color(color), width=max(1, int(width * SUPER)), joint="curve")

    def text(self, position, text, font, size, color, anchor="mm", spacing=0, plate=None):
        """Text at the position by the anchor; with a plate (its ends, left and right, in the
        position's coordinates), a title that must stand whole on it: PlateOverflow if not."""
        face = ImageFont.truetype(FONTS + font, int(size * SUPER))
        x, y = position
        if plate is not None:
            check_plate(x, text, font, size, spacing, anchor, plate)
        if spacing:
            # Letter-spaced text, drawn one letter at a time around the anchor's centre.
            widths = letter_widths(face, text, spacing)
            cursor = x * SUPER - sum(widths) / 2
            for ch, w in zip(text, widths):
                self.draw.text((cursor, y * SUPER), ch, font=face, fill=self._color(color), anchor="lm")
                cursor += w
        else:
            self.draw.text((x * SUPER, y * SUPER), text, font=face, fill=self._color(color), anchor=anchor)

    def pixels(self, blur=0.0):
        # Lanczos makes each pixel from the 3 pixels (of the picture) either side of it: those
        # within 3 of the part's edge miss some of theirs, so they must see no shapes.
        box = self._drawn_box(2 * 3 + blur_reach(blur))
        if box is None:
            return np.zeros((self.height, self.width, 4))
        image = self._crop(box)
        image = image.resize((image.width // SUPER, image.height // SUPER), Image.LANCZOS)
        if blur:
            image = image.filter(ImageFilter.GaussianBlur(blur))
        # PIL keeps straight (not premultiplied) colour; fully transparent pixels carry no colour.
        return self._layer(image, box)

    # Filtering only the part of the layer with shapes on it gives what filtering the whole
    # layer would, as long as the part reaches so far past the shapes that the filters see
    # only empty pixels near its edges: then the pixels near them come out empty either way,
    # as does all outside the part.

    def _drawn_box(self, margin):
        """(x0, y0, x1, y1) in picture pixels around everything drawn, widened by `margin`
        and clipped to the picture; None when nothing is drawn."""
        box = self.image.getbbox()
        if box is None:
            return None
        x0, y0, x1, y1 = box
        return (max(x0 // SUPER - margin, 0), max(y0 // SUPER - margin, 0),
                min(-(-x1 // SUPER) + margin, self.width), min(-(-y1 // SUPER) + margin, self.height))

    def _crop(self, box):
        """The drawing (at SUPER times the size) under a box of picture pixels."""
        return self.image.crop(tuple(v * SUPER for v in box))

    def _layer(self, image, box):
        """A float RGBA layer of the picture's size: the image at the box, nothing elsewhere."""
        out = np.zeros((self.height, self.width, 4))
        x0, y0, x1, y1 = box
        out[y0:y1, x0:x1] = np.asarray(image, float) / 255.0
        return out


def blur_reach(radius):
    """How far PIL's Gaussian blur carries a pixel: three box blurs, each reaching at most
    ceil(radius) + 1 pixels. (Past a picture's edge it repeats the edge pixels.)"""
    return 3 * (math.ceil(radius) + 1) if radius else 0


def blur(pixels, radius):
    """Gaussian blur of an RGBA float picture (colours weighted by alpha)."""
    premul = pixels.copy()
    premul[:, :, :3] *= premul[:, :, 3:4]
    image = Image.fromarray(np.clip(np.rint(premul * 255), 0, 255).astype(np.uint8), "RGBA")
    out = np.asarray(image.filter(ImageFilter.GaussianBlur(radius)), float) / 255.0
    out[:, :, :3] /= np.maximum(out[:, :, 3:4], 1e-6)
    return np.clip(out, 0, 1)


def shadow(mask_pixels, radius, opacity, dx=0, dy=0):
    """A soft black shadow of a picture's alpha, shifted by (dx, dy)."""
    h, w = mask_pixels.shape[:2]
    out = np.zeros_like(mask_pixels)
    out[:, :, 3] = mask_pixels[:, :, 3] * opacity
    out = blur(out, radius)
    out[:, :, :3] = 0
    shifted = np.zeros_like(out)
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    shifted[yd, xd] = out[ys, xs]
    return shifted


def brass_gradient(height, width, bright=1.0):
    """Polished brass: light along the top edge, a dark band, a warm lower half."""
    t = np.linspace(0, 1, height)[:, None]
    profile = np.interp(t, [0, 0.12, 0.45, 0.6, 1], [1.0, 0.75, 0.35, 0.55, 0.25])
    light, dark = rgba(BRASS_LIGHT), rgba(BRASS_DARK)
    rows = dark * (1 - profile[:, :, None]) + light * profile[:, :, None]
    rows[:, :, :3] *= bright
    out = np.repeat(rows, width, axis=1)
    out[:, :, 3] = 1
    return out


def masked(texture, mask):
    out = texture.copy()
    out[:, :, 3] = mask[:, :, 3] * texture[:, :, 3]
    return out


def rounded_mask(width, height, radius, inset=0):
    s = Shapes(width, height)
    s.rect((inset, inset, width - inset, height - inset), "FFFFFFFF", radius=radius)
    return s.pixels()
