#!/bin/bash
# Installs what a fresh Debian 12 machine lacks for building, running and
# testing the editor. Does nothing when everything is there already.
set -euo pipefail

packages=(
    build-essential cmake ccache pkg-config
    clang libclang-rt-14-dev
    juce-modules-source liboscpack-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev
    libxcursor-dev libxext-dev libxdamage-dev libgl-dev libasound2-dev
    fonts-liberation xvfb xauth x11-utils xdotool imagemagick iproute2 util-linux openbox
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
