#!/usr/bin/env bash
# Checks the formatting (scripts/check_format.sh), then builds and tests every variant: the debug
# build (ctest, then the proof of every shipped level, scripts/prove_levels.py), the sanitizer
# build (ctest under ASan and UBSan, with every shipped level torn down part-way), the file
# readers' fuzz targets (a short run each) and the web build (a smoke test, the end-to-end tests,
# steering by touch and keys, a sound test, a replay test, the storage tests, a save across a
# killed browser, an update test, a test of the folder to publish and its audits, in Debian's
# Chromium). Stops at the first failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$WX_ROOT"

bash scripts/setup.sh

# Window tests need an X display; without one, ctest runs inside a virtual X server.
xrun=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xrun=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi

started=$SECONDS
lap() { printf -- '--- %s took %ss\n' "$1" "$((SECONDS - $2))"; }

wx_step "Formatting"
bash scripts/check_format.sh

for preset in dev asan; do
    t=$SECONDS
    wx_step "Configure, build and test: $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$WX_JOBS"
    "${xrun[@]}" ctest --preset "$preset" -j "$WX_JOBS"
    lap "$preset" "$t"
    if [ "$preset" = dev ]; then
        t=$SECONDS
        wx_step "Prove every shipped level with the bots"
        python3 scripts/prove_levels.py --waxline build/dev/src/waxline -j "$WX_JOBS"
        lap proof "$t"
    fi
done

t=$SECONDS
wx_step "Fuzz the JSON loaders"
FUZZ_BUILD="$WX_ROOT/build/fuzz" sh fuzz/run.sh "${WX_FUZZ_SECONDS:-15}"
lap fuzz "$t"

t=$SECONDS
wx_step "Web build and browser tests"
cmake --preset web >/dev/null
cmake --build --preset web -j "$WX_JOBS"
node tests/web/smoke.mjs build/web
node tests/web/e2e.mjs build/web
node tests/web/input.mjs build/web
node tests/web/audio.mjs build/web
node tests/web/replay.mjs build/web
node tests/web/storage.mjs build/web
node tests/web/kill.mjs build/web
node tests/web/update.mjs build/web
node tests/web/site.mjs build/web
node tests/web/audit.mjs build/web
lap web "$t"

printf '\nAll test steps passed in %ss\n' "$((SECONDS - started))"
