/*
 * Undoes recorded runs from the window. undoNewestRun finds the newest journal in the folder and
 * declines when that run was fully undone before. Otherwise it asks Yes/No, naming the run, and on
 * Yes passes its id to undoRun. undoRun performs the undo and shows the counts along with the
 * outputs it left alone.
 */
#include "batch/undo_command.h"

#include "journal/recent_runs.h"
#include "journal/undo.h"
#include "platform/application_title.h"
#include "platform/dialogs.h"

namespace quillorn {
namespace {

// The outputs left alone, at most this many named in the message; the
// rest are counted.
constexpr int kLeftAloneNamed = 20;

QString OutcomeText(const UndoReport& report) {
  if (report.alreadyUndone) return QStringLiteral("This run was undone before; there is nothing left to undo.");
  QString text = QStringLiteral("Undo Run: %1").arg(UndoCountsLine(report));
  int named = 0;
  for (const UndoEntry& entry : report.entries) {
    if (entry.result != UndoResult::LeftAlone) continue;
    // named is compared before it is increased. With 25 outputs left alone, the first 20 are
    // named, the 21st adds "…and 5 more left alone", and the loop stops.
    if (named++ == kLeftAloneNamed) {
      text += QStringLiteral("\n…and %1 more left alone").arg(report.count(UndoResult::LeftAlone) - kLeftAloneNamed);
      break;
    }
    text += QStringLiteral("\nLeft alone: %1: %2").arg(entry.output, entry.reason);
  }
  return text;
}

QString Described(const RunJournal& run) {
  const QString when =
      run.header.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // A label, when set, is shown in place of the operation's name.
  const QString operation = run.header.label.isEmpty() ? run.header.operation : run.header.label;
  return QStringLiteral("the run of %1 (%2) into %3: %4")
      .arg(when, operation, run.header.outputFolder, CountsLine(run.counts.value_or(RunCounts())));
}

}  // namespace

void UndoCommand::undoRun(const QString& run_id) {
  const std::optional<UndoReport> report = UndoRecordedRun(folder_, run_id, clock_);
  // No report means the journal itself could not be read, which is told apart from an undo that
  // only partly succeeded.
  if (!report) {
    dialogs_.showMessage(QStringLiteral("The run's journal cannot be read: nothing was undone."),
                         ApplicationTitle(), MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  dialogs_.showMessage(OutcomeText(*report), ApplicationTitle(), MessageButtons::Ok,
                       report->complete() ? MessageIcon::None : MessageIcon::Warning);
}

void UndoCommand::undoNewestRun() {
  const std::optional<RunJournal> newest = NewestRun(folder_);
  if (!newest) {
    dialogs_.showMessage(QStringLiteral("There is no run to undo."), ApplicationTitle(),
                         MessageButtons::Ok, MessageIcon::None);
    return;
  }
  // Only a run whose earlier undo was complete is refused; a partly undone run is offered again.
  if (newest->undoCount > 0 && newest->undoComplete) {
    dialogs_.showMessage(QStringLiteral("The last run, %1, was undone before.").arg(Described(*newest)),
                         ApplicationTitle(), MessageButtons::Ok, MessageIcon::None);
    return;
  }
  const QString question =
      QStringLiteral("Undo %1?\n\nOutputs it replaced come back from the trash; outputs it made are "
                     "removed. A file changed since the run is left alone.")
          .arg(Described(*newest));
  if (dialogs_.showMessage(question, ApplicationTitle(), MessageButtons::YesNo, MessageIcon::None) ==
      MessageAnswer::Yes)
    undoRun(newest->header.id);
}

}  // namespace quillorn
