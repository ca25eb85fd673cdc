#!/usr/bin/env bash
# Golden digests of tamlo-sim's outputs: the safety net of every change that must not change
# behaviour.
#   scripts/golden.sh record    writes scripts/golden.sha256 from build/tamlo-sim
#   scripts/golden.sh compare   runs the same commands and names every output that differs
# Covered: `play --json --log` (50 games, seed 1, games_per_second left out) of every Durak menu
# pair at 2 … 6 players (kind 24 at 2), `deal` of every menu pair at seeds 1 … 3, and `render`
# of every menu pair at the default client area and at 1920 × 1080.
# TAMLO_SIM names another simulator; GOLDEN_FILE another digest file.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  record|compare) ;;
  *) echo "usage: $0 record|compare" >&2; exit 2 ;;
esac

sim=${TAMLO_SIM:-build/tamlo-sim}
golden=${GOLDEN_FILE:-scripts/golden.sha256}
[ -x "$sim" ] || { echo "golden: no simulator at $sim (build first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
export XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen TAMLO_HOME="$work/home"

# The menu pairs "variant game", read from the catalogue on record and kept in the digest file,
# so that compare asks exactly what record asked whatever the source looks like by then.
if [ "$mode" = record ]; then
  pairs=$(sed -n '/kGameCatalogue = {{/,/^}};/s/^    {\([0-9]\), \([0-9]*\)},  \/\/.*/\1 \2/p' src/core/catalogue.cpp)
else
  [ -f "$golden" ] || { echo "golden: no $golden (record first)" >&2; exit 2; }
  pairs=$(sed -n 's/^# pair //p' "$golden")
fi
[ -n "$pairs" ] || { echo "golden: no menu pairs found" >&2; exit 2; }

digest() { sha256sum | cut -d' ' -f1; }

# One line "name digest" per output, in a fixed order.
run_all() {
  local variant game players seed size out
  while read -r variant game; do
    for seed in 1 2 3; do
      out=$("$sim" deal --game "$game" --variant "$variant" --seed "$seed" 2>&1; echo "exit $?")
      echo "deal/$game/$variant/seed$seed $(printf '%s' "$out" | digest)"
    done
    for size in default 1920x1080; do
      local args=()
      [ "$size" = default ] || args=(--width 1920 --height 1080)
      if "$sim" render --game "$game" --variant "$variant" --seed 1 "${args[@]}" --out "$work/shot.png" >/dev/null 2>&1; then
        echo "render/$game/$variant/$size $(digest < "$work/shot.png")"
      else
        echo "render/$game/$variant/$size refused"
      fi
      rm -f "$work/shot.png"
    done
    [ "$game" -le 24 ] || continue
    local counts="2 3 4 5 6"
    [ "$game" -ne 24 ] || counts=2
    for players in $counts; do
      rm -f "$work/log"
      out=$("$sim" play --game "$game" --variant "$variant" --players "$players" --games 50 --seed 1 \
              --json --log "$work/log" 2>&1 | sed 's/"games_per_second":[^,}]*//'; echo "exit ${PIPESTATUS[0]}")
      echo "play/$game/$variant/p$players $( { printf '%s\n' "$out"; cat "$work/log" 2>/dev/null; } | digest)"
    done
  done <<< "$pairs"
}

if [ "$mode" = record ]; then
  {
    echo "# tamlo-sim golden digests; scripts/golden.sh compare checks them"
    while read -r variant game; do echo "# pair $variant $game"; done <<< "$pairs"
    run_all
  } > "$work/new"
  mv "$work/new" "$golden"
  echo "golden: recorded $(grep -vc '^#' "$golden") digests in $golden"
  exit 0
fi

run_all > "$work/now"
grep -v '^#' "$golden" > "$work/was"
if diff -q "$work/was" "$work/now" >/dev/null; then
  echo "golden: all $(wc -l < "$work/now") digests identical"
  exit 0
fi
echo "golden: outputs that differ:"
join -a1 -a2 -e missing -o 0,1.2,2.2 <(sort "$work/was") <(sort "$work/now") | awk '$2 != $3 { print "  " $1 }'
exit 1
