#!/usr/bin/env bash
# The pictures' script still runs with the runner's options as they are, and draws exactly the
# pictures docs/screenshots holds: none missing, none the folder lacks.
set -euo pipefail
root="$1"
game="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
bash "$root/scripts/make_screenshots.sh" "$game" "$out" >/dev/null
drawn="$(cd "$out" && ls -- *.png)"
kept="$(cd "$root/docs/screenshots" && ls -- *.png)"
if [[ "$drawn" != "$kept" ]]; then
    diff <(echo "$kept") <(echo "$drawn") >&2 || true
    echo "the script draws other pictures than docs/screenshots holds (< kept, > drawn)" >&2
    exit 1
fi
