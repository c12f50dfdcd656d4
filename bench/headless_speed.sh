#!/usr/bin/env bash
# How fast the game runs headless: game seconds per wall second for a bot playing 20 levels, and
# the time to the first frame (a one-frame run without a screenshot, start-up and shutdown
# included), and the desktop's first swap on a virtual display. Usage: bench/headless_speed.sh [path/to/waxline] [levels]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/bench/src/waxline}"
levels="${2:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }

# The autoplay run, best of 5 (a fresh data folder each): on a shared machine one run can lose a
# third of its time to the neighbours; the fastest shows what the code costs.
walls=""
for k in 1 2 3 4 5; do
    start=$(now)
    "$game" --headless --autoplay --levels "$levels" --data-dir "$work/autoplay$k" --report "$work/autoplay.json" >/dev/null 2>&1
    end=$(now)
    walls="$walls $(python3 -c "print($end - $start)")"
done
python3 - "$work/autoplay.json" "$levels" $walls <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
walls = sorted(float(w) for w in sys.argv[3:])
game = report["gameTime"]
print(f"autoplay --levels {sys.argv[2]}: {game:.1f} s of game time in {walls[0]:.3f} s wall (best of "
      f"{len(walls)}; median {walls[len(walls) // 2]:.3f} s), {game / walls[0]:.0f} game seconds per wall "
      f"second (median {game / walls[len(walls) // 2]:.0f}; stateHash {report['stateHash']})")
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
