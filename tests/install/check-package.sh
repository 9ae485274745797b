#!/usr/bin/env bash
# Builds the Debian package, lists and lints it, installs it with apt into a fresh Debian 12 root,
# starts the hub there on a virtual X server, and purges it again; nothing of it may be left.
# Needs root, debootstrap and the Debian mirror; exits 77 (skipped) where they are missing.
# The finished base root is kept as a tarball, and downloaded packages beside it, so a later run
# needs the network only for what changed.
# Usage: check-package.sh <source folder> "<program> ..."
set -uo pipefail
src=$1 programs=$2
cache=/var/cache/hakoniwa-test
mirror=${HAKONIWA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
phase() { echo "== $(date -u +%T) $*"; }

[ "$(id -u)" -eq 0 ] || skip "needs root (chroot, mounts, apt)"
for tool in debootstrap chroot dpkg-deb lintian cpack; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

phase "building the package"
deb=$(bash "$src/scripts/package" | tail -n 1) || fail "scripts/package failed"
[ -f "$deb" ] || fail "no package: $deb"

phase "contents"
dpkg-deb -c "$deb" >"$src/build-package/contents.txt" || fail "dpkg-deb -c"
for p in $programs; do
  grep -Eq "^-rwxr-xr-x root/root .* \./usr/lib/hakoniwa/$p\$" "$src/build-package/contents.txt" || fail "package lacks $p"
done
grep -q '^lrwxrwxrwx root/root .* \./usr/bin/hakoniwa -> \.\./lib/hakoniwa/hakoniwa$' "$src/build-package/contents.txt" \
  || fail "package lacks the link usr/bin/hakoniwa"
grep -q ' \./usr/share/doc/hakoniwa/copyright$' "$src/build-package/contents.txt" || fail "package lacks its copyright file"
if grep -v ' root/root ' "$src/build-package/contents.txt"; then fail "files not owned by root"; fi
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the libraries: $(dpkg-deb -f "$deb" Depends)"

phase "lintian"
# Tags the project knows about and explains are listed in the overrides file; anything else fails.
lintian --fail-on error,warning --suppress-tags-from-file "$src/tests/install/lintian-expected.txt" "$deb" \
  || fail "lintian"

work=$(mktemp -d /var/tmp/hakoniwa-chroot.XXXXXX)
root=$work/root
mounts=()
cleanup() {
  local m
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
  done
  # Never remove through a mount that failed to come off.
  if ! grep -q " $work/" /proc/mounts; then rm -rf "$work"; fi
}
trap cleanup EXIT
mount_in() { mount "$@" && mounts+=("${*: -1}"); }

phase "base root"
mkdir -p "$cache/archives/partial" "$root"
if [ ! -s "$cache/bookworm-base.tar.gz" ]; then
  debootstrap --variant=minbase --include=xvfb,xauth bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
    || { tail -n 20 "$work/debootstrap.log"; skip "debootstrap could not build a Debian 12 root"; }
  cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
  chroot "$root" apt-get clean
  tar -C "$root" -czf "$cache/bookworm-base.tar.gz.part" . && mv "$cache/bookworm-base.tar.gz.part" "$cache/bookworm-base.tar.gz" \
    || fail "could not keep the base root"
else
  tar -C "$root" -xzf "$cache/bookworm-base.tar.gz" || fail "could not unpack the cached base root"
fi

mount_in -t proc proc "$root/proc" || fail "mount /proc"
mount_in --bind /dev "$root/dev" || fail "mount /dev"
mount_in --bind "$cache/archives" "$root/var/cache/apt/archives" || fail "mount the package cache"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/hakoniwa.deb"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

phase "apt install"
in_root apt-get update -qq || skip "the Debian mirror cannot be reached"
# The root is thrown away afterwards: dpkg need not sync every file it unpacks.
in_root apt-get install -y -qq -o Dpkg::Options::=--force-unsafe-io /tmp/hakoniwa.deb >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install"; }
for p in $programs; do
  [ -x "$root/usr/lib/hakoniwa/$p" ] || fail "/usr/lib/hakoniwa/$p not installed"
done

phase "starting the hub"
echo hello >"$root/tmp/note.txt"
# The hub runs a few seconds, gets a second copy with a file to hand over, writes what its
# windows show, and is ended. Data must go to the home folder although root could write the
# program folder.
in_root mkdir -m 700 -p /tmp/runtime
in_root env XDG_RUNTIME_DIR=/tmp/runtime HAKONIWA_WIDGET_DUMP=/tmp/dump.json timeout 60 \
  xvfb-run -a sh -c 'hakoniwa & pid=$!; sleep 5; hakoniwa /tmp/note.txt; echo "second copy: $?"; sleep 2; kill -USR1 $pid; sleep 1; kill $pid; wait $pid; echo "hub ended: $?"' \
  >"$work/run.log" 2>&1
cat "$work/run.log"
[ -s "$root/tmp/dump.json" ] || fail "the hub wrote no window dump"
grep -q '"frmMain"' "$root/tmp/dump.json" || fail "the dump shows no hub window"
grep -q '"frmText"' "$root/tmp/dump.json" || fail "the handed-over file did not open the editor"
grep -q 'second copy: 0' "$work/run.log" || fail "the second copy did not hand its file over"
[ -d "$root/root/.local/share/hakoniwa" ] || fail "no data folder in \$XDG_DATA_HOME"
[ ! -e "$root/usr/lib/hakoniwa/Hakoniwa.ini" ] || fail "data written into the program folder"

phase "apt purge"
in_root apt-get purge -y -qq hakoniwa >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge"; }
left=$(cd "$root" && find . -xdev -path ./tmp -prune -o -path ./root -prune -o -path ./proc -prune -o -path ./dev -prune \
  -o -path ./var/cache/apt/archives -prune -o -iname '*hakoniwa*' -print)
[ -z "$left" ] || fail "left behind after purge: $left"
in_root dpkg -s hakoniwa >/dev/null 2>&1 && fail "dpkg still knows hakoniwa"

phase "done"
echo "package installed, started and purged cleanly in a fresh Debian 12 root"
