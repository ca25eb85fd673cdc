#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under a prefix other than /usr and checks the tree
# as an installed Tamlo sees it: the files it opens are there, the installed programs find them
# from there, the build tree is named nowhere, and the running program writes only to its data
# folder.
#   install_check.sh <build folder> <version header> <programs' folder under the prefix>
set -euo pipefail
build=$(cd "$1" && pwd)
version=$(sed -n 's/^#define TAMLO_VERSION_TEXT "\(.*\)"$/\1/p' "$2")
bin=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=/opt/tamlo-check
DESTDIR="$stage/root" cmake --install "$build" --prefix "$prefix" --strip >/dev/null
root=$stage/root$prefix

# What the program and the desktop open.
expected=("$bin/tamlo" "$bin/tamlo-sim"
  share/tamlo/Language/russian.lng share/tamlo/Language/english.lng share/tamlo/Language/german.lng
  share/tamlo/Help/tamlo.css share/applications/tamlo.desktop share/metainfo/org.tamlo.tamlo.metainfo.xml
  share/icons/hicolor/scalable/apps/tamlo.svg share/man/man6/tamlo.6.gz share/man/man6/tamlo-sim.6.gz
  share/doc/tamlo/copyright share/doc/tamlo/changelog.gz)
for language in ru en de; do expected+=("share/tamlo/Help/$language/index.html" "share/tamlo/Help/$language/durak.html"); done
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/tamlo.png"); done
for file in "${expected[@]}"; do [ -s "$root/$file" ] || fail "$file is not installed"; done
diff <(cd "$build/Voices" && ls) <(cd "$root/share/tamlo/Voices" && ls) >/dev/null ||
  fail "the installed Voices/ differs from the build's"
[ "$(ls "$root/share/tamlo")" = "$(printf 'Help\nLanguage\nVoices')" ] || fail "share/tamlo holds more than its three folders"
# The desktop entry, its icon and the AppStream data as a software centre reads them from a tree.
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net --pedantic "$root" >"$stage/validate" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$stage/validate")"
fi
if grep -rlF "$build" "$stage/root" >/dev/null; then fail "an installed file names the build tree: $(grep -rlF "$build" "$stage/root")"; fi

# The installed programs answer from there.
[ "$("$root/$bin/tamlo" --version)" = "tamlo $version" ] || fail "tamlo --version: $("$root/$bin/tamlo" --version)"
[ "$("$root/$bin/tamlo-sim" --version)" = "tamlo-sim $version" ] || fail "tamlo-sim --version"
help=$("$root/$bin/tamlo" --help)
grep -qF "Program files: $root/share/tamlo" <<<"$help" || fail "tamlo --help does not find the installed files: $help"
status=0; "$root/$bin/tamlo" --no-such-option 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "an unknown option ends with $status, not 2"
cd "$stage"
[ "$("$root/$bin/tamlo-sim" deal --game 0 --players 3 --seed 1234)" = "$("$build/tamlo-sim" deal --game 0 --players 3 --seed 1234)" ] ||
  fail "the installed tamlo-sim deals otherwise than the build's"
printf 'not a saved game' >"$stage/bad.sav"
message=$("$root/$bin/tamlo-sim" load "$stage/bad.sav" 2>&1 || true)
case "$message" in "message "*|"") fail "the installed tamlo-sim found no language files: $message" ;; esac

# The installed window starts, finds everything and writes only to its data folder; a data folder
# among the program's own files is refused, said so, and the program runs all the same.
export QT_QPA_PLATFORM=offscreen
touch "$stage/marker"
run_window() {  # <data folder>: runs the window for two seconds, then ends it as a logout does
  local status=0
  TAMLO_HOME="$1" timeout -k 2 -s TERM 2 "$root/$bin/tamlo" 2>"$stage/stderr" || status=$?
  case "$status" in 0|124|137) ;; *) fail "tamlo ended with $status: $(cat "$stage/stderr")" ;; esac
}
run_window "$stage/home"
! grep -q '^tamlo:' "$stage/stderr" || fail "tamlo complained: $(cat "$stage/stderr")"
[ -s "$stage/home/properties.dat" ] || fail "tamlo wrote no settings file to its data folder"
run_window "$root/share/tamlo"
grep -q 'lies among the program' "$stage/stderr" || fail "no message for a data folder among the program's files"
changed=$(find "$stage/root" -newer "$stage/marker")
[ -z "$changed" ] || fail "the running program wrote into the install: $changed"
echo "installed tree under $prefix checked"
