#!/usr/bin/env bash
# Runs the test command (or the command given) inside a Debian 13 root, on a fresh clone of this
# checkout's HEAD, so that Debian 13's compilers, Qt, Wine and desktops are checked beside the
# host's.
#
# The root is made once with debootstrap from the Debian registry and kept in
# VELMORA_DEBIAN13_ROOT (default /var/cache/velmora/debian13): later runs neither fetch nor
# install again what it already holds. Everything runs in a mount and PID namespace of its own,
# so the root's mounts and every process started inside end with this script, however it ends.
#
#   scripts/debian13.sh                  ./test inside the root
#   scripts/debian13.sh bash             a shell in the root's clone
#   scripts/debian13.sh ./run sample     any command, run in the root's clone
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
root=${VELMORA_DEBIAN13_ROOT:-/var/cache/velmora/debian13}
mirror=http://deb.debian.org/debian
if [ "$(id -u)" -ne 0 ]; then
  echo "debian13.sh: making and entering the root needs root's rights (debootstrap, mount, chroot)" >&2
  exit 1
fi
(($#)) || set -- ./test

# Inside the namespace: mount, clone, run. The mounts go with the namespace; they are unmounted
# on the way out as well, before the namespace ends.
if [ "${VELMORA_DEBIAN13_INSIDE:-}" = 1 ]; then
  mounted=()
  unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  }
  trap unmount_all EXIT
  mount --make-rprivate /
  mount_at() { # mount_at TARGET MOUNT-ARGUMENTS...
    local target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
  }
  mount_at /proc -t proc proc
  mount_at /sys --rbind /sys
  mount_at /dev --bind /dev
  mount_at /dev/pts --bind /dev/pts
  mount_at /dev/shm -t tmpfs -o mode=1777 shm
  mount_at /run -t tmpfs -o mode=755 run
  mount_at /tmp -t tmpfs -o mode=1777 tmp
  cp /etc/resolv.conf "$root/etc/resolv.conf"

  rm -rf "$root/work/velmora"
  mkdir -p "$root/work"
  git clone -q --no-hardlinks "$repo" "$root/work/velmora"
  printf -v command '%q ' "$@"
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /work/velmora && exec $command"
  exit
fi

source "$repo/scripts/packages.sh"
ensure_packages debootstrap debian-archive-keyring git util-linux

if [ ! -e "$root/.velmora-root" ]; then
  echo "== making the Debian 13 root in $root (debootstrap; kept for later runs)"
  rm -rf "$root.partial"
  mkdir -p "$(dirname "$root")"
  debootstrap --variant=minbase --include=ca-certificates,git trixie "$root.partial" "$mirror" \
    >"$root.partial.log" 2>&1 || {
    tail -n 20 "$root.partial.log" >&2
    exit 1
  }
  cat >"$root.partial/etc/apt/sources.list" <<EOF
deb $mirror trixie main
deb $mirror trixie-updates main
deb http://deb.debian.org/debian-security trixie-security main
EOF
  # Packages installed into the root must not start their services on the host's kernel.
  printf '#!/bin/sh\nexit 101\n' >"$root.partial/usr/sbin/policy-rc.d"
  chmod 755 "$root.partial/usr/sbin/policy-rc.d"
  rm -rf "$root"
  mv "$root.partial" "$root"
  rm -f "$root.partial.log"
  touch "$root/.velmora-root"
fi

echo "== Debian 13 root $root: $*"
exec unshare --mount --pid --fork --kill-child \
  env VELMORA_DEBIAN13_INSIDE=1 VELMORA_DEBIAN13_ROOT="$root" "$0" "$@"
