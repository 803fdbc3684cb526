#!/usr/bin/env bash
# The road of a new user through the real program on a private X server,
# driven with synthetic keys and clicks: a first start, an output folder
# typed in, the example files loaded, the first operation chosen and run,
# every output file checked byte for byte; then another operation chosen,
# the program closed and started again, and a second run that must go to
# the same folder with that operation, since the last choices come back.
# Usage: main_road.sh PATH_TO_QUILLORN
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"

program=$(realpath "${1:?usage: $0 PATH_TO_QUILLORN}")
need_tools Xvfb xdotool xwininfo python3
start_x_server

# A copy of the program folder with the files found beside the program, so
# that the example files recorded at the first start are this run's own.
program_folder=$runtime/program
output=$runtime/Results
mkdir -p "$program_folder" "$output"
build=$(dirname "$program")
cp "$program" "$build/HAND-M.CUR" "$build/drag.ico" "$program_folder/" || fail "cannot copy the program"
cp -r "$build/Samples" "$program_folder/" || fail "no Samples folder beside the program"
ini=$XDG_CONFIG_HOME/Kestrune/Kestrune.ini

# The stored text of a setting; keys are written as QSettings writes them.
setting() { sed -n "s/^$1=//p" "$ini" 2>/dev/null; }
setting_is() { [ "$(setting "$1")" = "$2" ]; }

# Window-relative centres of the controls in the fixed layout.
text1=(242 361)
load_samples=(400 183)
start_button=(268 403)
combo1=(268 233)

main=""
start_and_find_main_window() {
  start_program "$program_folder/quillorn"
  poll new_window '^Quillorn$' || fail "no visible main window titled Quillorn after the start"
  main=$window
}

# Picks a row of Combo1 with the keys given, in its open list. The list
# takes no focus of its own: the program hands it the main window's keys.
choose_operation() {
  click "${combo1[@]}"
  poll new_window '' "$main" || fail "the list of Combo1 did not open"
  xdotool key "$@" Return
  poll window_gone "$window" || fail "the list of Combo1 stayed open after: $* Return"
}

# Loads the example files (answering No to opening their folder), starts the
# run, types the text to add and closes the final message.
run_with_samples() {
  click "${load_samples[@]}"
  poll new_window '^Quillorn$' "$main" || fail "no question box after Load Sample/Example Files"
  answer "$window" n
  click "${start_button[@]}"
  poll new_window '^Quillorn$' "$main" || fail "no input box \"Enter text to add: \" after Start"
  local prompt=$window
  poll has_focus "$prompt" || fail "the input box never took the focus"
  xdotool type "$1"
  answer "$prompt" Return
  poll new_window '^Quillorn$' "$main" "$prompt" || fail "no message box \"Done.\" after the run"
  answer "$window" Return
}

# Compares every output file with its example file with $2 added at the line
# starts or ends ($1). Sources in UTF-16 come out in UTF-8, their mark too,
# and a byte-order mark stays before what goes at the first line's start.
check_outputs() {
  python3 - "$program_folder/Samples" "$output" "$1" "$2" <<'EOF' || fail "output files differ (see above)"
import os, re, sys
samples, output, where, x = sys.argv[1:]
failed = False
for name in sorted(os.listdir(samples)):
    data = open(os.path.join(samples, name), "rb").read()
    utf16 = data[:1] in (b"\xff", b"\xfe")
    text = data.decode("utf-16-le" if utf16 else "latin-1")
    mark = next((m for m in ("\ufeff", "\xef\xbb\xbf") if text.startswith(m)), "")
    if where == "starts":
        text = mark + x + text[len(mark):].replace("\n", "\n" + x)
    else:
        text = re.sub("\r?\n", lambda m: x + m.group(0), text) + x
    expected = text.encode("utf-8" if utf16 else "latin-1")
    out_name = name.rsplit(".", 1)[0] + ".txt"
    path = os.path.join(output, out_name)
    got = open(path, "rb").read() if os.path.exists(path) else None
    if got != expected:
        failed = True
        print(f"FAIL: {out_name}: expected {expected[:40]!r}... ({len(expected)} bytes), "
              f"got {'no file' if got is None else repr(got[:40]) + f'... ({len(got)} bytes)'}")
sys.exit(1 if failed else 0)
EOF
}

program_ended() { ! program_running; }
close_program() {
  close_window "$main" || fail "cannot send the close message to the main window"
  poll program_ended || fail "the program kept running after its main window was closed"
  wait "$program_pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status after its window closed, expected 0"
  program_pid=""
}

# First start with no settings at all: the example files are recorded and
# the defaults stored, the output folder being the home folder, as the
# private home has no desktop folder.
start_and_find_main_window
snapshot=$(setting Snapshot)
[ -n "$snapshot" ] || fail "the first start stored no Snapshot, expected the record of the example files"
for expected in Combo1=0 Option1=True Option2=False "Output%20Folder=$HOME/"; do
  setting_is "${expected%%=*}" "${expected#*=}" || fail "${expected%%=*} is \"$(setting "${expected%%=*}")\" after the first start, expected \"${expected#*=}\""
done

click "${text1[@]}"
xdotool key ctrl+a type "$output"
poll setting_is 'Output%20Folder' "$output" || fail "\"Output Folder\" is \"$(setting 'Output%20Folder')\", expected \"$output\""

choose_operation Home
poll setting_is Combo1 0 || fail "Combo1 is \"$(setting Combo1)\", expected 0 (Add x to beginning of each line)"
run_with_samples "> "
check_outputs starts "> "

# The last choice before closing: the second operation.
choose_operation Home Down
poll setting_is Combo1 1 || fail "Combo1 is \"$(setting Combo1)\", expected 1 (Add x to end of each line)"
close_program

# Second start: nothing recorded again, the choices come back.
start_and_find_main_window
[ "$(setting Snapshot)" = "$snapshot" ] || fail "the second start changed Snapshot, expected it unchanged"
setting_is 'Output%20Folder' "$output" || fail "\"Output Folder\" is \"$(setting 'Output%20Folder')\" after the second start, expected \"$output\""
setting_is Combo1 1 || fail "Combo1 is \"$(setting Combo1)\" after the second start, expected 1"
run_with_samples "# "
check_outputs ends "# "
close_program
echo "PASS: first start, samples loaded, two runs checked byte for byte, last choices restored"
exit 0
