#!/usr/bin/env bash
# Starts the real program on a private X server under a dark desktop style
# (Adwaita-Dark) and uses it as a person would: the start button's caption is
# readable on the painted screen; the window, made larger, gives the room to
# the list and the start button moves down with the list's bottom edge;
# Alt+Down moves the selected row (the rows read through AT-SPI, as a screen
# reader reads them), and Return on the focused "Clear List" clears the list.
# Usage: window_on_desktops.sh PATH_TO_QUILLORN
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"

program=$(realpath "${1:?usage: $0 PATH_TO_QUILLORN}")
python=/usr/bin/python3
need_tools Xvfb xwininfo xdotool dbus-daemon "$python"
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
[ -n "$(find /usr/lib/*/qt6/plugins/styles -name 'adwaita*' 2>/dev/null)" ] ||
  fail "the Adwaita style for Qt 6 is not installed (Debian: adwaita-qt6)"
start_x_server
start_session_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_STYLE_OVERRIDE=Adwaita-Dark
mkdir -p "$runtime/in"
for name in a b c; do echo "$name" >"$runtime/in/$name.txt"; done
start_program "$program" "$runtime/in/a.txt" "$runtime/in/b.txt" "$runtime/in/c.txt"
poll new_window '^Quillorn$' || fail "no visible window titled Quillorn appeared"
main=$window

# How many pixels of the window's area X Y W H stand out from its most
# common colour by a contrast of 4.5:1 or more: a readable caption's strokes.
readable_pixels() {
  "$python" - "$main" "$@" <<'PY'
import ctypes, sys
from collections import Counter
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
window, left, top, width, height = (int(v, 0) for v in sys.argv[1:6])
display = x.XOpenDisplay(None)
image = x.XGetImage(display, window, left, top, width, height, 0xFFFFFFFF, 2)  # ZPixmap
if not image:
    sys.exit("cannot read the window's pixels")
pixels = [x.XGetPixel(image, i, j) & 0xFFFFFF for j in range(height) for i in range(width)]
def luminance(p):
    def channel(v):
        c = v / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(p >> 16) + 0.7152 * channel((p >> 8) & 255) + 0.0722 * channel(p & 255)
background = luminance(Counter(pixels).most_common(1)[0][0])
def contrast(p):
    a, b = luminance(p), background
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)
print(sum(1 for p in pixels if contrast(p) >= 4.5))
PY
}
caption_readable_at() { [ "$(readable_pixels 12 "$1" 512 19)" -ge 40 ]; }
nothing_at() { [ "$(readable_pixels 12 "$1" 512 19)" -eq 0 ]; }

# The start button at its designed place (390 pixels down, 27 high); 300
# pixels down, the option "Ask and apply different change for each file".
poll caption_readable_at 394 && ! nothing_at 300 ||
  fail "under Adwaita-Dark the start button's caption is not readable ($(readable_pixels 12 394 512 19) pixels stand out)"

# Larger by 240 pixels: the list takes them, the start button moves down.
xdotool windowsize --sync "$main" 776 700 || fail "cannot resize the window"
size_is() { xwininfo -id "$main" | grep -q "Width: $1" && xwininfo -id "$main" | grep -q "Height: $2"; }
poll size_is 776 700 || fail "the window did not take the size 776x700: $(xwininfo -id "$main" | grep -E 'Width|Height' | tr -d '\n')"
poll caption_readable_at 634 || fail "after resizing, the start button is not 240 pixels lower"
poll nothing_at 300 || fail "after resizing, the list does not fill the room the frames left"

# The list's rows, top to bottom, as AT-SPI gives them.
list_rows() {
  timeout 20 "$python" - <<'PY' 2>>"$runtime/atspi.log"
import pyatspi
def walk(node, depth=0):
    if node is None or depth > 30:
        return
    role = node.getRoleName()
    if role in ("table cell", "tree item", "list item") and node.name.endswith(".txt"):
        print(node.name.rsplit("/", 1)[-1])
    for child in node:
        walk(child, depth + 1)
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "quillorn":
        walk(app)
PY
}
rows_are() { [ "$(list_rows | tr '\n' ' ')" = "$* " ]; }
poll rows_are a.txt b.txt c.txt || fail "the list does not hold a, b, c: $(list_rows | tr '\n' ' ')"

# Click the first row, then Alt+Down: it moves below the second.
xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
xdotool mousemove --sync --window "$main" 60 40 click 1
xdotool key alt+Down
poll rows_are b.txt a.txt c.txt || fail "Alt+Down did not move the first row: $(list_rows | tr '\n' ' ')"

# From the list, Tab reaches "Clear List" in six steps; Return clicks it and
# the rows' area (below the list's heading) is left blank.
rows_painted() { ! nothing_at_rows; }
nothing_at_rows() { [ "$(readable_pixels 12 34 400 50)" -eq 0 ]; }
poll rows_painted || fail "the list's rows are not painted"
xdotool key Tab Tab Tab Tab Tab Tab Return
poll nothing_at_rows || fail "Return on \"Clear List\" left rows in the list"
echo "PASS: under Adwaita-Dark the caption is readable; the list takes a larger window's room; Alt+Down and Return work"
exit 0
