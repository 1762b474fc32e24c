#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need (as root on a
# fresh Debian 12 machine), then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          googletest libbenchmark-dev fonts-wqy-microhei fonts-wqy-zenhei
          qt6-translations-l10n qt6-webengine-dev libqt6webenginecore6-bin zlib1g-dev time
          valgrind qt6-base-private-dev xvfb xclip dbus at-spi2-core python3-pyatspi)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
CONFIG=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# CI builds once and throws the build away: without debug information the
# same code builds in about two thirds of the processor time.
if [ "${CI:-}" = "true" ]; then
    CONFIG+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
fi
cmake -S . -B "$BUILD_DIR" "${CONFIG[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
