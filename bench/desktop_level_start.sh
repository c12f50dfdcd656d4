#!/usr/bin/env bash
# The desktop's frames in a level's first 5 s: at the app's start (the first level) and at a later
# level's start (the next level after a win), in a 540 x 960 window on a virtual display, with the
# software rasteriser (LIBGL_ALWAYS_SOFTWARE=1) and with Mesa's default driver. A headless bot's
# session (level 1 won, the next level started) is recorded once and replayed in the window, so
# every run plays the same ticks. Per level start and build: the intervals from one swap to the
# next (what the player sees; a hitch is one over twice the median), the longest of them with
# when it came (seconds from the level's first frame), and each frame's work (input, the game,
# drawing, the swap). The frames before the first level (the start-up scene, and the loading frame
# that draws the level once under the start-up's cover) are listed apart.
# Two builds are run alternately so both meet the same neighbours.
# Usage: bench/desktop_level_start.sh WAXLINE [WAXLINE_B] [rounds]
set -euo pipefail
games=()
rounds=3
source "$(dirname "${BASH_SOURCE[0]}")/window_bench_args.sh"

python3 - "$work" "$rounds" "${games[@]}" <<'PY'
import os, re, statistics, subprocess, sys
work, rounds, games = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
span = 5.0

# Level 1 takes the bot about 21 s and its win screen 2 s: 30 s reach 5 s into level 2.
session = f"{work}/session.json"
subprocess.run([games[0], "--headless", "--autoplay", "--seconds", "30", "--data-dir", f"{work}/rec",
                "--record", session], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def run(game, software, tag):
    env = dict(os.environ)
    env.pop("LIBGL_ALWAYS_SOFTWARE", None)
    if software: env["LIBGL_ALWAYS_SOFTWARE"] = "1"
    log = f"{work}/{tag}.txt"
    out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", game, "--replay", session,
                          "--data-dir", f"{work}/{tag}", "--frame-log", log], capture_output=True, text=True,
                         env=env)
    renderer = re.search(r"Drawing in software \((.*)\)", out.stderr + out.stdout)
    frames = []
    for line in open(log).read().splitlines()[1:]:
        _, at, interval, ms, level, *loading = line.split()
        # A loading frame (the level drawn once under the start-up's cover) is not the level's.
        frames.append((float(at), float(interval), float(ms), 0 if loading and loading[0] == "1" else int(level)))
    return frames, renderer.group(1) if renderer else "not named as software"

def level_start(frames, level):
    """The frames of the level load's first 5 s: (s from its first frame, interval, work)."""
    mine = [f for f in frames if f[3] == level]
    if not mine: return None
    first = mine[0][0]
    return [(at - first, interval, ms) for at, interval, ms, _ in mine if at - first < span]

def spread(values):
    s = sorted(values)
    return s[len(s) // 2], s[-1]

figures = {}
renderers = {}
for r in range(rounds):
    for software in (True, False):
        for i, game in enumerate(games):
            frames, renderer = run(game, software, f"{r}-{int(software)}-{i}")
            renderers[software] = renderer
            start_up = [f for f in frames if f[3] == 0]
            figures.setdefault((software, i, "start-up"), []).append(start_up)
            for level, name in ((1, "first level"), (2, "next level")):
                figures.setdefault((software, i, name), []).append(level_start(frames, level))

for software in (True, False):
    print(f"{'LIBGL_ALWAYS_SOFTWARE=1' if software else 'default driver'} ({renderers[software]}):")
    for i, game in enumerate(games):
        print(f"  {game}:")
        ups = figures[(software, i, "start-up")]
        print(f"    start-up frames: {', '.join(f'{len(u)} frames, {sum(f[2] for f in u):.1f} ms of work' for u in ups)}")
        for name in ("first level", "next level"):
            for k, frames in enumerate(figures[(software, i, name)]):
                if not frames:
                    print(f"    {name}, round {k + 1}: not reached")
                    continue
                intervals = [f[1] for f in frames[1:]] if name == "first level" and frames[0][1] == 0 else \
                    [f[1] for f in frames]
                median, longest = spread(intervals)
                over = sum(1 for t in intervals if t > 2 * median)
                wmedian, wlongest = spread([f[2] for f in frames])
                top = sorted(frames, key=lambda f: -f[1])[:3]
                print(f"    {name}, round {k + 1}: {len(frames)} frames; interval median {median:.1f} ms, longest "
                      f"{longest:.1f} ms ({longest / median:.1f}x), {over} over twice the median; work median "
                      f"{wmedian:.2f} ms, longest {wlongest:.1f} ms (first frame {frames[0][2]:.1f} ms); longest "
                      + ", ".join(f"{f[1]:.1f} ms at {f[0]:.2f} s" for f in top))
PY
