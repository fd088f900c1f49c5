"""The scenes of the demo game: one module per room (or screen), each a declarative table of
the pictures that make it, drawn by make_scene.py.

A scene module defines SCENE = Scene(name, width, height, [Picture(...), ...]). A picture has
an image name (the name the lists and object files use), a file name (relative to the folder
the scene is built into, extension = format), its place in the scene (top-left corner, in
scene coordinates; 0, 0 for pictures that are not placed, such as inventory icons), the size
of one frame, its kind and the function that draws it:

  PLAIN   draw(w, h) -> pixels                one picture
  ICON    draw(w, h) -> pixels                an inventory icon ("_icon" variant); not placed
  STRIP   draw(w, h, index, count) -> pixels  a frame animation: `frames` frames side by side
                                              in one row (the animation file's RectFirstSprite
                                              is 0 0 w h, FramesCount the frame count)
  BLOCKS  draw(w, h, index, count) -> pixels  block-animation frames: `frames` frames in rows of
                                              `columns`, no gap (the animation file cuts them
                                              with Width w, Height h and AutoFrames)
  BUTTON  draw(w, h, index, count) -> pixels  a button's glyphs stacked in one column, as image
                                              buttons cut them: normal, pushed, hover, disabled
                                              (and any further frame, such as a glow)

Pixels are float RGBA arrays (h x w x 4, 0..1) as art_kit makes them. Drawing is
deterministic: every random choice comes from a fixed seed.
"""
import importlib
from dataclasses import dataclass, field
from typing import Callable

PLAIN, ICON, STRIP, BLOCKS, BUTTON = "plain", "icon", "strip", "blocks", "button"
KINDS = (PLAIN, ICON, STRIP, BLOCKS, BUTTON)
BUTTON_STATES = ("normal", "pushed", "hover", "disabled")

# Scene name -> module of this package. The order is the order of building.
MODULES = {
    "Office": "office",
    "Desk": "desk",
    "GamePanel": "game_panel",
    "CrimeScene": "crime_scene",
    "Vanity": "vanity",
    "Evidence": "evidence",
    "InvCards": "inv_cards",
    "GlobalMap": "global_map",
    "Dialogs": "dialogs",
    "Common": "common",
    "Captions": "captions",
    "Comics": "comics",
    "SafeRoom": "safe_room",
    "LieDetector": "lie_detector",
    "Stairwell": "stairwell",
    "RecordsCellar": "records_cellar",
    "LawArchives": "law_archives",
    "QuenbysVictorian": "quenbys_victorian",
    "VarnetsDayCare": "varnets_day_care",
    "QuenbysHouse": "quenbys_house",
    "CipherNote": "cipher_note",
    "RecordStacks": "record_stacks",
    "GaslightRow": "gaslight_row",
    "Station": "station",
    "DepartureBoard": "departure_board",
    "ExcursionCoupon": "excursion_coupon",
    "MapTable": "map_table",
    "MapTable2": "map_table2",
    "DinerMachine": "diner_machine",
    "RecordShop": "record_shop",
    "BoilerRoom": "boiler_room",
    "WetPaintH2721": "wet_paint_h2721",
    "WetPaintH2743": "wet_paint_h2743",
    "PoliceHQ": "police_hq",
    "RecordsBureau": "records_bureau",
    "LabShelf": "lab_shelf",
    "ForensicLabAnalysis": "forensic_lab",
    "ColdStore": "cold_store",
    "Victim": "victim",
    "VictimExam": "victim_exam",
    "VictimExam2": "victim_exam2",
    "VictimLegs": "victim_legs",
    "DeadWomenExam2Card": "victim_card",
    "RecordsHall": "records_hall",
    "CatalogueEngine": "catalogue_engine",
    "CourierIndex": "courier_index",
    "CourierIndex2": "courier_index2",
    "Bookshop": "bookshop",
    "Park": "park",
    "TornLetter": "torn_letter",
    "OakHollow": "oak_hollow",
    "Gunsmith": "gunsmith",
    "LedgerDesk": "ledger_desk",
    "Cafe": "cafe",
    "MorvekGarden": "morvek_garden",
    "Bookstore": "bookstore",
    "Motel": "motel",
    "HalverdAlley": "halverd_alley",
    "RepairLamp": "repair_lamp",
    "HalverdAlleyExam": "halverd_alley_exam",
    "Playhouse": "playhouse",
    "PropBox": "prop_box",
    "Wardrobe": "wardrobe",
}


@dataclass
class Picture:
    name: str
    file: str
    x: int
    y: int
    w: int
    h: int
    kind: str
    draw: Callable
    frames: int = 1
    columns: int = 0  # BLOCKS: frames per row (0: all in one row); BUTTON: always 1

    def __post_init__(self):
        if self.kind not in KINDS:
            raise ValueError("%s: unknown kind %r" % (self.name, self.kind))
        if self.w <= 0 or self.h <= 0 or self.frames <= 0:
            raise ValueError("%s: size and frame count must be above 0" % self.name)
        if self.kind in (PLAIN, ICON) and self.frames != 1:
            raise ValueError("%s: a %s picture has one frame" % (self.name, self.kind))
        if self.kind == BUTTON:
            self.columns = 1
        elif self.kind != BLOCKS or self.columns <= 0:
            self.columns = self.frames

    @property
    def rows(self):
        return -(-self.frames // self.columns)

    @property
    def file_size(self):
        """Width and height of the whole file."""
        return self.w * self.columns, self.h * self.rows

    def manifest(self):
        entry = {"file": self.file, "x": self.x, "y": self.y, "w": self.w, "h": self.h, "kind": self.kind}
        if self.kind in (STRIP, BLOCKS, BUTTON):
            entry["frames"] = self.frames
            entry["columns"] = self.columns
        return entry


@dataclass
class Scene:
    name: str
    width: int
    height: int
    pictures: list = field(default_factory=list)

    def __post_init__(self):
        seen_names, seen_files = set(), set()
        for picture in self.pictures:
            # Image names are looked up without regard to case, and files may land on a
            # case-insensitive file system: both must be unique in any case.
            for key, seen, what in ((picture.name, seen_names, "name"), (picture.file, seen_files, "file")):
                if key.lower() in seen:
                    raise ValueError("scene %s: the %s %s appears twice" % (self.name, what, key))
                seen.add(key.lower())

    def picture(self, name):
        for picture in self.pictures:
            if picture.name == name:
                return picture
        raise KeyError("scene %s has no picture %s" % (self.name, name))


def names():
    return list(MODULES)


def load(name):
    """The Scene of that name; KeyError for an unknown one."""
    if name not in MODULES:
        raise KeyError("unknown scene %r (known: %s)" % (name, ", ".join(MODULES)))
    return importlib.import_module("scenes." + MODULES[name]).SCENE
