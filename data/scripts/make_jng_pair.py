#!/usr/bin/python3
"""Makes a JNG image and its PNG twin from one procedural picture.

    make_jng_pair.py --out FILE.jng --twin FILE.png [--source FILE.png] [--quality 1..100]
                     [--alpha auto|always|never] <picture arguments of make_image.py>

The picture (see make_image.py for --kind, --size, --colors, --cell, --seed, --radius)
is written as a PNG (to --source when given, else to a temporary file) and handed to
jngwrite, which writes the JNG and the twin: the exact pixels a JNG decoder shows.
"""
import argparse
import os
import tempfile

import make_image
import mediatools as mt


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    make_image.add_picture_arguments(parser)
    parser.add_argument("--out", required=True)
    parser.add_argument("--twin", required=True)
    parser.add_argument("--source", default="")
    parser.add_argument("--quality", type=int, default=95)
    parser.add_argument("--alpha", default="auto", choices=["auto", "always", "never"])
    args = parser.parse_args()
    pixels = make_image.render(args)
    with tempfile.TemporaryDirectory() as scratch:
        source = args.source or os.path.join(scratch, "source.png")
        mt.save_picture(pixels, source)
        mt.run("jngwrite", "--in", source, "--out", args.out, "--twin", args.twin,
               "--quality", args.quality, "--alpha", args.alpha)


if __name__ == "__main__":
    main()
