#!/usr/bin/env bash
# Starts the real program on a private X server with a private session bus
# and the AT-SPI registry, and reads its controls' names from the
# accessibility tree, as a screen reader would: the file list, the progress
# bar, the "..." button and the operation selector must each carry a name that
# says what it is. Also checks that the window's class is the one the desktop
# entry names, which is how a desktop matches the window to its entry.
# Usage: accessible_names.sh PATH_TO_QUILLORN
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"

program=$(realpath "${1:?usage: $0 PATH_TO_QUILLORN}")
# pyatspi is Debian's binding for Debian's own Python, whatever python3 the
# PATH finds first.
python=/usr/bin/python3
need_tools Xvfb xwininfo xdotool xprop dbus-daemon "$python"
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
start_x_server
start_session_bus
# Qt speaks to AT-SPI only when a reader asks for it, or when told to always.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$program"
poll new_window '^Quillorn$' || fail "no visible window titled Quillorn appeared"

desktop_entry=$(dirname "${BASH_SOURCE[0]}")/../../packaging/example.quillorn.Quillorn.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
xprop -id "$window" WM_CLASS | grep -F "\"$wm_class\"" >/dev/null ||
  fail "the window's class is $(xprop -id "$window" WM_CLASS), the desktop entry's StartupWMClass \"$wm_class\""

# Prints "role<TAB>name" for every accessible of the program, or nothing
# while the program has not yet registered with AT-SPI.
accessibles() {
  timeout 20 "$python" - <<'PY' 2>>"$runtime/atspi.log"
import pyatspi

def walk(node, depth=0):
    if node is None or depth > 30:
        return
    print(f"{node.getRoleName()}\t{node.name}")
    for child in node:
        walk(child, depth + 1)

for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "quillorn":
        walk(app)
PY
}

# Each expected name with the roles it may have; roles are AT-SPI's names.
expected=(
  "Quillorn|frame"
  "Text File(s)|tree|tree table|table|list"
  "Progress|progress bar"
  "Choose output folder|push button|button"
  "Add Options|combo box"
)
all_named() {
  accessibles >"$runtime/tree" || return 1
  local entry name roles
  for entry in "${expected[@]}"; do
    name=${entry%%|*}
    roles=${entry#*|}
    awk -F'\t' -v name="$name" -v roles="|$roles|" \
      'index(roles, "|" $1 "|") && $2 == name { found = 1 } END { exit !found }' "$runtime/tree" ||
      return 1
  done
}
if ! poll all_named; then
  echo "the program's accessibility tree:"
  sed 's/^/  /' "$runtime/tree"
  sed 's/^/  at-spi: /' "$runtime/atspi.log" 2>/dev/null | tail -5
  fail "not every control carries its accessible name (expected: ${expected[*]})"
fi
echo "PASS: the window is a frame; the file list, progress bar, \"...\" button and operation selector are named; window class \"$wm_class\""
exit 0
