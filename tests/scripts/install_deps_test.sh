#!/usr/bin/env bash
# scripts/install-deps.sh against a fake package manager: a ready machine
# touches nothing; a machine missing packages gets exactly those, with the
# package manager told to wait for its lock.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cat > "$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
name="${@: -1}"
if grep -qx "$name" "$FAKE_MISSING" 2>/dev/null; then echo -n "unknown ok not-installed"; exit 1; fi
echo -n "install ok installed"
FAKE
cat > "$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >> "$FAKE_LOG"
FAKE
cat > "$work/bin/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" FAKE_LOG="$work/apt.log" FAKE_MISSING="$work/missing"
fail() { echo "FAIL: $*"; exit 1; }

# No virtual package names: each listed name must be a real, installable one.
grep -q "libqt6svg6-dev" "$script" && fail "virtual package listed"

: > "$work/missing"
"$script" > /dev/null
[ ! -s "$FAKE_LOG" ] || fail "ready machine ran: $(cat "$FAKE_LOG")"

printf 'fonts-liberation\nlibfluidsynth-dev\n' > "$work/missing"
"$script" > /dev/null
grep -q "update" "$FAKE_LOG" || fail "no update before installing"
install_line="$(grep " install " "$FAKE_LOG")" || fail "nothing installed"
[[ "$install_line" == *"fonts-liberation libfluidsynth-dev" ]] || fail "installed: $install_line"
[[ "$install_line" == *"DPkg::Lock::Timeout="* ]] || fail "does not wait for the lock"
# The sanitizer stage and the fuzz harnesses need clang with its libFuzzer and
# sanitizer runtimes.
# The install test checks the menu entry with desktop-file-validate; the
# Debian package's libraries are found by dpkg-shlibdeps, which cpack runs
# on the files that `file` tells are programs; the package test runs lintian.
for p in timgm6mb-soundfont sound-theme-freedesktop clang libclang-rt-14-dev desktop-file-utils dpkg-dev file lintian; do
  grep -qw -- "$p" "$script" || fail "$p not listed"
done
echo "install-deps: ok"
