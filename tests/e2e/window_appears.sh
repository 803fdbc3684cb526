#!/usr/bin/env bash
# Starts the real program on a private X server and checks that its main
# window appears with the caption "Quillorn" and a 536 x 460 client area.
# Usage: window_appears.sh PATH_TO_QUILLORN
set -u

program=$(realpath "${1:?usage: $0 PATH_TO_QUILLORN}")
timeout_ms=30000
poll_ms=20

for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

# Polls "$@" every poll_ms until it succeeds; fails after timeout_ms.
poll() {
  local waited=0
  until "$@"; do
    sleep "$(printf '0.%03d' "$poll_ms")"
    waited=$((waited + poll_ms))
    if [ "$waited" -ge "$timeout_ms" ]; then return 1; fi
  done
  return 0
}

# Xvfb picks a free display number itself and writes it to fd 3 once it
# accepts connections, so parallel runs never collide.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
display_written() { [ -s "$runtime/display" ]; }
if ! poll display_written; then
  echo "FAIL: Xvfb did not start"
  cat "$runtime/xvfb.log"
  exit 1
fi
display=":$(tr -d '[:space:]' <"$runtime/display")"

# The program's settings go to the private folder, never the user's own.
export DISPLAY=$display XDG_RUNTIME_DIR=$runtime HOME=$runtime XDG_CONFIG_HOME=$runtime/config
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
poll xwininfo -root >/dev/null 2>&1 || { echo "FAIL: no connection to Xvfb on $display"; exit 1; }

cd "$runtime"
"$program" >"$runtime/program.log" 2>&1 &
program_pid=$!

window=""
find_window() {
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "FAIL: the program ended before its window appeared"
    cat "$runtime/program.log"
    exit 1
  fi
  window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^Quillorn$' 2>/dev/null | head -n1)
  [ -n "$window" ]
}
if ! poll find_window; then
  echo "FAIL: no visible window titled Quillorn appeared"
  cat "$runtime/program.log"
  exit 1
fi

info=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
if [ "$width" != 536 ] || [ "$height" != 460 ]; then
  echo "FAIL: window is ${width}x${height}, expected 536x460"
  exit 1
fi
echo "PASS: window \"Quillorn\" is ${width}x${height}"
exit 0
