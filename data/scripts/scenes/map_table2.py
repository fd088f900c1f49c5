"""MapTable2 (case 2): the map shop's second plan, the river quarter, on the same table with
the same tools (map_table.py). Two roads are broken by the canal and the park, so each is drawn
in two pieces that carry one name: marking either piece marks the road (the room's [EQUAL]
pairs). LIST_02 is its clue slip.

STREETS is the one table of the plan's streets in room coordinates, as in map_table.py.
"""
from scenes import PLAIN, Picture, Scene
from scenes import map_table as base

W, H = base.W, base.H

STREETS = [
    ("STREET1", (80, 150, 540, 150), "TOLL ROW"),
    ("STREET2", (80, 300, 290, 300), "LONG AVE"),
    ("STREET3", (330, 300, 540, 300), "LONG AVE"),
    ("STREET4", (80, 480, 540, 480), "DYE WORKS RD"),
    ("STREET5", (160, 100, 160, 600), "ROPE WALK"),
    ("STREET6", (420, 100, 420, 380), "CANAL ST"),
    ("STREET7", (420, 420, 420, 600), "CANAL ST"),
    ("STREET8", (240, 100, 240, 600), "BELL LANE"),
]
CLUES = ["Where the cold store", "van went that night:", "", "- not on Toll Row", "- not down Long Ave",
         "- not along the canal", "", "Three roads are left."]

SCENE = Scene("MapTable2", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: base.background()),
    base.placed("MAP_AREA", base.PLAN, base.plan_picture(base.PLAN, STREETS, 5406,
                                                          water=[(300, 388), (540, 388), (540, 412), (300, 412)],
                                                          title="RIVER QUARTER"), lift=0.5),
    *base.tools("LIST_02", CLUES, 5407),
])
