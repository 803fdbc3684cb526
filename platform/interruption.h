#pragma once

namespace quillorn {

// SIGINT, SIGTERM and SIGHUP, caught instead of ending the process at once,
// so that a run can end between two files: the file being written is
// finished whole and the run says what it did.

// From now on those signals are only noted. Returns false when they could
// not be caught.
bool CatchInterruptions();

// Lets the signals end the process again, and forgets any that were noted.
void ReleaseInterruptions();

// The signal noted since CatchInterruptions(), or 0 when none was.
int InterruptionSignal();

}  // namespace quillorn
