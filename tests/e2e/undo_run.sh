#!/usr/bin/env bash
# A run and its undo through the real program on a private X server: two
# files given on the command line, an output folder typed in where one
# output exists already, a run whose final message is closed with Return,
# then Ctrl+Z in the main window, answered Yes. The replaced output must be
# back as it was and the new one gone; afterwards the command line lists
# the run as undone and a second undo does nothing.
# Usage: undo_run.sh PATH_TO_QUILLORN
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"

program=$(realpath "${1:?usage: $0 PATH_TO_QUILLORN}")
need_tools Xvfb xdotool xwininfo python3
start_x_server

sources=$runtime/sources
output=$runtime/Results
mkdir -p "$sources" "$output"
printf 'a' >"$sources/a.log"
printf 'b' >"$sources/b.log"
printf 'before the run\n' >"$output/a.txt"

# Window-relative centres of the controls in the fixed layout.
text1=(242 361)
start_button=(268 403)

content_is() { [ "$(cat "$1" 2>/dev/null)" = "$2" ]; }

(cd "$runtime" && exec "$program" "$sources") >>"$program_log" 2>&1 &
program_pid=$!
poll new_window '^Quillorn$' || fail "no visible main window titled Quillorn"
main=$window

click "${text1[@]}"
xdotool key ctrl+a
xdotool type --delay 5 "$output"
click "${start_button[@]}"
poll new_window '^Quillorn$' "$main" || fail "no input box after Start"
prompt=$window
poll has_focus "$prompt" || fail "the input box never took the focus"
xdotool type '> '
answer "$prompt" Return
poll new_window '^Quillorn$' "$main" "$prompt" || fail "no final message after the run"
answer "$window" Return
content_is "$output/a.txt" '> a' || fail "a.txt was not replaced by the run: $(cat "$output/a.txt")"
content_is "$output/b.txt" '> b' || fail "b.txt was not written by the run"

# Ctrl+Z with the focus away from the output field, whose own Ctrl+Z
# undoes typing.
xdotool windowfocus --sync "$main"
xdotool key Tab ctrl+z
poll new_window '^Quillorn$' "$main" || fail "Ctrl+Z asked nothing"
question=$window
answer "$question" y
poll new_window '^Quillorn$' "$main" "$question" || fail "no message after the undo"
answer "$window" Return
content_is "$output/a.txt" 'before the run' || fail "a.txt was not put back: $(cat "$output/a.txt")"
[ ! -e "$output/b.txt" ] || fail "b.txt, made by the run, is still there"

close_window "$main" || fail "cannot close the main window"
program_ended() { ! program_running; }
poll program_ended || fail "the program kept running after its window was closed"
wait "$program_pid"
program_pid=""

"$program" --runs >"$runtime/runs" 2>&1 || fail "--runs failed: $(cat "$runtime/runs")"
grep -q "	undone$" "$runtime/runs" || fail "--runs does not list the run as undone: $(cat "$runtime/runs")"
"$program" --undo >"$runtime/undo" 2>&1 || fail "a second undo failed: $(cat "$runtime/undo")"
grep -q "was undone before; nothing to do" "$runtime/undo" || fail "a second undo said: $(cat "$runtime/undo")"
content_is "$output/a.txt" 'before the run' || fail "the second undo changed a.txt"
echo "undo_run: ok"
