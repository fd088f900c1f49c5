#!/usr/bin/python3
"""Makes an Ogg Theora video with videogen, from its own patterns or from drawn frames.

    make_video.py --out FILE.ogv --size WxH --frames N [--fps NUM[/DEN]] [--quality 0..63]
                  [--scene index|demo|title|rain|intro] [--text TEXT] [--colors C1,C2]
                  [--audio-first]

Scenes:
  index, demo  videogen's own patterns (flat frame colours by frame number; drifting lights)
  title        --text in DejaVu Serif over a dark backdrop, fading in and out, drawn
               here frame by frame; colours: backdrop, text
  rain         a city street at night seen through a window: rain, lit windows, a
               street lamp and a flickering hotel sign; the last frame leads back into
               the first, so the video loops without a seam
  intro        --text in brass letters over falling rain, brightening and settling
"""
import argparse
import os
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import art_kit as k
import mediatools as mt

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"


def title_frames(folder, width, height, count, text, colors):
    back, ink = (colors + [(16, 18, 30, 255), (230, 200, 140, 255)])[:2]
    font = ImageFont.truetype(FONT, max(8, height // 6))
    ys = np.linspace(0.0, 1.0, height)[:, None, None]
    backdrop = (np.array(back[:3], float) * (0.6 + 0.4 * (1 - np.abs(ys - 0.5) * 2))).repeat(width, axis=1)
    base = Image.fromarray(np.clip(backdrop, 0, 255).astype(np.uint8), "RGB")
    for index in range(count):
        # Fade in over the first third, hold, fade out over the last third.
        t = index / max(count - 1, 1)
        level = min(1.0, t * 3, (1 - t) * 3)
        frame = base.copy()
        draw = ImageDraw.Draw(frame)
        color = tuple(int(round(b + (i - b) * level)) for b, i in zip(back[:3], ink[:3]))
        draw.text((width / 2, height / 2), text, font=font, fill=color, anchor="mm")
        frame.save(os.path.join(folder, "frame_%04d.png" % index), scratch=True)


def rain_streaks(width, height, count, seed):
    """Streaks as (x, start y, length, speed in heights per loop, brightness)."""
    rng = np.random.default_rng(seed)
    return [(rng.uniform(0, width), rng.uniform(0, height), rng.uniform(6, 16), int(rng.integers(4, 8)),
             rng.uniform(0.25, 0.7)) for _ in range(count)]


def draw_rain(frame, streaks, t, width, height):
    """Rain at loop phase t (0..1): each streak falls a whole number of heights per loop."""
    layer = k.Shapes(width, height)
    for x, y0, length, laps, bright in streaks:
        y = (y0 + t * laps * (height + 20)) % (height + 20) - 20
        alpha = "%02X" % int(bright * 255)
        layer.line([(x, y), (x - length * 0.18, y + length)], alpha + "B8C8E0", 1)
    return k.over(frame, layer.pixels())


def street(width, height):
    """The still part of the rain scene: sky, two rows of buildings, lamp and street."""
    out = k.vertical(height, width, "FF05070E", "FF141C30")
    rng = np.random.default_rng(5)
    for row, (base, tone) in enumerate([(height * 0.55, "FF0C0F18"), (height * 0.72, "FF080A10")]):
        shapes = k.Shapes(width, height)
        lights = k.Shapes(width, height)
        x = -10
        while x < width:
            w = rng.uniform(30, 60) * (1 + row * 0.4)
            top = base - rng.uniform(20, 70) * (1.4 - row * 0.4)
            shapes.rect((x, top, x + w, height), tone)
            for wx in np.arange(x + 5, x + w - 6, 9 + row * 3):
                for wy in np.arange(top + 6, height * 0.85, 11 + row * 3):
                    if rng.random() < 0.22:
                        lights.rect((wx, wy, wx + 4 + row, wy + 5 + row), "FFE8B860" if rng.random() < 0.8 else "FF9CB8D8")
            x += w + rng.uniform(-4, 6)
        k.over(out, shapes.pixels())
        k.over(out, lights.pixels(), opacity=0.55 + 0.3 * row)
    ground = k.vertical(int(height * 0.12), width, "FF10141E", "FF1C2232")
    k.over(out, ground, 0, height - ground.shape[0])
    post = k.Shapes(width, height)
    post.rect((204, 70, 208, height), "FF05060A")
    post.rect((192, 64, 216, 72), "FF05060A", radius=3)
    k.over(out, post.pixels())
    k.add_light(out, k.radial(width, height, 204, 76, 70, 70, 2.2) * 0.9, "FFD890")
    k.add_light(out, k.radial(width, height, 204, height - 8, 40, 10, 1.5) * 0.6, "FFD890")
    return out


def rain_frames(folder, width, height, count):
    base = street(width, height)
    streaks = rain_streaks(width, height, 70, 9)
    sign = k.Shapes(width, height)
    for index, letter in enumerate("HOTEL"):
        sign.text((40, 40 + index * 13), letter, "DejaVuSans-Bold.ttf", 11, "FFFF5A50")
    sign_pixels = sign.pixels()
    sign_glow = k.blur(sign_pixels, 4)
    for index in range(count):
        t = index / count
        frame = base.copy()
        # The sign stutters twice per loop and otherwise hums steadily.
        on = 0.25 if (index % count) in (17, 18, 41, 63, 64, 65) else 1.0
        k.over(frame, sign_glow, opacity=0.8 * on)
        k.over(frame, sign_pixels, opacity=on)
        k.add_light(frame, k.radial(width, height, 40, 70, 60, 60, 2) * 0.25 * on, "FF4030")
        draw_rain(frame, streaks, t, width, height)
        mt.save_picture(np.clip(frame, 0, 1), os.path.join(folder, "frame_%04d.png" % index), scratch=True)


def intro_frames(folder, width, height, count, text):
    import make_art
    backdrop = k.vertical(height, width, "FF06070C", "FF141018")
    k.add_light(backdrop, k.radial(width, height, width / 2, height * 0.45, width * 0.55, height * 0.6, 1.6) * 0.35,
                "FFB070")
    title = make_art.title_logo(int(width * 0.9), int(height * 0.3), int(height * 0.085), text)
    streaks = rain_streaks(width, height, 120, 21)
    for index in range(count):
        t = index / max(count - 1, 1)
        frame = backdrop.copy()
        draw_rain(frame, streaks, t, width, height)
        level = min(1.0, t * 2.5)
        glint = np.exp(-((t - 0.55) / 0.08) ** 2)
        k.over(frame, title, int(width * 0.05), int(height * 0.34), opacity=level)
        if glint > 0.01:
            k.add_light(frame, k.radial(width, height, width * (0.2 + 0.6 * (t - 0.45) / 0.2), height * 0.46,
                                        60, 40, 2) * glint * 0.5, "FFE8B0")
        mt.save_picture(np.clip(frame, 0, 1), os.path.join(folder, "frame_%04d.png" % index), scratch=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--size", required=True)
    parser.add_argument("--frames", type=int, required=True)
    parser.add_argument("--fps", default="25")
    parser.add_argument("--quality", type=int, default=48)
    parser.add_argument("--scene", default="demo", choices=["index", "demo", "title", "rain", "intro"])
    parser.add_argument("--text", default="")
    parser.add_argument("--colors", default="")
    parser.add_argument("--audio-first", action="store_true")
    args = parser.parse_args()
    width, height = mt.parse_size(args.size)
    if args.frames <= 0:
        mt.fail("--frames needs a count above 0")
    common = ["--out", args.out, "--frames", args.frames, "--fps", args.fps, "--quality", args.quality]
    if args.audio_first:
        common.append("--audio-first")
    if args.scene in ("index", "demo"):
        mt.run("videogen", "--size", args.size, "--pattern", args.scene, *common)
        return
    colors = [mt.parse_color(c) for c in args.colors.split(",") if c]
    with tempfile.TemporaryDirectory() as scratch:
        if args.scene == "title":
            title_frames(scratch, width, height, args.frames, args.text, colors)
        elif args.scene == "rain":
            rain_frames(scratch, width, height, args.frames)
        else:
            intro_frames(scratch, width, height, args.frames, args.text)
        mt.run("videogen", "--input", os.path.join(scratch, "frame_%04d.png"), *common)


if __name__ == "__main__":
    main()
