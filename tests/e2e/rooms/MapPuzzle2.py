"""The map shop's river plan from its lower sign on the Row, walked as MapPuzzle.py walks the city
plan: a crossing (only Maren's complaint), a keep road marked late (her error), the eraser, then
one piece of each other road clicked at its middle (the other piece is claimed by it); the
stamp, the case's PuzzleComplete and Continue back to the Row; the marked plan compared with its
pictures; Menu, Exit, Yes."""
from MapPuzzle import RIVER_PLAN, play_plans


def play(program, home, failures):
    play_plans(program, home, failures, [RIVER_PLAN])
