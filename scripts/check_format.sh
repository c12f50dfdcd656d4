#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of it (.clang-format at
# the root). Lists the files; `scripts/check_format.sh --fix` rewrites them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$WX_ROOT"

format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || wx_die "clang-format is not installed (scripts/setup.sh installs it)"

mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'fuzz/*.cpp')
if [ "${1:-}" = --fix ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
# One clang-format per file, side by side: it names each file that would change.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -P "$WX_JOBS" -n 1 sh -c \
    '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$format")
if ((${#bad[@]})); then
    printf 'not formatted (run scripts/check_format.sh --fix):\n' >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "format: ${#files[@]} files as clang-format makes them"
