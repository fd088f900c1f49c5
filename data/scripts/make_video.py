#!/usr/bin/python3
"""Makes an Ogg Theora video with videogen, from its own patterns or from drawn frames.

    make_video.py --out FILE.ogv --size WxH --frames N [--fps NUM[/DEN]] [--quality 0..63]
                  [--scene index|demo|title|rain|intro|arrest] [--text TEXT] [--colors C1,C2]
                  [--audio-first]

Scenes:
  index, demo  videogen's own patterns (flat frame colours by frame number; drifting lights)
  title        --text in DejaVu Serif over a dark backdrop, fading in and out, drawn
               here frame by frame; colours: backdrop, text
  rain         a city street at night seen through a window: rain, lit windows, a
               street lamp and a flickering hotel sign; the last frame leads back into
               the first, so the video loops without a seam
  intro        --text in brass letters over falling rain, brightening and settling
  arrest       the arrest on Gaslight Row, in three acts of a third of the frames each: the
               pianist leaves the pawnbroker's; the sergeant steps out of the rain and holds
               him in her lamp's beam; his hands go up and --text (the caption) fades in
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


def figure(layer, x, ground, height, stride, cap=False, hands_up=False):
    """A walking figure in silhouette: stride (-1..1) swings the legs; a police cap or
    slicked hair; arms down or raised."""
    head = height * 0.13
    top = ground - height
    layer.ellipse((x - head * 0.42, top, x + head * 0.42, top + head), "FF020204")
    if cap:
        layer.rect((x - head * 0.55, top - head * 0.12, x + head * 0.55, top + head * 0.3), "FF020204")
        layer.rect((x - head * 0.62, top + head * 0.24, x + head * 0.2, top + head * 0.36), "FF020204")
    layer.polygon([(x - height * 0.13, top + head * 1.2), (x + height * 0.13, top + head * 1.2), (x + height * 0.16, ground - height * 0.42),
                   (x - height * 0.16, ground - height * 0.42)], "FF020204")
    for side in (-1, 1):
        foot = x + side * stride * height * 0.12
        layer.line([(x + side * height * 0.05, ground - height * 0.44), (foot, ground)], "FF020204", height * 0.07)
        if hands_up:
            layer.line([(x + side * height * 0.12, top + head * 1.4), (x + side * height * 0.2, top - head * 0.2)], "FF020204", height * 0.05)
        else:
            layer.line([(x + side * height * 0.13, top + head * 1.4), (x + side * height * 0.16 - side * stride * height * 0.05,
                                                                         ground - height * 0.45)], "FF020204", height * 0.05)


def arrest_frames(folder, width, height, count, text):
    base = street(width, height)
    # The pawnbroker's front on the right: a lit window, its sign of three brass balls.
    shop = k.Shapes(width, height)
    shop.rect((width * 0.62, height * 0.3, width, height * 0.9), "FF14100C")
    shop.rect((width * 0.68, height * 0.46, width * 0.94, height * 0.74), "FFE8B868")
    shop.rect((width * 0.64, height * 0.5, width * 0.67, height * 0.9), "FF0A0806")
    for bx, by in ((0.7, 0.36), (0.74, 0.36), (0.72, 0.41)):
        shop.ellipse((width * bx - 8, height * by - 8, width * bx + 8, height * by + 8), "FFD8B050")
    shop.text((width * 0.81, height * 0.6), "PAWN", "DejaVuSerif-Bold.ttf", height * 0.07, "FF3A2008")
    k.over(base, shop.pixels())
    k.add_light(base, k.radial(width, height, width * 0.81, height * 0.7, width * 0.3, height * 0.25, 1.2) * 0.5, "FFC880")
    streaks = rain_streaks(width, height, 110, 31)
    ground = height * 0.92
    caption_layer = k.Shapes(width, height)
    caption_layer.rect((width * 0.1, height * 0.06, width * 0.9, height * 0.17), "C0100A06", radius=6)
    caption_layer.text((width / 2, height * 0.115), text, "DejaVuSerif-Italic.ttf", height * 0.05, "FFF2D894")
    caption = caption_layer.pixels()
    ys, xs = np.mgrid[0:height, 0:width].astype(float)
    for index in range(count):
        t = index / max(count - 1, 1)
        act = min(int(t * 3), 2)
        frame = base.copy()
        people = k.Shapes(width, height)
        felix_x = width * (0.66 - 0.26 * min(t * 1.5, 0.6) / 0.6)
        walking = t < 0.4
        figure(people, felix_x, ground, height * 0.46, np.sin(index * 0.7) if walking else 0.0, hands_up=act == 2)
        if act >= 1:
            brynn_x = width * (-0.05 + 0.22 * min((t - 1 / 3) * 6, 1.0))
            figure(people, brynn_x, ground, height * 0.44, np.sin(index * 0.7) if t < 0.5 else 0.0, cap=True)
            # Her lamp's beam: soft across, fading with distance past him.
            lamp = (brynn_x + height * 0.08, ground - height * 0.3)
            across = np.abs(np.arctan2(ys - lamp[1], xs - lamp[0]))
            reach = np.clip(1 - (xs - lamp[0]) / (felix_x - lamp[0] + height * 0.3), 0, 1)
            beam = np.clip(1 - across / 0.3, 0, 1) ** 1.2 * reach * (xs > lamp[0]) * 0.7
            k.add_light(frame, beam, "FFE8D0A0")
        k.over(frame, people.pixels())
        draw_rain(frame, streaks, t, width, height)
        if act == 2:
            k.over(frame, caption, 0, 0, opacity=min(1.0, (t - 2 / 3) * 6))
        mt.save_picture(np.clip(frame, 0, 1), os.path.join(folder, "frame_%04d.png" % index), scratch=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--size", required=True)
    parser.add_argument("--frames", type=int, required=True)
    parser.add_argument("--fps", default="25")
    parser.add_argument("--quality", type=int, default=48)
    parser.add_argument("--scene", default="demo", choices=["index", "demo", "title", "rain", "intro", "arrest"])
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
        elif args.scene == "arrest":
            arrest_frames(scratch, width, height, args.frames, args.text)
        else:
            intro_frames(scratch, width, height, args.frames, args.text)
        mt.run("videogen", "--input", os.path.join(scratch, "frame_%04d.png"), *common)


if __name__ == "__main__":
    main()
