/*
 * Holds one optional hook in an atomic pointer; ReachCommitStep passes each step to it, or does
 * nothing when none is set.
 */
#include "platform/commit_steps.h"

#include <atomic>

namespace quillorn {
namespace {

std::atomic<CommitStepHook> hook{nullptr};

}  // namespace

void SetCommitStepHook(CommitStepHook new_hook) { hook = new_hook; }

void ReachCommitStep(CommitStep step) {
  if (const CommitStepHook current = hook.load()) current(step);
}

}  // namespace quillorn
