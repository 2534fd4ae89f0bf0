#!/usr/bin/env bash
# The window under a real accessibility client: its own D-Bus session (where
# the AT-SPI bus starts on demand), its own X server, and test_atspi.py
# walking the running program's accessible tree with pyatspi.
#
#   run_atspi.sh PYTHON PROGRAM EXAMPLES_DIR
#
# PYTHON is the system's python3, the one Debian's python3-pyatspi is for.
#
# build.sh installs what it needs (dbus-daemon, xvfb, xauth, at-spi2-core,
# python3-pyatspi); a missing one fails the test, naming it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python="$1"
shift
for tool in dbus-run-session xvfb-run xauth; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./build.sh installs it)"; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "FAIL: at-spi2-core is missing (./build.sh installs it)"; exit 1; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is missing (./build.sh installs it)"; exit 1; }
# The program's own sanitizer reports would end it mid-walk; leaks are not
# what this test looks for.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
# The X server outside, the session bus inside: the AT-SPI registry that the
# bus starts must know the display to type the keys the test presses.
exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  dbus-run-session -- "$python" "$here/test_atspi.py" "$@"
