#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
#   ./test.sh          the normal build in build/
#   ./test.sh --asan   AddressSanitizer and UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
cd "$(dirname "$0")"

build_dir=build
cmake_args=(-DTAMLO_WERROR=ON)
for arg in "$@"; do
  case "$arg" in
    --asan|--sanitize) build_dir=build-asan; cmake_args+=(-DTAMLO_SANITIZE=ON -DTAMLO_BUILD_BENCH=OFF) ;;
    *) echo "usage: $0 [--asan]" >&2; exit 2 ;;
  esac
done

scripts/ensure-packages.sh

cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}"
cmake --build "$build_dir" -j2

export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
export XDG_RUNTIME_DIR="$runtime_dir"
export TAMLO_HOME="$runtime_dir/home"
trap 'rm -rf "$runtime_dir"' EXIT
if [ "$build_dir" = build-asan ]; then
  export ASAN_OPTIONS=detect_leaks=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
ctest --test-dir "$build_dir" --output-on-failure -j2
