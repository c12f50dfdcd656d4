#!/usr/bin/env bash
# How fast the game runs headless: game seconds per CPU second and per wall second for a bot
# playing 20 levels, the time to the first frame (a one-frame run without a screenshot, start-up
# and shutdown included), peak memory over a long autoplay against a short one, and the desktop's
# first swap on a virtual display. Usage: bench/headless_speed.sh [path/to/waxline] [levels] [long levels]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/bench/src/waxline}"
levels="${2:-20}"
long_levels="${3:-1000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }

# The autoplay run, best of 5 (a fresh data folder each): on a shared machine one run can lose a
# third of its time to the neighbours; the fastest shows what the code costs. CPU time (user and
# system, from getrusage of the finished run, every thread of it) moves far less with the
# neighbours than the wall clock, so the figure to compare is game seconds per CPU second.
python3 - "$game" "$levels" "$work" <<'PY'
import json, resource, subprocess, sys, time
game, levels, work = sys.argv[1], sys.argv[2], sys.argv[3]
walls, cpus = [], []
for k in range(5):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run([game, "--headless", "--autoplay", "--levels", levels, "--data-dir", f"{work}/autoplay{k}",
                    "--report", f"{work}/autoplay.json"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    walls.append(time.perf_counter() - start)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
report = json.load(open(f"{work}/autoplay.json"))
game_time = report["gameTime"]
walls.sort()
cpus.sort()
mid = len(walls) // 2
print(f"autoplay --levels {levels}: {game_time:.1f} s of game time in {cpus[0]:.3f} s CPU, {walls[0]:.3f} s wall "
      f"(best of {len(walls)}; median {cpus[mid]:.3f} s CPU, {walls[mid]:.3f} s wall): {game_time / cpus[0]:.0f} "
      f"game seconds per CPU second (median {game_time / cpus[mid]:.0f}), {game_time / walls[0]:.0f} per wall "
      f"second (median {game_time / walls[mid]:.0f}); stateHash {report['stateHash']}")
PY

# Peak memory (the largest resident set, from the finished run's own rusage) of a long autoplay
# over that of a short one, with reports as above: the game should hold no more after a thousand
# levels than after twenty. Runs alternate, median of 3 each.
python3 - "$game" "$levels" "$long_levels" "$work" <<'PY'
import os, subprocess, sys
game, short, long_, work = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
peaks = {short: [], long_: []}
for k in range(3):
    for levels in (short, long_):
        run = subprocess.Popen([game, "--headless", "--autoplay", "--levels", levels, "--data-dir",
                                f"{work}/memory{levels}-{k}", "--report", f"{work}/memory.json"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(run.pid, 0)
        peaks[levels].append(usage.ru_maxrss / 1024)
a, b = sorted(peaks[short])[1], sorted(peaks[long_])[1]
print(f"peak RSS: {b:.1f} MB over {long_} levels, {a:.1f} MB over {short}: {b / a:.3f} of it (median of 3)")
PY

best=""
for _ in 1 2 3 4 5; do
    start=$(now)
    "$game" --headless --frames 1 --data-dir "$work/first" >/dev/null 2>&1
    end=$(now)
    t=$(python3 -c "print(f'{($end - $start) * 1000:.1f}')")
    if [ -z "$best" ] || python3 -c "import sys; sys.exit(0 if $t < $best else 1)"; then best=$t; fi
done
echo "first frame headless: ${best} ms (best of 5, process start to exit)"

# The desktop's first frame on the screen, timed by the game itself from the start of main (the
# virtual display's own start-up is left out). Needs xvfb-run; skipped without it.
if command -v xvfb-run >/dev/null; then
    best=""
    for _ in 1 2 3 4 5; do
        t=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --frames 1 --time-first-swap --data-dir "$work/desk" 2>/dev/null |
            sed -n 's/^first swap: \([0-9.]*\) ms$/\1/p')
        [ -n "$t" ] || continue
        if [ -z "$best" ] || python3 -c "import sys; sys.exit(0 if $t < $best else 1)"; then best=$t; fi
    done
    echo "first swap desktop: ${best:-?} ms (best of 5, start of main to the first swap)"
fi
