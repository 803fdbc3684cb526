# Shared by the end-to-end checks: a private X server and private folders
# for the program, polling without fixed sleeps, and the program's windows.
# Source it, then call need_tools, start_x_server and start_program.

timeout_ms=30000
poll_ms=20

runtime=$(mktemp -d)
chmod 700 "$runtime"
xvfb_pid=""
bus_pid=""
program_pid=""
program_log=$runtime/program.log
window=""

cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

# Prints the failure and what the program wrote, then ends the check.
fail() {
  echo "FAIL: $*"
  [ -s "$program_log" ] && sed 's/^/  program: /' "$program_log"
  exit 1
}

need_tools() {
  local tool
  for tool in "$@"; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done
}

# Runs "$@" every poll_ms until it succeeds; fails after timeout_ms.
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
# accepts connections, so parallel runs never collide. Without -noreset a
# client that connects while the last one leaves is refused now and then.
# The program's settings and trash go to private folders, never the user's own.
start_x_server() {
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display_written() { [ -s "$runtime/display" ]; }
  poll display_written || { cat "$runtime/xvfb.log"; fail "Xvfb did not start"; }
  export DISPLAY=":$(tr -d '[:space:]' <"$runtime/display")"
  export XDG_RUNTIME_DIR=$runtime HOME=$runtime XDG_CONFIG_HOME=$runtime/config XDG_DATA_HOME=$runtime/data
  export XDG_STATE_HOME=$runtime/state
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  poll xwininfo -root >/dev/null 2>&1 || fail "no connection to Xvfb on $DISPLAY"
}

# A private session bus, for the checks that need one (AT-SPI starts its own
# bus and registry through it); the address goes to the program.
start_session_bus() {
  dbus-daemon --session --nofork --print-address=3 3>"$runtime/bus" >"$runtime/bus.log" 2>&1 &
  bus_pid=$!
  bus_written() { [ -s "$runtime/bus" ]; }
  poll bus_written || { cat "$runtime/bus.log"; fail "dbus-daemon did not start"; }
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$runtime/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

# Starts the program given, with any further arguments as its own.
start_program() {
  (cd "$runtime" && exec "$@") >>"$program_log" 2>&1 &
  program_pid=$!
}

program_running() { kill -0 "$program_pid" 2>/dev/null; }

# Succeeds with the id of a visible window of the program in $window: one
# whose name matches $1 (a regular expression) and whose id is none of the
# further arguments. Dialogs share the main window's title, so they are told
# apart by id. Ends the check when the program is gone.
new_window() {
  local pattern=$1 id
  shift
  program_running || fail "the program ended unexpectedly"
  for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --name "$pattern" 2>/dev/null); do
    [[ " $* " == *" $id "* ]] || { window=$id; return 0; }
  done
  return 1
}

window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Asks a window to close as a window manager would: a WM_DELETE_WINDOW
# message, the same as the close button of its frame.
close_window() {
  python3 - "$1" <<'EOF'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.POINTER(Event)]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = int(sys.argv[1])
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event))
x.XCloseDisplay(display)  # flushes the message
EOF
}

# The main window ($main) gets the focus only when asked, as no window
# manager runs; then a click at a window-relative point.
click() {
  xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
  xdotool mousemove --sync --window "$main" "$1" "$2" click 1
}

# Waits for a dialog to take the focus, presses the keys given, and waits for
# it to close.
answer() {
  local dialog=$1
  shift
  poll has_focus "$dialog" || fail "dialog $dialog never took the focus"
  xdotool key "$@"
  poll window_gone "$dialog" || fail "dialog $dialog stayed open after the keys $*"
}
