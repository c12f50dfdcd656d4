# Shared by the scripts in this folder: paths, core count, compiler cache and step banners.
# Sourced, not run.

WX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WX_JOBS="$(nproc 2>/dev/null || echo 2)"

# The optimiser of Debian's Emscripten needs Node to find Debian's acorn module.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Never let an npm package fetch a browser: the tests use Debian's Chromium.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
export PUPPETEER_SKIP_DOWNLOAD=1
# Paths relative to the checkout let a fresh clone in another folder reuse the compiler cache.
export CCACHE_BASEDIR="$WX_ROOT"
export CCACHE_NOHASHDIR=1

wx_step() { printf '\n==> %s\n' "$*"; }
wx_die() { printf 'error: %s\n' "$*" >&2; exit 1; }
