#!/usr/bin/env bash
# Starts the real program with a folder and a file as arguments and reads the
# file list's rows from the accessibility tree: the folder's whole tree and
# then the file must be listed, in that order, exactly as a drop of the same
# paths lists them. Started once from a shell (relative paths, a final "/")
# and once through the desktop entry with GLib's launcher, as a file
# manager's "Open With" does, so the entry's Exec line is checked too.
# Usage: paths_on_command_line.sh PATH_TO_QUILLORN
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"

program=$(realpath "${1:?usage: $0 PATH_TO_QUILLORN}")
python=/usr/bin/python3
need_tools Xvfb xwininfo xdotool dbus-daemon gio "$python"
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"

given=$runtime/given
mkdir -p "$given/tree/sub folder"
printf 'a\n' >"$given/tree/a.log"
printf 'b\n' >"$given/tree/sub folder/b.md"
printf 'c\n' >"$given/single file.csv"
expected="$given/tree/a.log
$given/tree/sub folder/b.md
$given/single file.csv"

start_x_server
start_session_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Prints the names of the program's accessibles that are paths below $given,
# in the tree's order.
listed_paths() {
  GIVEN=$given timeout 20 "$python" - <<'PY' 2>>"$runtime/atspi.log"
import os, pyatspi

given = os.environ["GIVEN"] + "/"

def walk(node, depth=0):
    if node is None or depth > 30:
        return
    if node.name.startswith(given):
        print(node.name)
    for child in node:
        walk(child, depth + 1)

for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "quillorn":
        walk(app)
PY
}
all_listed() {
  listed_paths >"$runtime/listed" || return 1
  [ "$(cat "$runtime/listed")" = "$expected" ]
}
check_listed() {
  # Each look costs a walk of the tree; look less often, so that a failure
  # is told within the poll's time rather than the test's.
  local poll_ms=500
  if ! poll all_listed; then
    echo "listed:"
    sed 's/^/  /' "$runtime/listed"
    sed 's/^/  at-spi: /' "$runtime/atspi.log" 2>/dev/null | tail -5
    fail "$1: the paths given are not the list's rows (expected: $expected)"
  fi
}
stop_program() {
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=""
}

# A relative path and a folder with a final "/", as a user types them.
(cd "$given" && exec "$program" tree/ "single file.csv") >>"$program_log" 2>&1 &
program_pid=$!
poll new_window '^Quillorn$' || fail "no visible window titled Quillorn appeared"
check_listed "from a shell"
stop_program

# The desktop entry as installed, its program replaced by a wrapper that
# notes its process id and then becomes the program under test.
desktop_entry=$(dirname "${BASH_SOURCE[0]}")/../../packaging/example.quillorn.Quillorn.desktop
cat >"$runtime/quillorn" <<WRAPPER
#!/bin/sh
echo \$\$ >"$runtime/launched.pid"
exec "$program" "\$@"
WRAPPER
chmod +x "$runtime/quillorn"
sed "s|^Exec=quillorn |Exec=$runtime/quillorn |" "$desktop_entry" >"$runtime/entry.desktop"
grep -q "^Exec=$runtime/quillorn %F\$" "$runtime/entry.desktop" || fail "the desktop entry's Exec is not \"quillorn %F\""
# The other order this time, so rows left from the first start cannot pass.
expected="$given/single file.csv
$given/tree/a.log
$given/tree/sub folder/b.md"
gio launch "$runtime/entry.desktop" "$given/single file.csv" "$given/tree" >>"$program_log" 2>&1 ||
  fail "gio launch could not start the desktop entry"
launched() { [ -s "$runtime/launched.pid" ]; }
poll launched || fail "the desktop entry's program never started"
program_pid=$(cat "$runtime/launched.pid")
poll new_window '^Quillorn$' || fail "no visible window titled Quillorn appeared after gio launch"
check_listed "through the desktop entry"

echo "PASS: a folder's tree and a file given as arguments, from a shell and through the desktop entry, are the list's rows, in order"
exit 0
