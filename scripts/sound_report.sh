#!/usr/bin/env bash
# usage: scripts/sound_report.sh [build dir] [out dir]
# Plays every shipped level and the candle-block stress level to their end with the good bot,
# keeps each mix and its report and prints the bank's and the mixes' figures (docs/audio.md
# "Measuring").
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build/dev}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
levels=(assets/levels/level_*.json tests/data/candle_block_level.json)
for level in "${levels[@]}"; do
    name=$(basename "$level" .json)
    rm -rf "$out/data-$name"
    "$build/src/waxline" --headless --data-dir "$out/data-$name" --level "$level" --autoplay --until-end \
        --seconds 120 --audio-out "$out/$name.wav" --report "$out/$name.json" >/dev/null 2>&1
done
"$build/src/app/tools/wx_sound_meter" bank
echo
(cd "$out" && "$OLDPWD/$build/src/app/tools/wx_sound_meter" *.wav)
