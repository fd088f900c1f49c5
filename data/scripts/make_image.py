#!/usr/bin/python3
"""Makes a procedural picture as PNG, TGA, JPEG or BMP (chosen by the extension).

    make_image.py --kind KIND --size WxH --out FILE [--colors C1,C2,...] [--cell N]
                  [--seed N] [--radius N]

Kinds:
  gradient  top-to-bottom blend through the colours
  checker   squares of --cell pixels alternating between the first two colours
  blocks    flat squares of --cell pixels (8 by default) in colours picked by --seed;
            with a colour that carries alpha some blocks are see-through. Flat 8x8
            aligned blocks come through JPEG nearly unchanged.
  backdrop  a dark vignette with a soft light and fine grain, for menu backgrounds
  panel     a rounded, bevelled panel (--radius) on a transparent ground, for windows
            and buttons; colours: fill, border
Colours are RRGGBB or AARRGGBB hexadecimal. The same arguments always give the same file.
"""
import argparse

import numpy as np

import mediatools as mt


def gradient(width, height, colors, args):
    stops = np.array(colors, dtype=float) / 255.0
    t = np.linspace(0.0, 1.0, height)[:, None] * (len(stops) - 1)
    low = np.minimum(np.floor(t).astype(int), len(stops) - 2) if len(stops) > 1 else np.zeros_like(t, int)
    if len(stops) == 1:
        rows = np.repeat(stops[None, :], height, axis=0)
    else:
        frac = t - low
        rows = stops[low[:, 0]] * (1 - frac) + stops[low[:, 0] + 1] * frac
    return np.repeat(rows[:, None, :], width, axis=1)


def checker(width, height, colors, args):
    ys, xs = np.mgrid[0:height, 0:width]
    odd = ((xs // args.cell + ys // args.cell) % 2).astype(bool)
    first, second = (np.array(c, dtype=float) / 255.0 for c in (colors + colors)[:2])
    return np.where(odd[:, :, None], second, first)


def blocks(width, height, colors, args):
    rng = np.random.default_rng(args.seed)
    palette = np.array(colors, dtype=float) / 255.0
    rows, cols = -(-height // args.cell), -(-width // args.cell)
    picks = rng.integers(0, len(palette), size=(rows, cols))
    grid = palette[picks]
    big = np.repeat(np.repeat(grid, args.cell, axis=0), args.cell, axis=1)
    return big[:height, :width]


def backdrop(width, height, colors, args):
    base = np.array((colors + [(20, 24, 40, 255), (120, 90, 60, 255)])[:2], dtype=float) / 255.0
    ys, xs = np.mgrid[0:height, 0:width].astype(float)
    nx, ny = xs / max(width - 1, 1) - 0.5, ys / max(height - 1, 1) - 0.5
    vignette = np.clip(1.0 - (nx * nx + ny * ny) * 1.6, 0.0, 1.0)[:, :, None]
    light = np.exp(-((nx + 0.2) ** 2 + (ny + 0.25) ** 2) / 0.05)[:, :, None]
    grain = np.random.default_rng(args.seed).normal(0.0, 0.015, size=(height, width, 1))
    pixels = base[0] * (0.4 + 0.6 * vignette) + base[1] * light * 0.5 + grain
    pixels[:, :, 3] = 1.0
    return pixels


def panel(width, height, colors, args):
    fill, border = (np.array(c, dtype=float) / 255.0 for c in (colors + [(60, 50, 40, 230), (200, 170, 110, 255)])[:2])
    ys, xs = np.mgrid[0:height, 0:width].astype(float) + 0.5
    r = float(min(args.radius, width // 2, height // 2))
    # Distance to the rounded rectangle's edge, negative inside.
    qx = np.maximum(np.abs(xs - width / 2) - (width / 2 - r), 0)
    qy = np.maximum(np.abs(ys - height / 2) - (height / 2 - r), 0)
    outside = np.hypot(qx, qy) - r
    inside_x = np.minimum(xs, width - xs)
    inside_y = np.minimum(ys, height - ys)
    depth = np.where((qx > 0) & (qy > 0), -outside, np.minimum(inside_x, inside_y))
    coverage = np.clip(0.5 - outside, 0.0, 1.0)
    edge = np.clip(3.0 - depth, 0.0, 1.0)[:, :, None]
    shade = (1.0 + 0.25 * (0.5 - ys / height))[:, :, None]
    pixels = (fill * (1 - edge) + border * edge) * np.concatenate([shade.repeat(3, axis=2), np.ones_like(shade)], axis=2)
    pixels[:, :, 3] *= coverage
    return pixels


KINDS = {"gradient": gradient, "checker": checker, "blocks": blocks, "backdrop": backdrop, "panel": panel}


def add_picture_arguments(parser):
    parser.add_argument("--kind", required=True, choices=sorted(KINDS))
    parser.add_argument("--size", required=True)
    parser.add_argument("--colors", default="")
    parser.add_argument("--cell", type=int, default=8)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--radius", type=int, default=12)


def render(args):
    """The picture the arguments describe: RGBA floats 0..1, height x width x 4."""
    if args.cell <= 0:
        mt.fail("--cell must be above 0")
    width, height = mt.parse_size(args.size)
    colors = [mt.parse_color(c) for c in args.colors.split(",") if c]
    if args.kind in ("gradient", "checker", "blocks") and not colors:
        colors = [(200, 60, 40, 255), (40, 90, 200, 255), (240, 220, 120, 255)]
    return np.clip(KINDS[args.kind](width, height, colors, args), 0.0, 1.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    add_picture_arguments(parser)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    mt.save_picture(render(args), args.out)


if __name__ == "__main__":
    main()
