#!/usr/bin/env bash
# Builds the snapshot loader's libFuzzer target with clang (in build-fuzz/, with ASan and
# UBSan) and runs it for SECONDS (default 60) on a corpus that starts from real games.
#   scripts/fuzz-snapshot.sh [SECONDS]
# Without clang, the same target runs as a seeded mutation test:
#   TAMLO_FUZZ_SECONDS=600 build/tests/tools/tamlo_tools_tests --gtest_filter='SnapshotFuzz.*'
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMLO_FUZZ=ON \
  -DTAMLO_BUILD_TESTS=OFF -DTAMLO_BUILD_BENCH=OFF
cmake --build build-fuzz -j2 --target tamlo_snapshot_fuzz
corpus=build-fuzz/snapshot-corpus
seeded=
if [ ! -d "$corpus" ]; then
  mkdir -p "$corpus"
  seeded=$corpus
fi
export ASAN_OPTIONS=detect_leaks=0
TAMLO_FUZZ_SEEDS=$seeded build-fuzz/tools/tamlo_snapshot_fuzz -max_total_time="$seconds" -max_len=7300 \
  -timeout=10 "$corpus"
