#!/usr/bin/env bash
# Draws docs/screenshots again, one picture per screen, station, hazard, look and twist, with the
# headless runner, each on a fresh data folder in English. docs/ui.md says what each one shows.
# Usage: scripts/make_screenshots.sh [path/to/waxline] [output folder, default docs/screenshots]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
game="${1:-$WX_ROOT/build/dev/src/waxline}"
out="${2:-$WX_ROOT/docs/screenshots}"
shots="$WX_ROOT/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$WX_ROOT"
mkdir -p "$out"

# shot NAME [SAVE_RECORD] -- OPTIONS...: a fresh data folder (holding SAVE_RECORD as the save when
# given), then one screenshot.
shot() {
    local name="$1" save="" data="$work/$1"
    shift
    if [[ "$1" != "--" ]]; then save="$1"; shift; fi
    shift
    mkdir -p "$data/Saves"
    [[ -n "$save" ]] && printf '%s' "$save" > "$data/Saves/app_data.dat"
    "$game" --headless --data-dir "$data" --lang en "$@" --screenshot "$out/$name.png" >/dev/null 2>"$data.log" \
        || { cat "$data.log" >&2; wx_die "$name.png was not drawn"; }
    echo "$name.png"
}

shot start-screen -- --seconds 1
shot daily-reward -- --date 2026-03-04 --seconds 1
shot settings-menu -- --input "$shots/inputs/settings-menu.json" --seconds 1.5
shot shop -- --input "$shots/inputs/shop.json" --seconds 1.5
shot level-end-rise -- --level assets/levels/level_01.json --autoplay --seconds 18.3
shot win-screen -- --level assets/levels/level_01.json --autoplay --seconds 22.5
shot win-coins -- --level assets/levels/level_01.json --autoplay --seconds 22.9
shot bonus-coin-rush '{"levelNumber":6,"lastPlayedUniqueLevel":6}' -- \
    --autoplay --seconds 9 --screenshot-size 270x480
shot bonus-giant-chain \
    '{"levelNumber":11,"lastPlayedUniqueLevel":11,"lastBonusRound":5,"introducedKinds":["waxDropper","glitterStation"]}' \
    -- --autoplay --seconds 8 --screenshot-size 270x480
shot skill-callout -- --level "$shots/levels/skill-callout.json" --bot idle --seconds 1.1
shot fail-screen -- --level "$shots/levels/fail-screen.json" --input "$shots/inputs/tap-to-start.json" --seconds 5
for machine in station-wax-dropper station-glitter station-shape-door station-packaging hazard-melting \
    hazard-burning hazard-crusher hazard-saw hazard-knife hazard-upright-turn track-coins; do
    shot "$machine" -- --level "$shots/levels/$machine.json" --bot idle --seconds 1.3
done
for look in 01:candy 05:meadow 09:workshop 13:night 17:frost 25:desert 29:reef; do
    shot "theme-${look#*:}" -- --level "assets/levels/level_${look%%:*}.json" --autoplay --seconds 6 \
        --screenshot-size 270x480
done
shot twist-sweepers -- --level assets/levels/level_25.json --autoplay --seconds 1.2 --screenshot-size 270x480
shot twist-gauntlet -- --level assets/levels/level_55.json --autoplay --seconds 3.5 --screenshot-size 270x480
