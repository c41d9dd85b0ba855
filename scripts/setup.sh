#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and play.
# Only missing packages are installed; apt-get runs through sudo when not root.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # Packaging and its checks: the package (with its library dependencies
  # read from the binary), the validators of the desktop entry, metainfo
  # and manual page, and the X library the window test reads the window with.
  dpkg-dev file binutils xz-utils desktop-file-utils appstream man-db libx11-dev
  # The fuzz harnesses: clang with its fuzzer and sanitizer runtimes.
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
