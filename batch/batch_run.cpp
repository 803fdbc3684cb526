#include "batch/batch_run.h"

#include "batch/batch_window.h"
#include "batch/output_name.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/application_title.h"
#include "platform/path_tests.h"
#include "text_ops/operations.h"
#include "platform/input_box.h"

namespace quillorn {
namespace {

const QString kNoFilesAdded = QStringLiteral("No files added.");
const QString kFolderDoesNotExist =
    QStringLiteral("Folder does not exist. Please select another folder.");
const QString kDone = QStringLiteral("Done.");
const QString kEntryIsBlank = QStringLiteral("Entry is blank");

// Step numbers of the branches that ask for one text x.
struct AddTextLines {
  int prompt;
  int apply;
};
AddTextLines LinesOfAddText(OperationId id) {
  switch (id) {
    case OperationId::AddToLineStarts: return {178, 186};
    case OperationId::AddToLineEnds: return {194, 202};
    default: return {266, 274};  // PrependText
  }
}

// Step numbers of the branches that ask for y, then x.
struct InsertLines {
  int promptY;
  int promptX;
  int apply;
};
InsertLines LinesOfInsert(OperationId id) {
  if (id == OperationId::InsertBeforeEach) return {210, 222, 230};
  return {238, 250, 258};
}

bool IsBlankOrCancelled(const std::optional<QString>& entry) {
  return !entry || entry->isEmpty();
}

}  // namespace

BatchRun::BatchRun(BatchWindow& window, FileSystem& files, Dialogs& dialogs, EventPump& pump)
    : window_(window),
      files_(files),
      dialogs_(dialogs),
      pump_(pump),
      procedure_(dialogs, procedure::kBatchRun) {}

void BatchRun::run() {
  procedure_.step(102, [&] { askFirst_ = Ask::Ask; });
  procedure_.step(104, [&] { askSecond_ = Ask::Ask; });

  bool empty_list = false;
  procedure_.step(106, [&] { empty_list = window_.fileCount() == 0; });
  if (empty_list) return showMessage(304, kNoFilesAdded);

  bool missing_folder = false;
  procedure_.step(108, [&] { missing_folder = !FolderExists(files_, window_.outputFolderText()); });
  if (missing_folder) return showMessage(302, kFolderDoesNotExist);

  bool separator = false;
  procedure_.step(110, [&] { separator = window_.operationText() == kSeparatorLabel; });
  if (!separator) {
    int count = 0;
    procedure_.step(112, [&] {
      cancelled_ = false;
      count = window_.fileCount();
    });
    for (int index = 1; index <= count; ++index) {
      if (!processFile(index)) return;  // the window was closed
    }
    showFinalMessage();
  }
  resetWindow();
}

bool BatchRun::processFile(int index) {
  if (!pump_.runPendingEvents()) return false;  // 116
  procedure_.step(118, [&] { window_.showBusyPointer(); });
  procedure_.step(120, [&] {
    const int rows_now = window_.fileCount();
    if (rows_now == 0) throw Failure(FailureKind::DivisionByZero);
    window_.setProgressValue(double(index) / rows_now * 100.0);
  });
  QString source;
  // A row that no longer exists (removed during the run) skips its file.
  if (!procedure_.step(122, [&] { source = window_.fileAt(index); })) return true;
  procedure_.step(124, [&] { window_.setProgressText(QStringLiteral("Processing: ") + FileNameOf(source)); });
  if (!pump_.runPendingEvents()) return false;  // 126

  const QString output_name = outputNameOf(source);
  QString output;
  procedure_.step(144, [&] { output = window_.outputFolderText() + kPathSeparator + output_name; });
  procedure_.step(146, [&] { outputWritten_ = false; });
  procedure_.step(148, [&] { window_.showBusyPointer(); });
  std::optional<OperationId> id;
  procedure_.step(150, [&] { id = OperationFor(window_.operationText()); });
  if (id) applyBranch(*id, index, source, output);
  procedure_.step(282, [&] {
    const auto status = files_.status(output);
    if (status && status->isRegularFile) outputWritten_ = true;
  });
  return true;
}

QString BatchRun::outputNameOf(const QString& source) {
  const QString file_name = FileNameOf(source);
  QString name;
  // A name without any "." has no extension to replace: the failure is
  // reported and the file is still written, under its whole name + ".txt".
  if (!procedure_.step(142, [&] { name = OutputNameFor(file_name); }))
    name = OutputNameWithoutExtension(file_name);
  return name;
}

void BatchRun::applyBranch(OperationId id, int index, const QString& source, const QString& output) {
  switch (id) {
    case OperationId::FindAndReplace: return findAndReplace(index, source, output);
    case OperationId::InsertBeforeEach:
    case OperationId::InsertAfterEach: return insertAroundEach(id, index, source, output);
    case OperationId::PrependLineBreak:
      procedure_.step(278, [&] { ApplyOperation(files_, id, {source, output}); });
      return;
    default: return addText(id, index, source, output);
  }
}

void BatchRun::findAndReplace(int index, const QString& source, const QString& output) {
  if (cancelled_) return;
  if (askFirst_ == Ask::Ask) {
    search_ = prompt(158, index, prompt::kSearchText, prompt::kFindAndReplaceTitle);
    if (search_) replacement_ = prompt(164, index, prompt::kReplacementText, prompt::kFindAndReplaceTitle);
    procedure_.step(168, [&] { askFirst_ = askFlagFromOptions(); });
  }
  if (cancelled_ || !search_ || !replacement_) return;
  procedure_.step(170, [&] {
    ApplyOperation(files_, OperationId::FindAndReplace, {source, *search_, *replacement_, output});
  });
}

void BatchRun::addText(OperationId id, int index, const QString& source, const QString& output) {
  if (cancelled_) return;
  const AddTextLines lines = LinesOfAddText(id);
  if (askFirst_ == Ask::Ask) {
    x_ = prompt(lines.prompt, index, prompt::kTextToAdd);
    procedure_.step(lines.prompt + 2, [&] { askFirst_ = askFlagFromOptions(); });
  }
  if (IsBlankOrCancelled(x_)) return;
  procedure_.step(lines.apply, [&] { ApplyOperation(files_, id, {source, *x_, output}); });
}

void BatchRun::insertAroundEach(OperationId id, int index, const QString& source,
                                const QString& output) {
  const InsertLines lines = LinesOfInsert(id);
  if (!cancelled_ && askFirst_ == Ask::Ask) {
    y_ = prompt(lines.promptY, index, prompt::kY);
    procedure_.step(lines.promptY + 2, [&] { askFirst_ = askFlagFromOptions(); });
  }
  if (cancelled_ || IsBlankOrCancelled(y_)) return;
  if (askSecond_ == Ask::Ask) {
    x_ = prompt(lines.promptX, index, prompt::kX);
    procedure_.step(lines.promptX + 2, [&] { askSecond_ = askFlagFromOptions(); });
  }
  if (IsBlankOrCancelled(x_)) return;
  procedure_.step(lines.apply, [&] { ApplyOperation(files_, id, {source, *x_, *y_, output}); });
}

BatchRun::Entry BatchRun::prompt(int line, int index, const QString& text, const QString& title) {
  Entry entry;
  procedure_.step(line, [&] {
    const QString prefix =
        window_.askForEachFile() ? QStringLiteral("File %1. ").arg(index) : QString();
    entry = InputBox(dialogs_, prefix + text, title);
  });
  if (!entry) cancelled_ = true;
  return entry;
}

BatchRun::Ask BatchRun::askFlagFromOptions() {
  return window_.sameChangeForAllFiles() ? Ask::Keep : Ask::Ask;
}

void BatchRun::showFinalMessage() {
  if (cancelled_) return;
  if (outputWritten_)
    showMessage(290, kDone);
  else
    showMessage(294, kEntryIsBlank);
}

void BatchRun::resetWindow() {
  procedure_.step(296, [&] { window_.showDefaultPointer(); });
  procedure_.step(298, [&] { window_.setProgressValue(0); });
  procedure_.step(300, [&] { window_.setProgressText(QStringLiteral("Progress Bar")); });
}

void BatchRun::showMessage(int line, const QString& text) {
  procedure_.step(line, [&] {
    dialogs_.showMessage(text, ApplicationTitle(), MessageButtons::Ok, MessageIcon::None);
  });
}

}  // namespace quillorn
