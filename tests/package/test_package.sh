#!/usr/bin/env bash
# The Debian package as a user's machine takes it: made with CPack, checked
# by lintian, unpacked into a throw-away root with dpkg -x, and then the
# installed files are put to work there:
#   - the desktop entry and the AppStream metadata pass their validators;
#   - with the unpacked share/ first in XDG_DATA_DIRS and the databases made
#     as dpkg's triggers make them, xdg-mime names our type for a test file
#     (by its name and by its content) and tavrix.desktop as its program;
#   - the installed program, started offscreen with a sample test as the
#     menu entry starts it, opens it: it says "Opened <path>" on its
#     diagnostic trace (QT_LOGGING_RULES="tavrix.debug=true");
#   - the installed command writes a PDF, which proves it finds the report
#     module in its installed place.
#
#   test_package.sh BUILD_DIR DEB_FILE_NAME VERSION APPSTREAM_ID
#
# Exit status 77 (a skip for CTest) when dpkg-deb is missing: no Debian
# package can be made or unpacked there.
set -euo pipefail

BUILD=$(cd "$1" && pwd)
DEB="$BUILD/$2"
VERSION=$3
APPSTREAM_ID=$4

if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "SKIP: dpkg-deb is missing (Debian's dpkg), so no Debian package can be made or unpacked here"
  exit 77
fi
missing=()
for tool in dpkg-shlibdeps:dpkg-dev lintian:lintian desktop-file-validate:desktop-file-utils \
  update-desktop-database:desktop-file-utils appstreamcli:appstream update-mime-database:shared-mime-info \
  xdg-mime:xdg-utils mimetype:libfile-mimeinfo-perl file:file; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool#*:} (for ${tool%%:*})")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAIL: missing Debian packages, which ./build.sh installs: ${missing[*]}"
  exit 1
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavrix-package.XXXXXX")
PROGRAM_PID=
cleanup() {
  if [ -n "$PROGRAM_PID" ]; then kill "$PROGRAM_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

passed=0
failed=0
check() {  # check NAME COMMAND...: runs the command, counts and reports it
  local name=$1
  shift
  if "$@" >"$WORK/check.log" 2>&1; then
    passed=$((passed + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
    sed 's/^/     | /' "$WORK/check.log"
  fi
}
equals() {  # equals EXPECTED COMMAND...: the command's output is EXPECTED
  local expected=$1 actual
  shift
  actual=$("$@") || return 1
  [ "$actual" = "$expected" ] && return 0
  echo "expected: $expected"
  echo "got:      $actual"
  return 1
}

echo "== Making the package"
rm -f "$DEB"
if ! cmake --build "$BUILD" --parallel 2 --target package >"$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log"
  echo "FAIL: the package could not be made"
  exit 1
fi
[ -f "$DEB" ] || { echo "FAIL: CPack made no $DEB"; exit 1; }

echo "== The package's control data"
field() { dpkg-deb --field "$DEB" "$1"; }
check "Package is tavrix" equals tavrix field Package
check "Version is $VERSION" equals "$VERSION" field Version
check "Maintainer is Corvane" grep -q '^Corvane <' <(field Maintainer)
# Computed by dpkg-shlibdeps from the linked libraries, never written by hand.
depends() { field Depends | tr ',' '\n' | sed -e 's/^ *//' -e 's/[ (].*//'; }
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6printsupport6 \
  libqt6network6; do
  check "Depends on $lib" grep -qxF "$lib" <(depends)
done

echo "== lintian"
lintian_report() { lintian --fail-on error --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1; }
check "lintian reports no error" lintian_report
# Its warnings and notes, for the reader of the test log.
sed 's/^/     | /' "$WORK/lintian.log"

echo "== Unpacked files"
ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT"
SHARE="$ROOT/usr/share"
for exe in usr/bin/tavrix usr/bin/tavrix-cli; do
  check "$exe is a program" test -x "$ROOT/$exe"
done
for path in usr/lib/tavrix/tavrix_report_pdf.so usr/lib/tavrix/tavrix_xlsx_module.so \
  usr/lib/tavrix/tavrix_mllp_module.so usr/lib/tavrix/tavrix_history_module.so usr/share/applications/tavrix.desktop \
  usr/share/mime/packages/tavrix.xml "usr/share/metainfo/$APPSTREAM_ID.metainfo.xml" \
  usr/share/icons/hicolor/scalable/apps/tavrix.svg usr/share/man/man1/tavrix.1.gz \
  usr/share/man/man1/tavrix-cli.1.gz usr/share/doc/tavrix/copyright usr/share/doc/tavrix/changelog.gz \
  usr/share/doc/tavrix/examples/two-tube-test.zvd usr/share/tavrix/help/tavrix_en.qch \
  usr/share/tavrix/help/tavrix_ko.qch usr/share/tavrix/help/tavrix_de.qch etc/pam.d/tavrix; do
  check "$path is there" test -f "$ROOT/$path"
done
# The window's help reads the manuals from share/tavrix/help beside its bin.
for manual in "$SHARE"/tavrix/help/tavrix_*.qch; do
  check "$(basename "$manual") is a compiled manual" grep -q "SQLite 3" <(file "$manual")
done
for size in 16 22 24 32 48 64 128 256; do
  check "the ${size}px icon is $size x $size" \
    grep -q "PNG image data, $size x $size," <(file "$SHARE/icons/hicolor/${size}x${size}/apps/tavrix.png")
done

echo "== Validators"
check "desktop-file-validate accepts tavrix.desktop" desktop-file-validate "$SHARE/applications/tavrix.desktop"
check "appstreamcli accepts the metainfo" appstreamcli validate --no-net "$SHARE/metainfo/$APPSTREAM_ID.metainfo.xml"

echo "== File types and the program that opens them"
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR/.config" "$HOME_DIR/.local/share" "$HOME_DIR/.cache" "$HOME_DIR/tmp" "$WORK/xdg-config"
mkdir -m 700 "$HOME_DIR/run"
# A clean environment: no desktop session (xdg-mime asks the shared MIME
# database then), nothing of the caller's home or configuration.
desktop_env=(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config"
  XDG_CONFIG_DIRS="$WORK/xdg-config" XDG_DATA_HOME="$HOME_DIR/.local/share" XDG_CACHE_HOME="$HOME_DIR/.cache"
  XDG_DATA_DIRS="$SHARE:/usr/share" XDG_RUNTIME_DIR="$HOME_DIR/run" TMPDIR="$HOME_DIR/tmp")
# What dpkg's triggers do on installation, here on the unpacked root.
"${desktop_env[@]}" update-mime-database "$SHARE/mime"
"${desktop_env[@]}" update-desktop-database "$SHARE/applications"
EXAMPLES="$SHARE/doc/tavrix/examples"
cp "$EXAMPLES/two-tube-test.zvd" "$WORK/test-without-extension"
# file : type
for entry in "$EXAMPLES/two-tube-test.zvd:application/x-tavrix-test" \
  "$EXAMPLES/three-tube-layout.zvf:application/x-tavrix-layout" \
  "$WORK/test-without-extension:application/x-tavrix-test" \
  "$EXAMPLES/plate-two-tube.txt:text/plain"; do
  path=${entry%:*}
  check "xdg-mime: ${path##*/} is ${entry##*:}" equals "${entry##*:}" \
    "${desktop_env[@]}" xdg-mime query filetype "$path"
done
check "xdg-mime: tests open with tavrix.desktop" \
  equals tavrix.desktop "${desktop_env[@]}" xdg-mime query default application/x-tavrix-test

echo "== The installed program opens the file it is given"
# The language counts as chosen, as after the first start's options dialog,
# which would otherwise wait for an answer before the file opens.
mkdir -p "$HOME_DIR/.config/Corvane/tavrix"
printf '[common]\ni18nAssigned=1\n' >"$HOME_DIR/.config/Corvane/tavrix/option.ini"
SAMPLE="$EXAMPLES/two-tube-test.zvd"
"${desktop_env[@]}" QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="tavrix.debug=true" \
  QT_MESSAGE_PATTERN="%{category}: %{message}" "$ROOT/usr/bin/tavrix" "$SAMPLE" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
opened() {
  # Until the line shows, or the program ends, or a minute has gone by.
  for _ in $(seq 600); do
    grep -qxF "tavrix: Opened $SAMPLE" "$WORK/program.log" && return 0
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "the program did not say it opened $SAMPLE; it wrote:"
  cat "$WORK/program.log"
  return 1
}
check "tavrix $SAMPLE opens it" opened
check "the program is still running" kill -0 "$PROGRAM_PID"
kill "$PROGRAM_PID" 2>/dev/null || true
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=

echo "== The installed command finds its report module"
pdf_report() {
  "${desktop_env[@]}" "$ROOT/usr/bin/tavrix-cli" analyze "$SAMPLE" --pdf "$WORK/report.pdf" || return 1
  [ "$(head -c 5 "$WORK/report.pdf")" = "%PDF-" ]
}
check "tavrix-cli analyze --pdf writes a PDF" pdf_report

echo "== ... and its other modules"
workbook_blocks() {
  "${desktop_env[@]}" "$ROOT/usr/bin/tavrix-cli" blocks "$EXAMPLES/reader-export.xlsx" >"$WORK/blocks.json" || return 1
  grep -q '"found": *true' "$WORK/blocks.json"
}
check "tavrix-cli blocks reads a workbook" workbook_blocks
recorded() {
  "${desktop_env[@]}" "$ROOT/usr/bin/tavrix-cli" analyze "$SAMPLE" --record --store "$WORK/history.sqlite" || return 1
  equals "The audit trail is intact: 1 entry, 1 run record." \
    "${desktop_env[@]}" "$ROOT/usr/bin/tavrix-cli" audit verify --store "$WORK/history.sqlite"
}
check "tavrix-cli analyze --record keeps the run, audit verify checks it" recorded

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
