#!/usr/bin/python3
"""Installs the hand-written texts of the demo data set into the program folder.

    install_texts.py --from SOURCE_DIR --to PROGRAM_DIR RELATIVE_PATH...

Text tables (.txt under a Text folder) must be UTF-8 with a byte-order mark: one is
added when the source lacks it. Ini files, lists and GUI scripts are read line by line
by the engine, where a byte-order mark would spoil the first line, so a source that
carries one is refused. Line endings become CR LF, as the data was authored on Windows.
"""
import argparse
import os

import mediatools as mt

BOM = b"\xef\xbb\xbf"


def is_text_table(path):
    parts = path.replace("\\", "/").split("/")
    return path.lower().endswith(".txt") and len(parts) > 1 and parts[-2] == "Text"


def install(source, target, relative):
    with open(source, "rb") as handle:
        data = handle.read()
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        mt.fail("%s is not UTF-8: %s" % (relative, error))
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
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    for relative in args.files:
        install(os.path.join(args.source, relative), os.path.join(args.target, relative), relative)


if __name__ == "__main__":
    main()
