# Shared by the window benches: WAXLINE [WAXLINE_B] [rounds] into `games` and `rounds` (the caller
# sets the default rounds first), and a scratch folder `work` removed on exit. Sourced, not run.
for a in "$@"; do
    if [[ "$a" =~ ^[0-9]+$ ]]; then rounds="$a"; else games+=("$a"); fi
done
if [[ ${#games[@]} -eq 0 ]]; then
    echo "usage: $0 WAXLINE [WAXLINE_B] [rounds]" >&2
    exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
