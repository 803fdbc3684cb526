#!/usr/bin/env bash
# The close button of the real program's main window works while a dialog
# of the run is in front of it: the window manager's close message to the
# main window closes the failure box (or the prompt) and then the window,
# the run ends after the file at hand, no further box opens, and the
# program ends by itself with status 0.
# Usage: close_behind_dialogs.sh PATH_TO_QUILLORN
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"

program=$(realpath "${1:?usage: $0 PATH_TO_QUILLORN}")
need_tools Xvfb xdotool xwininfo python3 mkfifo
start_x_server

sources=$runtime/sources
output=$runtime/Results
mkdir -p "$sources" "$output" "$XDG_CONFIG_HOME/Kestrune"
printf 'first\n' >"$sources/a.doc"
# A FIFO is refused as a source, without blocking: the run's failure.
mkfifo "$sources/b.doc"
printf 'third\n' >"$sources/c.doc"

start_button=(268 403)

# The stored choices the window starts with: the operation's row in the
# selector and the output folder.
store_choices() {
  cat >"$XDG_CONFIG_HOME/Kestrune/Kestrune.ini" <<INI
[Quillorn]
Combo1=$1
Option1=True
Option2=False
Output%20Folder=$output
Snapshot=recorded
INI
}

main=""
start_with_sources() {
  start_program "$program" "$sources/a.doc" "$sources/b.doc" "$sources/c.doc"
  poll new_window '^Quillorn$' || fail "no visible main window titled Quillorn after the start"
  main=$window
  xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
  # Away first: a synced move to where the pointer already is waits for a
  # motion that never comes, and the second start's window is where the
  # first one was.
  xdotool mousemove 1 1 mousemove --sync --window "$main" "${start_button[@]}" click 1
}

program_ended() { ! program_running; }
expect_clean_end() {
  poll program_ended || fail "the program still runs after the close message ($1)"
  wait "$program_pid"
  local status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "after the close message ($1) the program ended with status $status"
}

nothing_half_written() {
  local left
  left=$(find "$output" -name '.quillorn-tmp*' | head -1)
  [ -z "$left" ] || fail "a temporary file was left in the output folder: $left"
}

# "Add enter to beginning of first line": no prompt; the FIFO's failure
# box opens at the second file.
store_choices 6
start_with_sources
poll new_window '^Application Error$' || fail "no failure box for the FIFO"
close_window "$main" || fail "cannot send the close message to the main window"
expect_clean_end "failure box"
[ -f "$output/a.txt" ] || fail "the file before the failure box was not written"
[ ! -e "$output/c.txt" ] || fail "the run went on after the window was closed: c.txt was written"
nothing_half_written
echo "PASS: the close button behind a failure box ends the run and the program"

# A thousand refused sources cost one click: the check box of the first
# failure box is ticked (Tab to it, Space), the box closed with Return, and
# the next window is the run's final message.
many=$runtime/many
mkdir -p "$many"
for i in $(seq -w 1 1000); do mkfifo "$many/f$i.doc"; done
start_program "$program" "$many"/*.doc  # a folder would leave its FIFOs out
poll new_window '^Quillorn$' || fail "no visible main window titled Quillorn after the start"
main=$window
xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
xdotool mousemove 1 1 mousemove --sync --window "$main" "${start_button[@]}" click 1
poll new_window '^Application Error$' || fail "no failure box for the first FIFO"
box=$window
poll has_focus "$box" || fail "the failure box never took the focus"
xdotool key Tab space Return
poll window_gone "$box" || fail "the failure box stayed open after Tab Space Return"
poll new_window '^(Quillorn|Application Error)$' "$main" || fail "no window after the failure box"
[ "$(xdotool getwindowname "$window")" = Quillorn ] ||
  fail "another failure box opened after the check box was ticked"
poll has_focus "$window" || fail "the final message never took the focus"
xdotool key Return
poll window_gone "$window" || fail "the final message stayed open after Return"
close_window "$main" || fail "cannot send the close message to the main window"
expect_clean_end "idle window"
echo "PASS: one ticked failure box keeps the other 999 failures of the run out of boxes"

rm -f "$output"/*.txt
# "Add x to beginning of each line": the prompt opens before any file.
store_choices 0
start_with_sources
poll new_window '^Quillorn$' "$main" || fail "no prompt \"Enter text to add: \" after Start"
close_window "$main" || fail "cannot send the close message to the main window"
expect_clean_end "prompt"
[ -z "$(ls -A "$output")" ] || fail "the run wrote after its prompt was closed: $(ls -A "$output")"
echo "PASS: the close button behind a prompt ends the run and the program"
exit 0
