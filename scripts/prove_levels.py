#!/usr/bin/env python3
"""Proves every shipped level before it ships: plays each with the bots and checks it plays as its
layout in scripts/make_levels.py means it to. Exits 1 naming each level and what it failed.

    scripts/prove_levels.py [--waxline build/dev/src/waxline] [-j N] [LEVEL ...]

Per level (LEVEL: numbers; default all):
  - the files in assets/levels are what make_levels.py writes (nobody edited the JSON alone);
  - `--check-level` finds no error and no warning;
  - every hazard is on the screen at least 1.5 s before the first candle can meet it (a model of
    the running camera's view, below);
  - its signature lies at least make_levels.MIN_DISTANCE from every other level's;
  - the good bot wins within the level's time band;
  - the idle bot loses exactly where the layout means it to (a knife across the middle), never
    in the first five levels, and where it wins from level 3 the good bot scores at least 1.5
    times as much;
  - the sloppy bot wins with at least two of its seeds 1, 2, 3 unless the level is a hard one.

With --search, LEVEL … are generated levels: for each in turn it plays seeds from 0 until one
passes, and prints the table of seeds for make_levels.SEEDS.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels as ml  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SLOPPY_SEEDS = (1, 2, 3)
STEERING_PAYS = 1.5
SEEN_AHEAD = 1.5  # seconds a hazard is on the screen before the first candle can meet it
CANDLE_REACH = 0.75  # metres each candle of the chain adds in front of the character
# The running camera (CameraRig, CameraDistanceController) stands 11 m plus 0.55 times the chain's
# reach from its target, pitched 38 degrees down with a 55 degree view and the target at 0.71 of
# the screen's height: the top of the screen meets the ground about 1.9 camera distances ahead of
# the character.
CAMERA_BASE, CAMERA_PER_REACH, VIEW_PER_CAMERA = 11.0, 0.55, 1.9


def play(waxline, assets, level_file, bot, seed):
    with tempfile.TemporaryDirectory() as data:
        report = os.path.join(data, "report.json")
        cmd = [waxline, "--headless", "--assets", assets, "--data-dir", data, "--report", report,
               "--level", level_file, "--bot", bot, "--seed", str(seed), "--until-end", "--seconds", "120"]
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if not os.path.exists(report):
            return {"outcome": "no report (exit %d): %s" % (done.returncode, done.stderr.strip()[-200:]),
                    "duration": 0, "score": 0}
        with open(report) as f:
            r = json.load(f)
    return {"outcome": r["outcome"], "duration": r["gameTime"], "score": r["score"] or 0}


def check_level(waxline, level_file):
    done = subprocess.run([waxline, "--check-level", level_file], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    lines = [ln for ln in done.stdout.splitlines() if ": error:" in ln or ": warning:" in ln]
    if done.returncode not in (0,) and not lines:
        lines = ["--check-level exited %d" % done.returncode]
    return lines


def unseen_hazards(doc, speed, first_chain):
    """Hazards the first candle may meet less than SEEN_AHEAD after they come on the screen (from
    the tap, at the starting speed). The chain's front reaches ahead of the character by every
    candle it can hold there: a fresh save's first chain and every candle placed before the
    hazard; the view ahead grows with it, but at the tap it is a fresh save's."""
    def view(reach):
        return VIEW_PER_CAMERA * (CAMERA_BASE + CAMERA_PER_REACH * reach)

    objects = doc["objects"]
    problems = []
    for i, o in enumerate(objects):
        if o["type"] not in ml.HAZARDS:
            continue
        z = o["position"][2] - o.get("size", [0, 0, 1])[2] / 2
        reach = CANDLE_REACH * (first_chain + sum(1 for c in objects if c["type"] == "candle" and c["position"][2] < z))
        meet = max(0.0, z - reach) / speed
        seen = max(0.0, z - view(CANDLE_REACH * first_chain)) / speed
        if seen > 0:  # it comes into view during the run, with the chain it meets it with
            seen = max(0.0, z - view(reach)) / speed
        if meet - seen < SEEN_AHEAD:
            problems.append("object %d (%s) at z %.1f is on the screen only %.1f s before the chain meets it"
                            % (i, o["type"], o["position"][2], meet - seen))
    return problems


def judge(a, pool, n, lv, path, speed, others):
    """What level n (lv, its file at path) fails of the proof, as lines; others: the other levels'
    signatures."""
    failures = []
    fail = failures.append
    runs = {(bot, seed): pool.submit(play, a.waxline, a.assets, path, bot, seed)
            for bot, seeds in (("good", (1,)), ("idle", (1,)), ("sloppy", SLOPPY_SEEDS)) for seed in seeds}
    for line in check_level(a.waxline, path) + unseen_hazards(lv.doc, speed, a.first_chain):
        fail(line)
    sig = ml.signature(lv.doc)
    dist, other = min((ml.distance(sig, s), k) for k, s in others.items())
    if dist < ml.MIN_DISTANCE:
        fail("signature %.2f from level %d's (at least %.2f)" % (dist, other, ml.MIN_DISTANCE))
    good = runs[("good", 1)].result()
    idle = runs[("idle", 1)].result()
    sloppy = [runs[("sloppy", s)].result() for s in SLOPPY_SEEDS]
    low, high = lv.band
    if good["outcome"] != "completed":
        fail("the good bot %s" % good["outcome"])
    elif not low <= good["duration"] <= high:
        fail("the good bot took %.1f s (band %g … %g)" % (good["duration"], low, high))
    idle_lost = idle["outcome"] != "completed"
    if idle_lost != lv.idle_loses:
        fail("the idle bot %s (meant to %s)" % (idle["outcome"], "lose" if lv.idle_loses else "win"))
    if n >= 3 and not idle_lost and good["score"] < STEERING_PAYS * idle["score"]:
        fail("steering pays %d against %d" % (good["score"], idle["score"]))
    wins = sum(r["outcome"] == "completed" for r in sloppy)
    if not lv.hard and wins < 2:
        fail("the sloppy bot won %d of 3" % wins)
    if a.verbose:
        print("level %3d %-8s good %5.1f s %5d  idle %-9s %5d  sloppy %d/3  nearest %.2f (%d)%s"
              % (n, lv.theme, good["duration"], good["score"], idle["outcome"], idle["score"], wins, dist, other,
                 "  FAIL" if failures else ""), flush=True)
    return failures


def level_path(assets, n):
    return os.path.join(assets, "levels", "level_%02d.json" % n)


def prove(a, numbers):
    levels = ml.levels()
    failures = {}
    files = sorted(f for f in os.listdir(os.path.join(a.assets, "levels")) if f.startswith("level_"))
    if len(files) != len(levels):
        failures[0] = ["assets/levels holds %d levels, make_levels.py %d" % (len(files), len(levels))]
    signatures = {lv.n: ml.signature(lv.doc) for lv in levels}
    with ThreadPoolExecutor(a.jobs) as pool, ThreadPoolExecutor(max(1, a.jobs // 2)) as levels_pool:
        def one(n):
            lv, path = levels[n - 1], level_path(a.assets, n)
            found = []
            with open(path) as f:
                if f.read() != ml.dump(lv.doc):
                    found.append("the file is not what make_levels.py writes: run it again")
            return found + judge(a, pool, n, lv, path, a.speed, {k: s for k, s in signatures.items() if k != n})
        for n, found in zip(numbers, levels_pool.map(one, numbers)):
            if found:
                failures[n] = found
    return failures


def search(a, numbers, tries=40):
    """For each generated level in numbers, the first seed whose level passes; prints SEEDS."""
    levels = {lv.n: lv for lv in ml.levels()}
    signatures = {n: ml.signature(lv.doc) for n, lv in levels.items()}
    seeds = dict(ml.SEEDS)
    with ThreadPoolExecutor(a.jobs) as pool, tempfile.TemporaryDirectory() as tmp:
        for n in numbers:
            for seed in range(tries):
                lv = ml.Level(n, ml.generated(n, seed))
                path = os.path.join(tmp, "level_%02d.json" % n)
                with open(path, "w") as f:
                    f.write(ml.dump(lv.doc))
                found = judge(a, pool, n, lv, path, a.speed, {k: s for k, s in signatures.items() if k != n})
                if not found:
                    seeds[n] = seed
                    signatures[n] = ml.signature(lv.doc)
                    print("level %d: seed %d" % (n, seed), file=sys.stderr, flush=True)
                    break
                if a.verbose:
                    print("   seed %d: %s" % (seed, "; ".join(found)), file=sys.stderr, flush=True)
            else:
                print("level %d: no seed of %d passes" % (n, tries), file=sys.stderr, flush=True)
    print("SEEDS = %r" % dict(sorted(seeds.items())))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("numbers", nargs="*", type=int)
    ap.add_argument("--waxline", default=os.path.join(ROOT, "build", "dev", "src", "waxline"))
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("-v", "--verbose", action="store_true")
    ap.add_argument("--search", action="store_true", help="find the seed of each generated level in LEVEL …")
    a = ap.parse_args()
    a.assets = os.path.join(ROOT, "assets")
    with open(os.path.join(a.assets, "settings", "game_settings.json")) as f:
        settings = json.load(f)
    a.speed, a.first_chain = settings["initialPlayerSpeed"], settings["firstStackCount"]
    numbers = a.numbers or list(range(1, len(ml.levels()) + 1))
    if a.search:
        search(a, numbers)
        return
    failures = prove(a, numbers)
    for n in sorted(failures):
        for text in failures[n]:
            print("level %d: %s" % (n, text) if n else text, file=sys.stderr)
    print("%d levels proved, %d failed" % (len(numbers) - len(failures), len(failures)), file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
