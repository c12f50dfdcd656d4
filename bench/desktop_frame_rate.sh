#!/usr/bin/env bash
# The desktop's frame on the software rasteriser (llvmpipe, a 540 x 960 window on a virtual
# display, the level scene before the first touch), two builds alternately so both meet the same
# neighbours. Two figures per build:
# - work per frame: input, the game, drawing and the swap, not the wait for the next frame
#   (--time-frames, the median of a run's 300 frames). It is what the player waits for, and it
#   moves with the neighbours' load: llvmpipe's threads queue for the cores with theirs.
# - CPU per frame: user and system time of every thread of the process (getrusage), a run of
#   360 frames less one of 60, over the 300 between, so start-up and shutdown cancel out. It moves
#   far less with the load and is the rasteriser's cost on a machine of its own.
# Usage: bench/desktop_frame_rate.sh WAXLINE [WAXLINE_B] [rounds]
set -euo pipefail
games=()
rounds=5
source "$(dirname "${BASH_SOURCE[0]}")/window_bench_args.sh"

python3 - "$work" "$rounds" "${games[@]}" <<'PY'
import re, resource, statistics, subprocess, sys
work, rounds, games = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
env = {"LIBGL_ALWAYS_SOFTWARE": "1"}

def run(game, frames, tag):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", game, "--frames", str(frames),
                          "--time-frames", "--data-dir", f"{work}/{tag}"], capture_output=True, text=True,
                         env={**__import__("os").environ, **env}).stdout
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    found = re.search(r"median ([0-9.]+) ms", out)
    return cpu, float(found.group(1)) if found else float("nan")

walls = [[] for _ in games]
cpus = [[] for _ in games]
for r in range(rounds):
    for i, game in enumerate(games):
        short, _ = run(game, 60, f"s{r}-{i}")
        long, wall = run(game, 360, f"l{r}-{i}")
        walls[i].append(wall)
        cpus[i].append((long - short) / 300 * 1000)
for i, game in enumerate(games):
    print(f"{game}: work {statistics.median(walls[i]):.2f} ms a frame "
          f"({', '.join(f'{x:.2f}' for x in walls[i])}), CPU {statistics.median(cpus[i]):.2f} ms a frame "
          f"({', '.join(f'{x:.2f}' for x in cpus[i])}); medians of {rounds}")
if len(games) == 2:
    w = statistics.median(walls[0]) / statistics.median(walls[1])
    c = statistics.median(cpus[0]) / statistics.median(cpus[1])
    print(f"the second build against the first: {w:.2f}x the frame rate by work a frame, {c:.2f}x by CPU a frame")
PY
