#include "shell/load_samples_command.h"

#include "platform/platform.h"
#include "shell/load_samples_steps.h"
#include "shell/sample_files.h"

namespace quillorn {
namespace {

namespace step = load_samples_step;

}  // namespace

LoadSamplesCommand::LoadSamplesCommand(Platform& platform, FileListModel& list)
    : platform_(platform), list_(list), procedure_(platform.dialogs, step::kProcedure) {}

void LoadSamplesCommand::run() {
  // Whether the window was closed meanwhile does not matter: nothing follows.
  procedure_.step(step::kLoadSamples, [&] {
    [[maybe_unused]] const bool window_open = LoadSampleFiles(platform_, list_);
  });
}

}  // namespace quillorn
