#!/usr/bin/env bash
# Starts the real program on a private X server and checks that its main
# window appears with the caption "Quillorn" and a 536 x 460 client area.
# Usage: window_appears.sh PATH_TO_QUILLORN
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"

program=$(realpath "${1:?usage: $0 PATH_TO_QUILLORN}")
need_tools Xvfb xdotool xwininfo
start_x_server
start_program "$program"
poll new_window '^Quillorn$' || fail "no visible window titled Quillorn appeared"

info=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
if [ "$width" != 536 ] || [ "$height" != 460 ]; then
  fail "window is ${width}x${height}, expected 536x460"
fi
echo "PASS: window \"Quillorn\" is ${width}x${height}"
exit 0
