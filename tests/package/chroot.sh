#!/usr/bin/env bash
# The package on a fresh Debian 12: a minimal system made by debootstrap in a temporary folder,
# the package installed there with apt-get (which brings its dependencies from Debian's
# archive), started as a pupil who owns nothing but a home, with the class's folder that
# /etc/xdg/piyomoji/piyomoji.conf names on a second path, then removed with apt-get remove.
# Needs root, debootstrap and Debian's archive, and takes a few minutes: `make deb-chroot` runs
# it, `make test` does not (its package_deb installs into a dpkg root instead).
#
#   chroot.sh PACKAGE.deb
set -euo pipefail

deb=$(realpath "$1")
root=$(mktemp -d /tmp/piyomoji-chroot.XXXXXX)
chmod 755 "$root" # the new system's root, which its users must enter
cleanup() {
  for mount in "$root/proc" "$root/dev"; do
    if mountpoint -q "$mount"; then umount "$mount"; fi
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
in_root() { chroot "$root" "$@"; }

echo "Making a fresh Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" >"$root.log" 2>&1 || {
  tail -20 "$root.log"; rm -f "$root.log"; fail "debootstrap"; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
cp "$deb" "$root/tmp/piyomoji.deb"

echo "apt-get install ./$(basename "$deb")"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/piyomoji.deb \
  >"$root/tmp/apt.log" 2>&1 || { tail -20 "$root/tmp/apt.log"; fail "apt-get install"; }
in_root dpkg-query -W -f='${Status}\n' piyomoji | grep -q "install ok installed" ||
  fail "piyomoji is not installed"

# A pupil of a class whose folder is on a second path, named by the system's setting.
in_root groupadd class
in_root useradd -m -G class pupil
in_root install -d -g class -m 2775 /srv/class
printf '[General]\nDataFolder=/srv/class\n' >>"$root/etc/xdg/piyomoji/piyomoji.conf"
in_root install -d -o pupil -g pupil -m 700 /tmp/run-pupil

echo "Starting piyomoji as the pupil"
lock="$root/tmp/run-pupil/piyomoji-$(printf %s /srv/class | sha256sum | cut -c1-24).lock"
chroot --userspec=pupil:pupil --groups=class "$root" env HOME=/home/pupil \
  XDG_RUNTIME_DIR=/tmp/run-pupil QT_QPA_PLATFORM=offscreen /usr/bin/piyomoji \
  >"$root/tmp/piyomoji.log" 2>&1 &
program=$!
for _ in $(seq 600); do
  [ -e "$lock" ] || ! kill -0 "$program" 2>/dev/null && break
  sleep 0.1
done
started=no
if [ -e "$lock" ] && kill -0 "$program" 2>/dev/null; then started=yes; fi
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
[ "$started" = yes ] || { cat "$root/tmp/piyomoji.log"; fail "piyomoji did not start on the class folder"; }
[ ! -e "$root/home/pupil/.local/share/piyomoji" ] ||
  fail "the pupil's own data folder was made where the class's is set"
printf ' 0 \r\n' >"$root/srv/class/k0siyou.dat"

echo "apt-get remove piyomoji"
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q piyomoji >"$root/tmp/apt.log" 2>&1 ||
  { tail -20 "$root/tmp/apt.log"; fail "apt-get remove"; }
[ ! -e "$root/usr/bin/piyomoji" ] && [ ! -e "$root/usr/share/piyomoji" ] ||
  fail "files are left after the removal"
[ -e "$root/srv/class/k0siyou.dat" ] || fail "the class's data went with the package"
grep -q '^DataFolder=/srv/class' "$root/etc/xdg/piyomoji/piyomoji.conf" ||
  fail "the edited settings file went with the removal"
echo "installed with apt-get on a fresh Debian 12, started as a pupil on the class folder, removed"
