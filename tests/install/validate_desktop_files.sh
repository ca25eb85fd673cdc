#!/usr/bin/env bash
# Validates the desktop entry and the AppStream data with the desktop's own validators, when
# they are installed (desktop-file-utils, appstream); exits 77 (skipped) when neither is.
#   validate_desktop_files.sh <folder of tamlo.desktop and the metainfo>
set -euo pipefail
folder=$1
checked=0
if command -v desktop-file-validate >/dev/null; then
  output=$(desktop-file-validate "$folder/tamlo.desktop" 2>&1) || { echo "$output"; exit 1; }
  [ -z "$output" ] || { echo "desktop-file-validate: $output"; exit 1; }
  checked=1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$folder"/*.metainfo.xml
  checked=1
fi
[ "$checked" = 1 ] || { echo "no validator installed"; exit 77; }
