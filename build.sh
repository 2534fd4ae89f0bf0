#!/usr/bin/env bash
# Sets up a Debian 12 machine for Tavrin, builds it, and runs it or its tests.
#
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test (the
#                     Debian package's test makes the package too)
#
# Missing Debian packages are installed with apt-get (through sudo when not
# run as root). TAVRIX_WERROR=ON turns warnings into errors; BUILD_DIR picks
# the build folder (default: build).
set -euo pipefail

cd "$(dirname "$0")"
MODE="${1:-}"
BUILD_DIR="${BUILD_DIR:-build}"
WERROR="${TAVRIX_WERROR:-OFF}"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  # The operator's manual: qhelpgenerator compiles it, Qt Help shows it.
  qt6-documentation-tools libqt6help6
  qt6-translations-l10n libgl-dev libqt6opengl6-dev libquazip1-qt6-dev
  # The run history: Qt SQL's drivers, and a PostgreSQL server the tests
  # start in a temporary folder (initdb and pg_ctl).
  libqt6sql6-sqlite libqt6sql6-psql postgresql
  python3 python3-hl7
  # Signing: PAM's library, and its test wrapper with the pam_matrix module.
  libpam0g-dev libpam-wrapper
  libgtest-dev libbenchmark-dev
  poppler-utils fonts-dejavu-core fonts-noto-cjk
  clang libclang-rt-14-dev
  # The Debian package and its test: CPack's dependencies (dpkg-shlibdeps,
  # file), lintian, the desktop's validators and databases, and xdg-mime
  # with the tool it asks outside a desktop session.
  dpkg-dev file lintian desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
  # The accessibility test: the window on an X server of its own (Qt's xcb
  # platform), the AT-SPI bus in a D-Bus session, and pyatspi as the client.
  qt6-qpa-plugins xvfb xauth dbus-daemon at-spi2-core python3-pyatspi
)

usage() {
  echo "usage: $0 run|test" >&2
  exit 2
}

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIX_WERROR="$WERROR"
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

case "$MODE" in
  run)
    install_missing
    build
    exec "$BUILD_DIR/src/app/tavrix"
    ;;
  test)
    install_missing
    build
    ctest --test-dir "$BUILD_DIR" --output-on-failure
    ;;
  *) usage ;;
esac
