#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quillorn, builds it, then starts the program
# ("run") or runs every test ("test").
#
# Run it as yourself. Missing packages are installed through sudo, or
# directly when the script runs as root. Started as root (or through sudo) in
# a checkout that belongs to another user, it installs the packages and then
# builds and runs as that user, so build/ never ends up owned by root and the
# window never runs with root's settings.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build"

# Building and running the program.
run_packages=(
  g++ cmake make qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6 libxcb1-dev
  fonts-liberation fonts-dejavu-core libxxhash-dev
)
# Everything the tests use besides: GoogleTest; Xvfb and X tools for the
# end-to-end tests; a session bus, the AT-SPI registry and its Python binding
# for the accessibility check; gio, which launches the desktop entry as a
# file manager would; clang and its fuzzing runtime for the
# sanitizer and fuzz builds; the packaging check's tools (dpkg-shlibdeps
# needs `file`, man-db validates the manual page, lintian the package); and
# bindfs, acl and attr for the writes through a FUSE mount and the ACLs and
# extended attributes an output keeps; sd, a peer the benchmark measures the
# command line against (the others are in every Debian); adwaita-qt6, a dark
# desktop style the window must stay readable under.
test_packages=(
  libgtest-dev libgmock-dev
  xvfb xauth xdotool x11-utils python3
  dbus-daemon at-spi2-core python3-pyatspi libglib2.0-bin
  clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream man-db lintian
  bindfs acl attr sd adwaita-qt6
)

say() { echo "dev.sh: $*" >&2; }

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# Says why the packages cannot be installed and how to install them by
# hand, and ends the script. Usage: cannot_install REASON PACKAGE...
cannot_install() {
  local reason=$1
  shift
  say "these packages are missing: $*"
  say "$reason"
  say "install them as root, then run this script again as yourself:"
  say "  su -c 'apt-get update && apt-get install --no-install-recommends $*'"
  exit 1
}

install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
      cannot_install "sudo is not installed, so this script cannot install them." "${missing[@]}"
    as_root=(sudo)
  fi
  say "installing: ${missing[*]}"
  # Recommends stay off: they bring a GTK platform theme that swaps Qt's own
  # dialogs for GTK's.
  if ! "${as_root[@]}" apt-get update -qq ||
     ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
         apt-get install -y --no-install-recommends "${missing[@]}"; then
    cannot_install "installing them failed (see above)." "${missing[@]}"
  fi
}

# As root in another user's checkout: the rest runs as the checkout's owner,
# with that user's home, so the build folder and settings are the user's.
# The display's variables are passed on; the authority cookie is then found
# in the user's own home.
continue_as_owner() {
  [ "$(id -u)" -eq 0 ] || return 0
  local owner
  owner=$(stat -c %U "$here")
  [ "$owner" != root ] && [ "$owner" != UNKNOWN ] || return 0
  local home
  home=$(getent passwd "$owner" | cut -d: -f6)
  say "building and running as $owner, the owner of $here"
  exec runuser -u "$owner" -- env HOME="$home" USER="$owner" LOGNAME="$owner" \
    bash "$here/scripts/dev.sh" "$@"
}

check_build_folder() {
  local dir
  for dir in "$@"; do
    if [ -e "$dir" ] && { [ ! -w "$dir" ] || [ -n "$(find "$dir" -maxdepth 1 ! -writable -print -quit)" ]; }; then
      say "$dir belongs to $(stat -c %U "$dir") and cannot be written by $(id -un)"
      say "(left by an earlier run as root); remove it once with: sudo rm -rf $dir"
      exit 1
    fi
  done
}

# testing: ON builds the tests, OFF only the program and the benchmark.
build() {
  local testing=$1
  shift
  check_build_folder "$build"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING="$testing" >/dev/null
  cmake --build "$build" -j"$(nproc)" "$@"
}

# The tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the run.
test_with_sanitizers() {
  local dir="$here/build-asan"
  check_build_folder "$dir"
  CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLORN_SANITIZE=ON >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target quillorn_core_tests quillorn_ui_tests quillorn
  (
    cd "$dir"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions="$here/tests/lsan.supp":print_suppressions=0
    # The package's layout is checked by the plain build; packaging here
    # would build everything once more under the sanitizers.
    ctest --output-on-failure -j"$(nproc)" -E '^packaging\.'
  )
}

# Every fuzz target for a bounded time from its committed corpus; new inputs
# go to a scratch folder, so the corpus in the tree stays as committed.
run_fuzzers() {
  local dir="$here/build-fuzz" seconds="${QUILLORN_FUZZ_SECONDS:-30}"
  check_build_folder "$dir"
  CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLORN_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
  local targets=()
  for source in "$here"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
  cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"
  local passed=0 failed=0
  for target in "${targets[@]}"; do
    local scratch
    scratch=$(mktemp -d)
    if "$dir/tests/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 \
         "$scratch" "$here/tests/fuzz/corpus/$target" >"$scratch.log" 2>&1; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "fuzz target $target failed:"; tail -40 "$scratch.log"
    fi
    rm -rf "$scratch" "$scratch.log"
  done
  echo "fuzz: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

case "${1:-}" in
  run)
    install_packages "${run_packages[@]}"
    continue_as_owner "$@"
    build OFF --target quillorn
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "Quillorn is built ($build/quillorn) but there is no display to show its window on."
      exit 1
    fi
    exec "$build/quillorn"
    ;;
  test)
    install_packages "${run_packages[@]}" "${test_packages[@]}"
    continue_as_owner "$@"
    build ON
    (cd "$build" && ctest --output-on-failure -j"$(nproc)")
    test_with_sanitizers
    run_fuzzers
    ;;
  *)
    echo "usage: bash scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
