#!/usr/bin/env bash
# Installs everything building, playing and testing Waxline needs on Debian 12: the Debian packages
# that are missing and the browser-test packages from npm. Safe to run again: when everything is
# there it finishes in a moment and touches no network.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

packages=(
    build-essential g++ cmake ninja-build ccache git python3
    libgtest-dev libbenchmark-dev libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev
    libglfw3-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev
    xvfb xauth fonts-noto-cjk imagemagick
    emscripten chromium
    clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
# Any Node from 18 on will do. A Node from elsewhere bundles npm; Debian's needs its npm package.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

if ((${#missing[@]})); then
    wx_step "Installing Debian packages: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        sudo=()
    elif command -v sudo >/dev/null; then
        sudo=(sudo)
    else
        wx_die "not root and no sudo: install these packages by hand: ${missing[*]}"
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q "${missing[@]}"
else
    echo "setup: Debian packages present"
fi

# Browser tests drive Debian's Chromium through playwright-core. npm ci runs only when the lock file
# changed since the last install, so a second run stays offline.
web="$WX_ROOT/tests/web"
if [ ! -f "$web/node_modules/.package-lock.json" ] || [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
    wx_step "Installing browser-test packages (npm ci in tests/web)"
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
else
    echo "setup: browser-test packages present"
fi
command -v chromium >/dev/null || wx_die "chromium is not on PATH"
