#!/usr/bin/python3
"""Makes a bitmap font of solid blocks: a glyph sheet (PNG) and its font description ini.

    make_block_font.py --out NAME.ini --glyph CODE:W:H[:LEAD:TRAIL] [--glyph ...]
                       [--texture NAME.png] [--color AARRGGBB] [--spacing F]
                       [--kerning FIRST:SECOND:AMOUNT ...] [--underline DY
                       [--underline-thickness F] [--underline-color AARRGGBB]]
                       [--format16 CODE] [--format32 CODE]

Every glyph is a filled rectangle of its own size in one colour, so a test knows exactly
which pixels each glyph covers and how wide any text measures. CODE, FIRST and SECOND are
hexadecimal character codes. Glyphs lie in one row, in the order given, with one clear
pixel around each. The format codes are written as given ("0565" stays "0565").
"""
import argparse
import os

import numpy as np

import mediatools as mt


def parse_glyph(text):
    parts = text.split(":")
    if len(parts) not in (3, 5):
        mt.fail("a glyph is CODE:W:H or CODE:W:H:LEAD:TRAIL, not %r" % text)
    try:
        code, width, height = int(parts[0], 16), int(parts[1]), int(parts[2])
        lead, trail = (float(parts[3]), float(parts[4])) if len(parts) == 5 else (0.0, 0.0)
    except ValueError:
        mt.fail("a glyph is CODE:W:H or CODE:W:H:LEAD:TRAIL, not %r" % text)
    if not 0 <= code <= 0xFFFF or width < 0 or height < 0:
        mt.fail("a glyph needs a code up to FFFF and sizes of 0 or more, not %r" % text)
    return code, width, height, lead, trail


def parse_pair(text):
    try:
        first, second, amount = text.split(":")
        return int(first, 16), int(second, 16), float(amount)
    except ValueError:
        mt.fail("a kerning pair is FIRST:SECOND:AMOUNT, not %r" % text)


def number(value):
    return ("%g" % value)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--glyph", action="append", required=True, type=parse_glyph)
    parser.add_argument("--texture")
    parser.add_argument("--color", default="FFFFFFFF")
    parser.add_argument("--spacing", type=float, default=0.0)
    parser.add_argument("--kerning", action="append", default=[], type=parse_pair)
    parser.add_argument("--underline", type=float)
    parser.add_argument("--underline-thickness", type=float, default=1.0)
    parser.add_argument("--underline-color", default="FFFFFFFF")
    parser.add_argument("--format16", default="4444")
    parser.add_argument("--format32", default="8888")
    args = parser.parse_args()

    texture = args.texture or os.path.splitext(os.path.basename(args.out))[0] + ".png"
    color = np.array(mt.parse_color(args.color), dtype=float) / 255.0
    sheet_width = 1 + sum(g[1] + 1 for g in args.glyph)
    sheet_height = 2 + max(g[2] for g in args.glyph)
    sheet = np.zeros((sheet_height, sheet_width, 4))
    lines, x = [], 1
    for code, width, height, lead, trail in args.glyph:
        sheet[1:1 + height, x:x + width] = color
        lines.append("%X=%d 1 %d %d %s %s" % (code, x, width, height, number(lead), number(trail)))
        x += width + 1
    mt.save_picture(sheet, os.path.join(os.path.dirname(args.out), texture))

    general = ["Format16=" + args.format16, "Format32=" + args.format32, "Texture=" + texture,
               "CharSpacing=" + number(args.spacing)]
    if args.underline is not None:
        underline_color = "%08X" % int(args.underline_color, 16)
        general += ["UnderlineDY=" + number(args.underline),
                    "UnderlineThickness=" + number(args.underline_thickness),
                    "UnderlineColor=" + underline_color]
    text = "; Block font made by make_block_font.py\n[General]\n" + "\n".join(general) + "\n\n[Charlist]\n"
    text += "\n".join(lines) + "\n"
    if args.kerning:
        text += "\n[KerningPairs]\n" + "".join(
            "Pair%d=%04X %04X %s\n" % (i + 1, first, second, number(amount))
            for i, (first, second, amount) in enumerate(args.kerning))
    mt.make_parent(args.out)
    with open(args.out, "w", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
