#!/usr/bin/env bash
# The browser build: ./tools/web/build.sh [serve [PORT]] (through ./dev web, which installs the
# Debian packages first); Debian's sources only, everything into build/ (tools/web/README.md).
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

# The private apt configuration: deb-src entries for the system's own Debian sources, so the
# machine's apt setup stays as it is. apt checks the files against the signed release files, as
# for any package.
APT_OPTIONS=()
apt_setup() {
  [ ${#APT_OPTIONS[@]} -gt 0 ] && return 0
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
  APT_OPTIONS=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "APT::Sandbox::User=root")
  quietly "$apt/update.log" apt-get "${APT_OPTIONS[@]}" update
}

# apt_source PACKAGE VERSION DEST: fetches a Debian source package into DEST, unpacked with
# Debian's patches. The version the desktop build links comes first; when the archive no longer
# holds it (a security update replaced it), the versions it lists, newest first, until one
# fetches whole. Prints the version fetched.
apt_source() {
  local package=$1 wanted=$2 dest=$3 version
  apt_setup
  local versions
  versions=$( (
    [ -n "$wanted" ] && echo "$wanted"
    apt-cache "${APT_OPTIONS[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -rV
  ) | awk '!seen[$0]++')
  for version in $versions; do
    rm -rf "$dest"
    mkdir -p "$dest"
    if (cd "$dest" && apt-get "${APT_OPTIONS[@]}" source --only-source "$package=$version" \
      >"$DEPS/apt/source-$package.log" 2>&1); then
      echo "$version"
      return 0
    fi
  done
  tail -n 20 "$DEPS/apt/source-$package.log" >&2
  echo "web: no version of Debian's $package source package could be fetched" >&2
  return 1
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
  apt_source bullet "$version" "$DEPS/src" >/dev/null
  mv "$DEPS/src"/bullet-*/ "$DEPS/bullet"
  # Debian's float build, static, without the parts the game does not use, and without fused
  # multiply-adds as in the game's own build.
  quietly "$DEPS/bullet-configure.log" emcmake cmake -S "$DEPS/bullet" -B "$DEPS/bullet/build-wasm" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="-ffp-contract=off" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF
  quietly "$DEPS/bullet-build.log" cmake --build "$DEPS/bullet/build-wasm" -j "${TRIDROP_JOBS:-$(nproc)}" \
    --target BulletDynamics BulletCollision LinearMath
  rm -rf "$DEPS/src"
  touch "$stamp"
}

# Mbed TLS's crypto library (what engine/crypto/mbedtls links for the saves), static, for wasm32,
# cut by tools/web/mbedtls-config.h to AES-CBC, SHA-1 and PBKDF2. Debian's current version: the
# desktop links OpenSSL instead. Its headers stay in its source tree, where
# tools/web/WebDependencies.cmake finds them.
build_mbedtls() {
  local config="$ROOT/tools/web/mbedtls-config.h"
  local stamp
  stamp="$DEPS/mbedtls/.built-with-$(sha256sum "$config" | cut -c1-16)"
  [ -f "$stamp" ] && return 0
  say "building Mbed TLS's crypto library for the web from Debian's source package"
  rm -rf "$DEPS/src" "$DEPS/mbedtls"
  local fetched
  fetched=$(apt_source mbedtls "" "$DEPS/src")
  mv "$DEPS/src"/mbedtls-*/ "$DEPS/mbedtls"
  cp "$config" "$DEPS/mbedtls/include/mbedtls/config.h"
  quietly "$DEPS/mbedtls-configure.log" emcmake cmake -S "$DEPS/mbedtls" -B "$DEPS/mbedtls/build-wasm" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF \
    -DUSE_STATIC_MBEDTLS_LIBRARY=ON -DUSE_SHARED_MBEDTLS_LIBRARY=OFF
  quietly "$DEPS/mbedtls-build.log" cmake --build "$DEPS/mbedtls/build-wasm" -j "${TRIDROP_JOBS:-$(nproc)}" \
    --target mbedcrypto
  rm -rf "$DEPS/src"
  echo "$fetched" >"$stamp"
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
  build_mbedtls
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
