#!/usr/bin/env bash
# Installs what is missing, builds Tamlo and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh
cmake -S . -B build -G Ninja
cmake --build build -j2
exec ./build/tamlo "$@"
