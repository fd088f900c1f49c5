#!/usr/bin/python3
"""Installs the hand-written texts of the demo data set into the program folder.

    install_texts.py --from SOURCE_DIR --to PROGRAM_DIR [--manifests DIR] RELATIVE_PATH...

Text tables (.txt under a Text folder, the rooms' room.txt and items.txt, and the
investigations' investigation.txt) must be
UTF-8 with a byte-order mark: one is added when the source lacks it. Ini files, lists and GUI scripts are read line by line
by the engine, where a byte-order mark would spoil the first line, so a source that
carries one is refused. Line endings become CR LF, as the data was authored on Windows.

A source whose name ends in ".in" is installed without that ending, its placeholders
{{Scene.Picture.field}} replaced from the scene manifests in --manifests (Scene.json, as
make_scene.py writes them): field x, y, w or h as the manifest gives it, cx and cy the
centre (x + w / 2, y + h / 2, rounded down). A placeholder naming an unknown scene,
picture or field ends the run with its file and line, and nothing of that file is written.
"""
import argparse
import json
import os
import re

import mediatools as mt

BOM = b"\xef\xbb\xbf"
TEMPLATE = ".in"
PLACEHOLDER = re.compile(r"\{\{(.*?)\}\}")
FIELDS = {
    "x": lambda p: p["x"], "y": lambda p: p["y"], "w": lambda p: p["w"], "h": lambda p: p["h"],
    "cx": lambda p: p["x"] + p["w"] // 2, "cy": lambda p: p["y"] + p["h"] // 2,
}


# A room's text tables, in its text folder.
ROOM_TEXT_TABLES = ("room.txt", "items.txt")
# An investigation's text table, in its folder under the language's _Investigations.
INVESTIGATION_TEXT_TABLE = "investigation.txt"


def is_text_table(path):
    parts = path.replace("\\", "/").split("/")
    if "_Locations" in parts and parts[-1] in ROOM_TEXT_TABLES:
        return True
    if "_Investigations" in parts and parts[-1] == INVESTIGATION_TEXT_TABLE:
        return True
    return path.lower().endswith(".txt") and len(parts) > 1 and parts[-2] == "Text"


class Manifests:
    """The scene manifests of a folder, read when first named."""

    def __init__(self, folder):
        self.folder = folder
        self.scenes = {}

    def scene(self, name):
        if name not in self.scenes:
            path = os.path.join(self.folder or "", name + ".json")
            if not self.folder or not re.fullmatch(r"\w+", name) or not os.path.isfile(path):
                self.scenes[name] = None
            else:
                with open(path, encoding="utf-8") as handle:
                    self.scenes[name] = json.load(handle)
        return self.scenes[name]

    def value(self, placeholder):
        """The text of a placeholder's content, or raises ValueError saying what is unknown."""
        parts = placeholder.split(".")
        if len(parts) < 3:
            raise ValueError("a placeholder is {{Scene.Picture.field}}")
        scene_name, picture_name, field = parts[0], ".".join(parts[1:-1]), parts[-1]
        scene = self.scene(scene_name)
        if scene is None:
            raise ValueError("no scene %s" % scene_name)
        if picture_name not in scene:
            raise ValueError("scene %s has no picture %s" % (scene_name, picture_name))
        if field not in FIELDS:
            raise ValueError("no field %s (fields: %s)" % (field, ", ".join(FIELDS)))
        return str(FIELDS[field](scene[picture_name]))


def substitute(text, manifests, relative):
    """The text with every placeholder replaced; an unknown one ends the run."""
    def replace(match):
        try:
            return manifests.value(match.group(1))
        except ValueError as error:
            line = text.count("\n", 0, match.start()) + 1
            mt.fail("%s, line %d: unknown placeholder %s: %s" % (relative, line, match.group(0), error))
    return PLACEHOLDER.sub(replace, text)


def install(source, target, relative, manifests):
    with open(source, "rb") as handle:
        data = handle.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        mt.fail("%s is not UTF-8: %s" % (relative, error))
    if relative.endswith(TEMPLATE):
        relative = relative[:-len(TEMPLATE)]
        target = target[:-len(TEMPLATE)]
        data = substitute(text, manifests, relative + TEMPLATE).encode("utf-8")
    if is_text_table(relative):
        if not data.startswith(BOM):
            data = BOM + data
    elif data.startswith(BOM):
        mt.fail("%s starts with a byte-order mark, which the engine would read as text" % relative)
    data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    mt.make_parent(target)
    with open(target, "wb") as handle:
        handle.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--from", dest="source", required=True)
    parser.add_argument("--to", dest="target", required=True)
    parser.add_argument("--manifests")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    manifests = Manifests(args.manifests)
    for relative in args.files:
        install(os.path.join(args.source, relative), os.path.join(args.target, relative), relative, manifests)


if __name__ == "__main__":
    main()
