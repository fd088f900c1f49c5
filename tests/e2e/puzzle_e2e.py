#!/usr/bin/python3
"""A room of the demo game from end to end: the real Game executable on the demo data,
headless, driven by an input replay script (OVK_REPLAY) as a player would drive it, splash
screens off, in a fresh home and a network namespace of its own.

Each scenario is a module of rooms/ named after it (rooms/<ROOM>.py, its CTest <ROOM>EndToEnd)
whose play(program, home, failures) runs it and whose docstring says what it walks; modules
whose names start with "_" hold what several scenarios share. A scenario names the cases its
program folder lists: case 2's rooms run on a copy of the program folder (its files
hard-linked) whose investigations list names "Gaslight" alone, so Play starts there; a scenario
of case 1 keeps the list as it is. What the scenarios share is in roomkit.py and gamerun.py.

Checked: exit codes, the log's lines in order and its lack of complaints, the screenshots
against the data's own pictures, and the save's records.

Usage: puzzle_e2e.py PROGRAM_DIR ROOM [--keep]   (--keep leaves the temporary home for a look)
"""
import importlib
import os
import sys

from gamerun import main_of

ROOMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rooms")


def scenarios():
    """Every scenario of rooms/, by name."""
    sys.path.insert(0, ROOMS)
    names = sorted(name[:-3] for name in os.listdir(ROOMS) if name.endswith(".py") and not name.startswith("_"))
    return {name: importlib.import_module(name).play for name in names}


if __name__ == "__main__":
    sys.exit(main_of(__doc__, None, scenarios()))
