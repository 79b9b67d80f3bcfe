#!/usr/bin/env bash
# cpack -G DEB of the build folder: kvt-serovanta_<version>_<arch>.deb holds
# the program, its menu entry and icon and the shipped defaults under /usr,
# and depends on the Qt 6 libraries (found by dpkg-shlibdeps), the fonts,
# the sound font and the sound theme.
# Arguments: the build folder, the cpack program.
set -euo pipefail
build="$1"
cpack="${2:-cpack}"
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
         ./usr/share/kvt-serovanta/zemo/arch1300.cna ./usr/share/kvt-serovanta/help/index.html \
         ./usr/share/kvt-serovanta/kvt/.keep; do
  grep -qxF "$f" "$work/contents" || fail "$f not in the package"
done
tables=$(grep -c '^\./usr/share/kvt-serovanta/ridotti/.*\.cna$' "$work/contents")
[ "$tables" -eq 278 ] || fail "$tables reduced tables in the package, not 278"
grep -v '^\./usr/' "$work/contents" | grep -qvx '\./' && fail "outside /usr: $(grep -v '^\./usr/' "$work/contents")"

depends="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6widgets6 libqt6core6 libfluidsynth3 libcanberra0 \
         fonts-liberation fonts-liberation2 timgm6mb-soundfont sound-theme-freedesktop; do
  grep -qE "(^|, )$p( |,|$)" <<< "$depends" || fail "Depends lacks $p: $depends"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/kvt-serovanta.desktop > "$work/entry"
grep -qx "Exec=/usr/bin/kvt-serovanta" "$work/entry" || fail "entry: $(grep Exec "$work/entry")"
echo "package: ok"
