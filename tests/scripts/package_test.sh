#!/usr/bin/env bash
# cpack -G DEB of the build folder: kvt-serovanta_<version>_<arch>.deb holds
# the program, its menu entry and icon, its manual page, copyright and
# changelog and the shipped defaults with their list under /usr, and depends
# on the Qt 6 libraries (found by dpkg-shlibdeps), the fonts, the sound font
# and the sound theme. lintian finds no error in it and no warning but the
# accepted ones below; no file of it names the folders it was built from.
# Arguments: the build folder, the cpack program, the source folder.
set -euo pipefail
build="$1"
cpack="${2:-cpack}"
src="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
arch="$(dpkg --print-architecture)"
debs=("$work"/kvt-serovanta_*_"$arch".deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "no kvt-serovanta_<version>_$arch.deb: $(ls "$work")"
deb="${debs[0]}"
[[ "$(basename "$deb")" =~ ^kvt-serovanta_[0-9]+\.[0-9]+\.[0-9]+_${arch}\.deb$ ]] || fail "named $(basename "$deb")"

dpkg-deb -c "$deb" > /dev/null || fail "dpkg-deb cannot read the package"
dpkg-deb --fsys-tarfile "$deb" | tar -t > "$work/contents"
for f in ./usr/bin/kvt-serovanta ./usr/share/applications/kvt-serovanta.desktop \
         ./usr/share/icons/hicolor/scalable/apps/kvt-serovanta.svg \
         ./usr/share/icons/hicolor/48x48/apps/kvt-serovanta.png \
         ./usr/share/kvt-serovanta/zemo/arch1300.cna ./usr/share/kvt-serovanta/help/index.html; do
  grep -qxF "$f" "$work/contents" || fail "$f not in the package"
done
# The folders of the defaults, those shipped empty among them.
for d in andor giocate immagini kvt picchetto piramide ridotti; do
  grep -qxF "./usr/share/kvt-serovanta/$d/" "$work/contents" || fail "the folder $d is not in the package"
done
tables=$(grep -c '^\./usr/share/kvt-serovanta/ridotti/.*\.cna$' "$work/contents")
[ "$tables" -eq 278 ] || fail "$tables reduced tables in the package, not 278"
# (No reader of a pipe that stops early, such as head or grep -q: under
# pipefail its writer's broken pipe would pass or fail a check at random.)
outside="$(grep -v '^\./usr/' "$work/contents" | grep -vx '\./' || true)"
[ -z "$outside" ] || fail "outside /usr: $outside"

depends="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6widgets6 libqt6core6 libfluidsynth3 libcanberra0 \
         fonts-liberation fonts-liberation2 timgm6mb-soundfont sound-theme-freedesktop; do
  grep -qE "(^|, )$p( |,|$)" <<< "$depends" || fail "Depends lacks $p: $depends"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/kvt-serovanta.desktop > "$work/entry"
grep -qx "Exec=/usr/bin/kvt-serovanta" "$work/entry" || fail "entry: $(grep Exec "$work/entry")"

# The documents a distribution asks of a package.
for f in ./usr/share/doc/kvt-serovanta/copyright ./usr/share/doc/kvt-serovanta/changelog.gz \
         ./usr/share/man/man1/kvt-serovanta.1.gz ./usr/share/kvt-serovanta/.elenco; do
  grep -qxF "$f" "$work/contents" || fail "$f not in the package"
done
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
# No empty file, and no empty folder: a folder with no file of its own is
# held by its (hidden) ".keep".
empty="$(cd "$work/tree" && find . -type f -empty)"
[ -z "$empty" ] || fail "empty files in the package: $empty"
emptyFolders="$(cd "$work/tree" && find . -type d -empty)"
[ -z "$emptyFolders" ] || fail "empty folders in the package: $emptyFolders"
version="$(dpkg-deb -f "$deb" Version)"
logged="$(gzip -dc "$work/tree/usr/share/doc/kvt-serovanta/changelog.gz" | sed -n 1p)"
[[ "$logged" == "kvt-serovanta ($version) "* ]] || fail "the changelog's last entry is not $version: $logged"
maintainer="$(dpkg-deb -f "$deb" Maintainer)"
gzip -dc "$work/tree/usr/share/doc/kvt-serovanta/changelog.gz" | grep -F -- " -- $maintainer  " > /dev/null ||
  fail "the changelog is not signed by the maintainer $maintainer"
# The list names every folder and file of the shipped defaults, and nothing else.
(cd "$work/tree/usr/share/kvt-serovanta" && find . -mindepth 1 ! -name '.*' \( -type d -printf '%P/\n' -o -printf '%P\n' \) |
  LC_ALL=C sort) > "$work/shipped"
LC_ALL=C sort "$work/tree/usr/share/kvt-serovanta/.elenco" | cmp -s - "$work/shipped" ||
  fail "the list of the shipped defaults is not what they hold: $(LC_ALL=C sort "$work/tree/usr/share/kvt-serovanta/.elenco" | diff - "$work/shipped" | head)"

# No folder of the machine that built it: neither the build nor the sources
# are named by the program or by any other file of the package.
folders=("$build" "$(realpath "$build")")
[ -n "$src" ] && folders+=("$src" "$(realpath "$src")")
strings -a "$work/tree/usr/bin/kvt-serovanta" > "$work/strings"
for folder in "${folders[@]}"; do
  ! grep -qF -- "$folder" "$work/strings" || fail "the program names $folder: $(grep -F -- "$folder" "$work/strings" | head -3)"
  named="$(grep -rlF -- "$folder" "$work/tree" || true)"
  [ -z "$named" ] || fail "files of the package name $folder: $named"
done

# lintian: no error; a warning only when accepted below, one a line as
# "<tag> <why it stays>" (none today: a new warning fails the test until it
# is mended or given its reason here).
accepted=(
)
lintian --no-tag-display-limit "$deb" > "$work/lintian" 2> "$work/lintian.err" ||
  { [ -s "$work/lintian" ] || { cat "$work/lintian.err"; fail "lintian did not run"; }; }
errors="$(grep '^E: ' "$work/lintian" || true)"
[ -z "$errors" ] || fail "lintian errors:
$errors"
while read -r line; do
  tag="$(awk '{print $3}' <<< "$line")"
  known=no
  for a in "${accepted[@]}"; do [ "${a%% *}" = "$tag" ] && known=yes; done
  [ "$known" = yes ] || fail "lintian warning not accepted: $line"
done < <(grep '^W: ' "$work/lintian" || true)
echo "package: ok"
