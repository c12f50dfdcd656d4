#!/usr/bin/env bash
# Builds the optimised game and runs it; arguments go to the game (see docs/runner.md).
# With no X display the game cannot open a window, so it runs headless instead: with no arguments
# the bot plays one level to its end and the report is printed; otherwise your arguments are kept.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$WX_ROOT"

bash scripts/setup.sh >/dev/null
wx_step "Building the release preset"
cmake --preset release >/dev/null
cmake --build --preset release -j "$WX_JOBS"

game=build/release/src/waxline
args=("$@")
headless=0
for a in "${args[@]}"; do [ "$a" = --headless ] && headless=1; done
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ]; then
    echo "play: no DISPLAY, so no window: running headless instead." >&2
    echo "play: to see the game, run this from a desktop session; to run a real window without a" >&2
    echo "play: screen, use: xvfb-run -a -s '-screen 0 1280x1024x24' scripts/play.sh ARGS" >&2
    if ((${#args[@]} == 0)); then args=(--autoplay --until-end --report /dev/stdout); fi
    args=(--headless "${args[@]}")
fi
exec "$game" "${args[@]}"
