#pragma once

namespace quillorn {

// The points between the steps of replacing an output, where a process
// killed must still leave the old version in its place or in the trash.
enum class CommitStep {
  OldVersionKept,    // in the trash; the output still holds it too
  NewContentNamed,   // the whole new content has a hidden name beside it
  InPlaceWriteBegun, // in-place only: part of the new content is written
  StagedDurable,     // outputs written ahead: a batch of new contents is on disk,
                     // unnamed, before the first of them is put in place
};

// Called at every such point; nothing is called unless a test sets it, to
// send a signal exactly there.
using CommitStepHook = void (*)(CommitStep step);
void SetCommitStepHook(CommitStepHook hook);
void ReachCommitStep(CommitStep step);

}  // namespace quillorn
