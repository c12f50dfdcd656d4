#!/usr/bin/env python3
"""The balance report's economy sums on a small made-up run: what each level paid, spent and left
held (a lost run and its retry among them), the longest gap between purchases and the runs that
started holding more than three levels' pay; a bonus round's run counts with its level."""
import importlib.util
import os
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
spec = importlib.util.spec_from_file_location("balance_report", os.path.join(ROOT, "scripts", "balance_report.py"))
balance = importlib.util.module_from_spec(spec)
spec.loader.exec_module(balance)

# Level 3 is lost once and retried; purchases before levels 2, 3 (on the retry) and 7.
ECONOMY = {
    "coins": 500,
    "purchases": [{"level": 2, "what": "longerStack 1", "price": 100},
                  {"level": 3, "what": "bonus 1", "price": 120},
                  {"level": 7, "what": "longerStack 2", "price": 140}],
    "runs": [{"level": 1, "coins": 0}, {"level": 2, "coins": 20}, {"level": 3, "coins": 150},
             {"level": 3, "coins": 30}, {"level": 4, "coins": 60}, {"level": 5, "coins": 100},
             {"level": 6, "coins": 400}, {"level": 7, "coins": 360}],
}


class EconomyTest(unittest.TestCase):
    def test_ledger(self):
        rows = balance.economy_ledger(ECONOMY)
        self.assertEqual([r["level"] for r in rows], [1, 2, 3, 4, 5, 6, 7])
        self.assertEqual([r["earned"] for r in rows], [120, 130, 30, 40, 300, 100, 140])
        self.assertEqual([r["spent"] for r in rows], [0, 100, 120, 0, 0, 0, 140])
        self.assertEqual([r["start"] for r in rows], [0, 20, 30, 60, 100, 400, 360])

    def test_a_bonus_round_counts_with_the_level_it_follows(self):
        # The run ends in the bonus round after level 7: it is no level of its own.
        economy = dict(ECONOMY, runs=ECONOMY["runs"] + [{"level": 8, "coins": 500, "bonus": True}], coins=650)
        rows = balance.economy_ledger(economy)
        self.assertEqual([r["level"] for r in rows], [1, 2, 3, 4, 5, 6, 7])
        self.assertEqual(rows[-1]["earned"], 650 - 360)

    def test_targets(self):
        t = balance.economy_targets(ECONOMY, balance.economy_ledger(ECONOMY), last=7)
        self.assertEqual(t["reached"], 7)
        self.assertEqual(t["longestGap"], [3, 7])
        self.assertEqual(t["longestGapLevels"], 4)
        # Level 6 starts with 400 held, more than levels 3 to 5 paid (30 + 40 + 300).
        self.assertEqual([o["level"] for o in t["heldOverThreeLevels"]], [6])


if __name__ == "__main__":
    unittest.main()
