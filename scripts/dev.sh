#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quillorn, builds it, then runs the program
# ("run") or every test ("test"). Run as root or with sudo.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build"

packages=(
  g++ cmake make qt6-base-dev qt6-base-dev-tools libqt6svg6 libgtest-dev libgmock-dev
  xvfb xauth xdotool x11-utils fonts-liberation fonts-dejavu-core
)

install_missing_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # Recommends stay off: they bring a GTK platform theme that swaps Qt's own
  # dialogs for GTK's.
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

case "${1:-}" in
  run)
    install_missing_packages
    build
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "Quillorn is built ($build/quillorn) but there is no display to show its window on."
      exit 1
    fi
    exec "$build/quillorn"
    ;;
  test)
    install_missing_packages
    build
    cd "$build"
    ctest --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
