#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build's Debian packages is missing.
# Only real package names are listed: a virtual name is never reported as
# installed and would send every start through the package manager.
# On a ready machine the package manager is not touched at all.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev
          libxlsxwriter-dev libgtest-dev libgmock-dev libbenchmark-dev poppler-utils ccache
          python3 fonts-liberation fonts-liberation2 libfluidsynth-dev timgm6mb-soundfont
          sound-theme-freedesktop libcanberra-dev qt6-translations-l10n clang libclang-rt-14-dev
          desktop-file-utils dpkg-dev file llvm-14 lintian)
missing=()
for p in "${PACKAGES[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)"
  [[ "$status" == *"install ok installed"* ]] || missing+=("$p")
done
((${#missing[@]})) || exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# Wait for another package manager run to finish instead of failing on its lock.
APT=($SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
echo "Installing: ${missing[*]}"
"${APT[@]}" update -qq
"${APT[@]}" install -y -qq "${missing[@]}"
