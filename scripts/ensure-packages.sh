#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tamlo need, when missing.
set -euo pipefail

# desktop-file-utils and appstream validate the desktop files in the tests; dpkg-dev and file let
# `cpack -G DEB` compute the package's dependencies.
packages=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgtest-dev libbenchmark-dev
          gnome-cards-data espeak-ng sox fonts-dejavu-core xvfb xauth imagemagick qt6-translations-l10n
          desktop-file-utils appstream dpkg-dev file libssl-dev)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
