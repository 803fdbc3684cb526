#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quillorn, builds it, then runs the program
# ("run") or every test ("test"). Run as root or with sudo.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build"

packages=(
  g++ cmake make qt6-base-dev qt6-base-dev-tools libqt6svg6 libgtest-dev libgmock-dev
  xvfb xauth xdotool x11-utils fonts-liberation fonts-dejavu-core
  clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils appstream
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

# The tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the run.
test_with_sanitizers() {
  local dir="$here/build-asan"
  CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLORN_SANITIZE=ON >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target quillorn_tests quillorn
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
    (cd "$build" && ctest --output-on-failure -j"$(nproc)")
    test_with_sanitizers
    run_fuzzers
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
