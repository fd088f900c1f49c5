#!/usr/bin/python3
"""Makes an Ogg Theora video with videogen, from its own patterns or from drawn frames.

    make_video.py --out FILE.ogv --size WxH --frames N [--fps NUM[/DEN]] [--quality 0..63]
                  [--scene index|demo|title] [--text TEXT] [--colors C1,C2] [--audio-first]

Scenes:
  index, demo  videogen's own patterns (flat frame colours by frame number; drifting lights)
  title        --text in DejaVu Serif over a dark backdrop, fading in and out, drawn
               here frame by frame; colours: backdrop, text
"""
import argparse
import os
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFont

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
        frame.save(os.path.join(folder, "frame_%04d.png" % index))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--size", required=True)
    parser.add_argument("--frames", type=int, required=True)
    parser.add_argument("--fps", default="25")
    parser.add_argument("--quality", type=int, default=48)
    parser.add_argument("--scene", default="demo", choices=["index", "demo", "title"])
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
    if args.scene != "title":
        mt.run("videogen", "--size", args.size, "--pattern", args.scene, *common)
        return
    colors = [mt.parse_color(c) for c in args.colors.split(",") if c]
    with tempfile.TemporaryDirectory() as scratch:
        title_frames(scratch, width, height, args.frames, args.text, colors)
        mt.run("videogen", "--input", os.path.join(scratch, "frame_%04d.png"), *common)


if __name__ == "__main__":
    main()
