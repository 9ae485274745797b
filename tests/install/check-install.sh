#!/usr/bin/env bash
# Installs the build into a staging folder and checks what lands where: the program folder with
# every program and data file, the one link in bin, desktop entries that validate, icons at the
# theme's sizes, AppStream metadata that validates, manual page and package documents. A file
# nobody expects is a fault too: it would ship unseen.
# Usage: check-install.sh <build folder> <app id prefix> "<program> ..."
set -uo pipefail
build=$1 prefix=$2 programs=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; status=1; }
status=0

if ! cmake --install "$build" --prefix "$stage/usr" >"$stage/install.log" 2>&1; then
  cat "$stage/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

hub=$prefix.Hakoniwa calc=$prefix.Dentaku
expected=(
  usr/bin/hakoniwa
  usr/lib/hakoniwa/HelpAll.txt usr/lib/hakoniwa/Readme.txt usr/lib/hakoniwa/history.txt
  usr/lib/hakoniwa/app1.svg usr/lib/hakoniwa/app2.svg
  "usr/share/applications/$hub.desktop" "usr/share/applications/$calc.desktop"
  "usr/share/metainfo/$hub.metainfo.xml"
  usr/share/man/man1/hakoniwa.1.gz
  usr/share/doc/hakoniwa/copyright usr/share/doc/hakoniwa/changelog.gz
  "usr/share/icons/hicolor/scalable/apps/$hub.svg" "usr/share/icons/hicolor/scalable/apps/$calc.svg"
)
for size in 16 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/$hub.png" "usr/share/icons/hicolor/${size}x$size/apps/$calc.png")
done
for p in $programs; do
  expected+=("usr/lib/hakoniwa/$p")
done

(cd "$stage" && find usr \( -type f -o -type l \) | sort) >"$stage/actual"
printf '%s\n' "${expected[@]}" | sort >"$stage/expected"
missing=$(comm -23 "$stage/expected" "$stage/actual")
extra=$(comm -13 "$stage/expected" "$stage/actual")
[ -z "$missing" ] || fail "not installed: $missing"
[ -z "$extra" ] || fail "installed but not expected: $extra"

for p in $programs; do
  [ -x "$stage/usr/lib/hakoniwa/$p" ] || fail "$p is not executable"
done
# A relative link, so the package can be unpacked anywhere and the hub still finds its folder.
[ "$(readlink "$stage/usr/bin/hakoniwa")" = ../lib/hakoniwa/hakoniwa ] || fail "usr/bin/hakoniwa: $(readlink "$stage/usr/bin/hakoniwa")"
[ -x "$stage/usr/bin/hakoniwa" ] || fail "usr/bin/hakoniwa does not reach the hub"

for entry in "$stage"/usr/share/applications/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $(basename "$entry"): $out"
  [ -z "$out" ] || fail "desktop-file-validate $(basename "$entry") warns: $out"
done
# The calculator is started by its full path: it must be the installed one.
grep -qx "Exec=$stage/usr/lib/hakoniwa/Dentaku" "$stage/usr/share/applications/$calc.desktop" \
  || fail "Dentaku's Exec does not name the installed program: $(grep ^Exec= "$stage/usr/share/applications/$calc.desktop")"
grep -q '^Name\[ja\]=はこにわ～$' "$stage/usr/share/applications/$hub.desktop" || fail "hub entry lacks its Japanese name"
grep -q '^MimeType=.*text/plain;.*image/png;.*application/zip;' "$stage/usr/share/applications/$hub.desktop" \
  || fail "hub entry does not declare the types it opens"

out=$(appstreamcli validate --no-net "$stage/usr/share/metainfo/$hub.metainfo.xml" 2>&1) || fail "appstreamcli validate: $out"

for size in 16 24 32 48 64 128 256; do
  png="$stage/usr/share/icons/hicolor/${size}x$size/apps/$hub.png"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "$png: $(file -b "$png")"
done
gzip -t "$stage/usr/share/man/man1/hakoniwa.1.gz" "$stage/usr/share/doc/hakoniwa/changelog.gz" || fail "a compressed document is broken"

[ $status -eq 0 ] && echo "installed tree as expected: $(wc -l <"$stage/actual") files"
exit $status
