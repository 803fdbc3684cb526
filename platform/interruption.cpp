#include "platform/interruption.h"

#include <signal.h>

namespace quillorn {
namespace {

volatile sig_atomic_t noted_signal = 0;

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};

void NoteSignal(int signal_number) { noted_signal = signal_number; }

bool SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Reads and writes in progress go on: the file at hand is finished whole.
  action.sa_flags = SA_RESTART;
  bool all = true;
  for (const int signal_number : kCaught) all = ::sigaction(signal_number, &action, nullptr) == 0 && all;
  return all;
}

}  // namespace

bool CatchInterruptions() {
  noted_signal = 0;
  return SetHandler(NoteSignal);
}

void ReleaseInterruptions() {
  SetHandler(SIG_DFL);
  noted_signal = 0;
}

int InterruptionSignal() { return noted_signal; }

}  // namespace quillorn
