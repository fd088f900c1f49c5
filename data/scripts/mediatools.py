"""Shared helpers of the data scripts: running our generators and writing pictures.

The build runs these scripts with /usr/bin/python3 (it has PIL and numpy) and tells
them where the generators are through the OVK_MEDIA_TOOLS environment variable.
"""
import os
import subprocess
import sys

import numpy as np
from PIL import Image


def fail(message):
    sys.stderr.write("%s: %s\n" % (os.path.basename(sys.argv[0]), message))
    sys.exit(2)


def tool(name):
    folder = os.environ.get("OVK_MEDIA_TOOLS")
    if not folder:
        fail("OVK_MEDIA_TOOLS does not name the folder of the generators")
    path = os.path.join(folder, name)
    if not os.access(path, os.X_OK):
        fail("generator %s not found in %s" % (name, folder))
    return path


def run(name, *args):
    """Runs one of our generators; its failure ends the script with its message shown."""
    result = subprocess.run([tool(name)] + [str(a) for a in args])
    if result.returncode != 0:
        fail("%s failed (exit code %d)" % (name, result.returncode))


def parse_size(text):
    try:
        width, height = (int(v) for v in text.lower().split("x"))
    except ValueError:
        fail("a size is WIDTHxHEIGHT, not %r" % text)
    if width <= 0 or height <= 0:
        fail("a size needs positive numbers, not %r" % text)
    return width, height


def parse_color(text):
    """RRGGBB or AARRGGBB hexadecimal, as colours are written in data files -> (r, g, b, a)."""
    try:
        value = int(text, 16)
    except ValueError:
        fail("a colour is RRGGBB or AARRGGBB, not %r" % text)
    if len(text) == 6:
        value |= 0xFF000000
    elif len(text) != 8:
        fail("a colour is RRGGBB or AARRGGBB, not %r" % text)
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, (value >> 24) & 255)


def make_parent(path):
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)


def save_picture(pixels, path, scratch=False):
    """Writes an RGBA float array (0..1, height x width x 4) by the file's extension.

    PNG and TGA keep the alpha channel; JPEG and BMP are written opaque (24-bit). A scratch
    picture (a video frame read once by the encoder) is compressed lightly: optimising it
    would cost far more than the file is worth.
    """
    data = np.clip(np.rint(pixels * 255.0), 0, 255).astype(np.uint8)
    image = Image.fromarray(data, "RGBA")
    extension = os.path.splitext(path)[1].lower()
    make_parent(path)
    if extension == ".png":
        if scratch:
            image.save(path, "PNG", compress_level=1)
        else:
            image.save(path, "PNG", optimize=True)
    elif extension == ".tga":
        image.save(path, "TGA")
    elif extension in (".jpg", ".jpeg"):
        image.convert("RGB").save(path, "JPEG", quality=92)
    elif extension == ".bmp":
        image.convert("RGB").save(path, "BMP")
    else:
        fail("cannot write %s: the extension must be .png, .tga, .jpg or .bmp" % path)
