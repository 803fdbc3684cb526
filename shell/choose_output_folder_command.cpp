/*
 * Runs the steps of the "..." button through a reporting procedure, in order, so that a failure
 * report names the step that failed. It picks a folder, stores it as a setting, and fills the
 * output folder field with one final separator. Filling the field runs the field's own change
 * handler.
 */
#include "shell/choose_output_folder_command.h"

#include "platform/dialogs.h"
#include "platform/platform.h"
#include "shell/choose_output_folder_steps.h"
#include "shell/output_folder.h"
#include "shell/settings.h"

namespace quillorn {
namespace {

namespace step = choose_output_folder_step;

}  // namespace

ChooseOutputFolderCommand::ChooseOutputFolderCommand(Platform& platform, OutputFolderWindow& window)
    : platform_(platform),
      window_(window),
      procedure_(platform.dialogs, step::kProcedure) {}

void ChooseOutputFolderCommand::run() {
  SettingsStore& settings = platform_.settings;
  const QString chosen =
      procedure_
          .valueOf(step::kPickFolder,
                   [&] {
                     // The picker opens at the folder stored in settings.
                     const QString last_folder = GetSetting(settings, setting::kLastFolder);
                     return platform_.dialogs.pickFolder(kPickFolderPrompt, last_folder);
                   })
          .value_or(QString());
  UnreportedStep(step::kStopWhenCancelled);
  // An empty result ends the run here, whether the picker was cancelled or the step gave no value.
  // Nothing is stored and the field is left as it was.
  if (chosen.isEmpty()) return;
  procedure_.step(step::kStoreChosenFolder,
                  [&] { SaveSetting(settings, setting::kLastFolderDot, chosen); });
  const bool ends_with_separator =
      procedure_.valueOf(step::kTestFinalSeparator, [&] { return EndsWithSeparator(chosen); })
          .value_or(false);
  // Both steps set the same text through OutputFolderFieldText; they differ only in the step
  // number a failure report shows.
  const int set_field =
      ends_with_separator ? step::kSetFieldAsChosen : step::kSetFieldAddingSeparator;
  procedure_.step(set_field, [&] { window_.setOutputFolderText(OutputFolderFieldText(chosen)); });
}

}  // namespace quillorn
