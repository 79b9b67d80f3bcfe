#!/usr/bin/env bash
# The built program installed into a temporary prefix (cmake --install of the
# build folder) and started from there, from another folder, with
# KVT_DEFAULTS unset, a new program folder and, where it can be done, the
# sources and the build hidden from it: it fills the folder from the prefix.
# With the prefix's defaults gone it says where it looked and fills nothing,
# though the sources it was built from are still there; with a copy of them
# lacking part of their list it names what is missing. The menu entry
# validates and names the installed program and icon.
# Arguments: the build folder, the source folder, the cmake program.
set -euo pipefail
build="$1"
src="$2"
cmake="${3:-cmake}"
inside() { case "$(realpath "$1")/" in "$(realpath "$2")"/*) return 0 ;; esac; return 1; }
work="$(mktemp -d)"
# A program installed inside its build counts as run from the build.
if inside "$work" "$build" || inside "$work" "$src"; then rmdir "$work"; work="$(mktemp -d -p /tmp)"; fi
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$work/prefisso"
"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
program="$prefix/bin/kvt-serovanta"
shipped="$prefix/share/kvt-serovanta"
[ -x "$program" ] || fail "no $program"
for f in zemo/arch1300.cna zemo/arch2030.cna zemo/nomir.rid help/index.html midi/marcia.mid; do
  [ -f "$shipped/$f" ] || fail "$f not installed"
done
folders=(andor giocate immagini kvt picchetto piramide ridotti)
for d in "${folders[@]}"; do
  [ -d "$shipped/$d" ] || fail "the folder $d not installed"
done
empty="$(find "$shipped" -type f -empty)"
[ -z "$empty" ] || fail "empty files installed: $empty"
tables=$(find "$shipped/ridotti" -name '*.cna' | wc -l)
[ "$tables" -eq 278 ] || fail "$tables reduced tables installed, not 278"

# The menu entry and its icon.
entry="$prefix/share/applications/kvt-serovanta.desktop"
[ -f "$entry" ] || fail "no menu entry"
desktop-file-validate "$entry" || fail "the menu entry does not validate"
# (No reader of a pipe that stops early, such as head or grep -q: under
# pipefail its writer's broken pipe would fail the check, or the script, at
# random on a busy machine.)
key() { awk -v k="$1=" 'index($0, k) == 1 { print substr($0, length(k) + 1); exit }' "$entry"; }
[ "$(key Exec)" = "$program" ] || fail "Exec is $(key Exec)"
for k in Name GenericName Comment Categories Icon StartupWMClass; do
  [ -n "$(key "$k")" ] || fail "no $k in the menu entry"
done
icon="$(key Icon)"
for size in 16 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
  [ -f "$png" ] || fail "no icon $png"
  kind="$(file -b "$png")"
  [[ "$kind" == "PNG image data, $size x $size,"* ]] || fail "$png: $kind"
done
grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" || fail "no scalable icon"
# The dock groups the windows by their class, the application's name.
grep -qF "setApplicationName(\"$(key StartupWMClass)\")" "$src/src/app/main.cpp" ||
  fail "StartupWMClass $(key StartupWMClass) is not the windows' class"

# A file shipped only in the prefix tells that the folder was filled from it.
printf 'prefisso\r\n' > "$shipped/kvt/dal-prefisso.txt"
mkdir "$work/altrove"
run() { (cd "$work/altrove" && timeout 120 env -u KVT_DEFAULTS QT_QPA_PLATFORM=offscreen "$@"); }

# The first start sees neither the sources nor the build, where a mount
# namespace of its own can be had: an empty folder is mounted over each.
hidden=()
if unshare -rm true 2> /dev/null; then
  hidden=(unshare -rm sh -c 'mount -t tmpfs tmpfs "$2" && mount -t tmpfs tmpfs "$1" && shift 2 && exec "$@"'
          sh "$src" "$build")
else
  echo "note: no mount namespace here, the sources stay visible to the installed program"
fi
home="$work/casa"
run "${hidden[@]}" env KVT_HOME="$home" KVT_EXIT_AFTER_START=1 "$program" > "$work/out.log" 2>&1 ||
  { cat "$work/out.log"; fail "the installed program does not start"; }
for f in zemo/arch1300.cna zemo/arch2030.cna help/index.html; do
  cmp -s "$shipped/$f" "$home/$f" || fail "$f is not the prefix's"
done
[ -f "$home/kvt/dal-prefisso.txt" ] || fail "the program folder was not filled from the prefix"
for d in "${folders[@]}"; do
  [ -d "$home/$d" ] || fail "the first start made no folder $d"
done
tables=$(find "$home/ridotti" -name '*.cna' | wc -l)
[ "$tables" -eq 278 ] || fail "$tables reduced tables in the program folder, not 278"
[ "$(find "$home/help" -type f | wc -l)" -gt 10 ] || fail "the help is not in the program folder"

# The defaults moved out of the prefix: the program says which folder it
# looked in, and neither starts on an empty archive nor reads the sources'.
mv "$shipped" "$work/spostati"
status=0
run KVT_HOME="$work/casa3" "$program" --prepara-cartella 2> "$work/err.log" || status=$?
[ "$status" -eq 1 ] || fail "defaults missing: exit $status"
grep -qF "$shipped" "$work/err.log" || fail "the folder looked in is not named: $(cat "$work/err.log")"
grep -qF "$src" "$work/err.log" && fail "the installed program looked in its sources: $(cat "$work/err.log")"
[ ! -e "$work/casa3" ] || fail "a program folder was made without the defaults"

# KVT_DEFAULTS names them over all; --prepara-cartella fills the folder
# without a window.
run KVT_DEFAULTS="$work/spostati" KVT_HOME="$work/casa4" "$program" --prepara-cartella || fail "KVT_DEFAULTS: exit $?"
cmp -s "$work/spostati/zemo/arch1300.cna" "$work/casa4/zemo/arch1300.cna" || fail "not filled from KVT_DEFAULTS"
[ -f "$work/casa4/kvt/dal-prefisso.txt" ] || fail "not filled from KVT_DEFAULTS"

# A copy of the installed defaults lacking a table and the help folder: the
# rest fills the folder, both are named and the status is 1.
[ -f "$work/spostati/.elenco" ] || fail "the installation wrote no list of its defaults"
cp -a "$work/spostati" "$work/parziali"
rm -r "$work/parziali/help"
copied=("$work/parziali/ridotti/"*.cna)
table="${copied[0]##*/}"
rm "$work/parziali/ridotti/$table"
status=0
run KVT_DEFAULTS="$work/parziali" KVT_HOME="$work/casa5" "$program" --prepara-cartella 2> "$work/err.log" || status=$?
[ "$status" -eq 1 ] || fail "defaults lacking a table and the help: exit $status"
for named in "help (la cartella intera)" "ridotti\\$table" "$work/parziali"; do
  grep -qF -- "$named" "$work/err.log" || fail "$named is not told: $(cat "$work/err.log")"
done
cmp -s "$work/parziali/zemo/arch1300.cna" "$work/casa5/zemo/arch1300.cna" || fail "the rest was not installed"
echo "install: ok"
