#!/usr/bin/python3
"""Draws the pictures of one scene of the demo game (a room, a close-up, the game panel ...).

    make_scene.py --scene NAME --out FOLDER [--manifest FILE.json] [--picture NAME ...]
    make_scene.py --scene NAME --out FOLDER --list
    make_scene.py --list-scenes NAME=FOLDER [NAME=FOLDER ...]

The scene's module in scenes/ lists its pictures (see scenes/__init__.py). Every picture is
written below FOLDER under its file name; the extension picks the format (PNG keeps alpha,
JPEG is opaque). --manifest writes {name: {file, x, y, w, h, kind[, frames, columns]}} as
JSON: where each picture lies in the scene and how large one frame is; the hand-written data
files take their coordinates from it (install_texts.py). --list prints the files that a run
writes, one a line, and draws nothing; --list-scenes does so for several scenes at once (what a
configure of the build asks), each line the scene's name, a tab and the file. --picture draws
only the named pictures (for a quick look while drawing). The same scene always gives the same
files.
"""
import argparse
import json
import os
import sys

import numpy as np

import art_kit as k
import mediatools as mt
import scenes
from scenes import PLAIN, ICON


def render(picture):
    """The whole file of a picture: one frame, or every frame in its grid."""
    try:
        if picture.kind in (PLAIN, ICON):
            frames = [picture.draw(picture.w, picture.h)]
        else:
            frames = [picture.draw(picture.w, picture.h, index, picture.frames) for index in range(picture.frames)]
    except k.PlateOverflow as overflow:
        mt.fail("picture %s: %s" % (picture.name, overflow))
    width, height = picture.file_size
    out = np.zeros((height, width, 4))
    for index, pixels in enumerate(frames):
        if not isinstance(pixels, np.ndarray) or pixels.shape != (picture.h, picture.w, 4):
            got = getattr(pixels, "shape", type(pixels).__name__)
            mt.fail("picture %s (frame %d) was drawn as %s, not %d x %d RGBA" % (picture.name, index, got,
                                                                               picture.w, picture.h))
        row, column = divmod(index, picture.columns)
        out[row * picture.h:(row + 1) * picture.h, column * picture.w:(column + 1) * picture.w] = pixels
    return np.clip(out, 0, 1)


def write_manifest(scene, path):
    manifest = {picture.name: picture.manifest() for picture in scene.pictures}
    mt.make_parent(path)
    with open(path, "w", encoding="utf-8") as handle:
        json.dump(manifest, handle, indent=1, sort_keys=True)
        handle.write("\n")


def build(scene, folder, manifest=None, only=None):
    for picture in scene.pictures:
        if only is None or picture.name in only:
            mt.save_picture(render(picture), os.path.join(folder, picture.file))
    if manifest:
        write_manifest(scene, manifest)


def list_scenes(items):
    """Prints the files of each NAME=FOLDER: the name, a tab and the file, a line each."""
    for item in items:
        name, _, folder = item.partition("=")
        try:
            scene = scenes.load(name)
        except (KeyError, ValueError) as error:
            mt.fail(str(error))
        for picture in scene.pictures:
            sys.stdout.write("%s\t%s\n" % (name, os.path.join(folder, picture.file)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--scene", choices=scenes.names())
    parser.add_argument("--out")
    parser.add_argument("--manifest")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--list-scenes", nargs="+", metavar="NAME=FOLDER")
    parser.add_argument("--picture", action="append")
    args = parser.parse_args()
    if args.list_scenes:
        list_scenes(args.list_scenes)
        return
    if not args.scene or not args.out:
        parser.error("--scene and --out are required")
    try:
        scene = scenes.load(args.scene)
    except (KeyError, ValueError) as error:
        mt.fail(str(error))
    if args.list:
        for picture in scene.pictures:
            sys.stdout.write(os.path.join(args.out, picture.file) + "\n")
        return
    if args.picture:
        unknown = set(args.picture) - {picture.name for picture in scene.pictures}
        if unknown:
            mt.fail("scene %s has no picture %s" % (scene.name, ", ".join(sorted(unknown))))
    build(scene, args.out, args.manifest, set(args.picture) if args.picture else None)


if __name__ == "__main__":
    main()
