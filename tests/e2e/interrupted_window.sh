#!/usr/bin/env bash
# SIGTERM and SIGINT close the real program's window as its close button
# would: the program ends by itself with status 0, also while a question box
# is open in front of the window, instead of being killed by the signal.
# Usage: interrupted_window.sh PATH_TO_QUILLORN
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"

program=$(realpath "${1:?usage: $0 PATH_TO_QUILLORN}")
need_tools Xvfb xdotool xwininfo
start_x_server

load_samples=(400 183)

# Sends the signal and waits for the program to end; fails unless it ended
# by itself with status 0.
expect_clean_end() {
  kill "-$1" "$program_pid"
  program_gone() { ! program_running; }
  poll program_gone || fail "the program still runs after SIG$1"
  wait "$program_pid"
  local status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "after SIG$1 the program ended with status $status"
}

start_program "$program"
poll new_window '^Quillorn$' || fail "no visible window titled Quillorn appeared"
expect_clean_end TERM
echo "PASS: SIGTERM closes the idle window"

start_program "$program"
poll new_window '^Quillorn$' || fail "no visible window titled Quillorn appeared"
main=$window
xdotool mousemove --sync --window "$main" "${load_samples[@]}" click 1
poll new_window '^Quillorn$' "$main" || fail "no question box after Load Sample/Example Files"
expect_clean_end INT
echo "PASS: SIGINT closes the question box and the window"
exit 0
