#!/usr/bin/env python3
"""The level proof's own judgements on small levels: what counts as a level alike another, a
hazard met before it is seen, and a level meant to be lost by a player who never steers."""
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import make_levels as ml  # noqa: E402
import prove_levels as pl  # noqa: E402


def level(*pieces):
    """pieces: (type, x, z), stations and hazards 1.7 wide."""
    objects = [{"type": "platform", "position": [0, 0, 100], "size": [6, 1, 220]}]
    objects += [{"type": t, "position": [x, 0, z], "size": [1.7, 1, 1]} for t, x, z in pieces]
    return {"objects": objects}


BASE = [("waxDropper", -1.9, 20), ("crusher", 1.9, 20), ("knife", 0, 30), ("glitterStation", 1.9, 40),
        ("burningZone", -1.9, 50), ("shapeDoor", -1.9, 60), ("meltingZone", 0, 70), ("packagingZone", 1.9, 80)]


class Signatures(unittest.TestCase):
    def distance(self, a, b):
        return ml.distance(ml.signature(level(*a)), ml.signature(level(*b)))

    def test_alike_and_apart(self):
        mirrored = [(t, -x, z) for t, x, z in BASE]
        shifted = [(t, x, z + 0.5) for t, x, z in BASE]
        one_kind = [("burningZone" if t == "crusher" else t, x, z) for t, x, z in BASE]
        reordered = BASE[4:] + [(t, x, z + 60) for t, x, z in BASE[:4]]
        cases = [  # (what, other level, nearer than the margin)
            ("the same level", BASE, True),
            ("mirrored left to right", mirrored, True),
            ("moved half a metre", shifted, True),
            ("one kind changed of eight", one_kind, True),
            ("its halves swapped", reordered, False),
            ("half of it", BASE[:4], False),
        ]
        for what, other, alike in cases:
            with self.subTest(what):
                self.assertEqual(self.distance(BASE, other) < ml.MIN_DISTANCE, alike, what)

    def test_the_shipped_levels_keep_their_margin(self):
        signatures = [ml.signature(lv.doc) for lv in ml.levels()]
        for i in range(0, len(signatures), 9):  # a sample: the proof checks every level
            dist, other = ml.nearest(i, signatures)
            self.assertGreaterEqual(dist, ml.MIN_DISTANCE, "levels %d and %d" % (i + 1, other + 1))


class UnseenHazards(unittest.TestCase):
    def test_a_hazard_met_too_soon_is_named(self):
        cases = [  # (pieces, candles before, flagged objects)
            ([("knife", 0, 20)], 0, []),                # in view at the tap, met 2.1 s later
            ([("knife", 0, 12)], 0, [1]),               # met 1.2 s after the tap
            ([("knife", 0, 22)], 16, [1]),              # a long chain meets it sooner
            ([("crusher", 1.9, 150), ("mud", 0, 16)], 60, []),  # mud is no hazard; later ones come into view
        ]
        for pieces, candles, flagged in cases:
            with self.subTest(pieces=pieces, candles=candles):
                doc = level(*pieces)
                doc["objects"] += [{"type": "candle", "position": [0, 0, 10 + k * 0.5]} for k in range(candles)]
                found = pl.unseen_hazards(doc, 9.0, 1)
                self.assertEqual([int(line.split()[1]) for line in found], flagged, found)


class MeantToBeLost(unittest.TestCase):
    def test_only_a_knife_across_the_middle(self):
        cases = [([("knife", 0, 30)], True), ([("knife", 2.4, 30)], False),
                 ([("groundSaw", 0, 30)], False), ([("meltingZone", 0, 30)], False)]
        for pieces, lost in cases:
            with self.subTest(pieces=pieces):
                self.assertEqual(ml.middle_blade(level(*pieces)), lost)


if __name__ == "__main__":
    unittest.main()
