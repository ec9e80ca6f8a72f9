#!/usr/bin/env bash
# The browser build: ./tools/web/build.sh [serve [PORT]] (run through ./dev web, which installs
# the Debian packages first). Dependencies come from Debian only: Bullet is built from Debian's
# own source package, nlohmann-json and stb are Debian's headers. Everything lands in build/:
#   build/web-deps/   Bullet's source and its wasm build, the staged headers
#   build/web-cmake/  the CMake build of the game (preset "web")
#   build/web/        what a web server serves: index.html, tridrop.js, .wasm, .data
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
DEPS="$ROOT/build/web-deps"
# Debian's emscripten runs its JavaScript tools with the node on the path; they find acorn here.
export NODE_PATH=/usr/share/nodejs

say() { echo "web: $*"; }

# quietly LOG COMMAND...: runs the command with its output in LOG, shown only when it fails.
quietly() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web: failed: $* (whole output in $log)" >&2
    return 1
  fi
}

# Fetches a Debian source package with a private apt configuration that adds deb-src entries for
# the system's own Debian sources, so the machine's apt setup stays as it is. apt checks the
# files against the signed release files, as for any package.
apt_source() {
  local package=$1 version=$2 dest=$3
  local apt="$DEPS/apt"
  rm -rf "$apt"
  mkdir -p "$apt/lists/partial" "$apt/sources.list.d"
  : >"$apt/sources.list"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' "$f" >>"$apt/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    grep -q debian "$f" 2>/dev/null || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "APT::Sandbox::User=root")
  quietly "$apt/update.log" apt-get "${options[@]}" update
  mkdir -p "$dest"
  (cd "$dest" && quietly "$apt/source.log" apt-get "${options[@]}" source --only-source "$package${version:+=$version}")
}

# Bullet's headers stay in its source tree and its static libraries in its build tree, where
# tools/web/WebDependencies.cmake finds them.
build_bullet() {
  # The version the desktop build links (libbullet-dev), else Debian's current one.
  local version
  version=$(dpkg-query -W -f='${source:Version}' libbullet-dev 2>/dev/null || true)
  local stamp="$DEPS/bullet/.built-${version:-latest}"
  [ -f "$stamp" ] && return 0
  say "building Bullet ${version:-of the current release} for the web from Debian's source package"
  rm -rf "$DEPS/src" "$DEPS/bullet"
  apt_source bullet "$version" "$DEPS/src"
  mv "$DEPS/src"/bullet-*/ "$DEPS/bullet"
  # Debian's float build, static, without the parts the game does not use, and without fused
  # multiply-adds as in the game's own build.
  quietly "$DEPS/bullet-configure.log" emcmake cmake -S "$DEPS/bullet" -B "$DEPS/bullet/build-wasm" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="-ffp-contract=off" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF
  quietly "$DEPS/bullet-build.log" cmake --build "$DEPS/bullet/build-wasm" -j 8 \
    --target BulletDynamics BulletCollision LinearMath
  rm -rf "$DEPS/src" "$DEPS/apt"
  touch "$stamp"
}

stage_headers() {
  # Header-only libraries straight from their Debian packages, apart from the host's /usr/include
  # (which the wasm compiler must not see).
  mkdir -p "$DEPS/include"
  ln -sfn /usr/include/nlohmann "$DEPS/include/nlohmann"
  ln -sfn /usr/include/stb "$DEPS/include/stb"
}

build() {
  command -v emcc >/dev/null || {
    echo "web: emcc not found: install Debian's emscripten package (./dev web does)" >&2
    exit 1
  }
  stage_headers
  build_bullet
  quietly "$DEPS/configure.log" cmake --preset web
  cmake --build --preset web
  say "built $ROOT/build/web"
}

cmd="${1:-build}"
[ $# -gt 0 ] && shift
case "$cmd" in
  build) build ;;
  serve)
    build
    exec node tools/web/serve.mjs build/web "${1:-8080}"
    ;;
  *)
    echo "usage: ./dev web [serve [PORT]]" >&2
    exit 2
    ;;
esac
