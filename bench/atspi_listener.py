# Listens on the AT-SPI bus as a screen reader does, registered for every
# object, window and focus event, and appends the monotonic time and type of
# each event it receives to the log named by its argument. Prints "ready"
# once registered. Run by the benchmark with Debian's python3 and pyatspi.
import sys
import time

import pyatspi

log = open(sys.argv[1], "a", buffering=1)


def on_event(event):
    log.write(f"{time.monotonic():.6f} {event.type}\n")


pyatspi.Registry.registerEventListener(on_event, "object", "window", "focus")
print("ready", flush=True)
pyatspi.Registry.start()
