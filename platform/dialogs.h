#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/preview_content.h"

namespace quillorn {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Warning };
enum class MessageAnswer { Ok, Yes, No };

// The message that ends a run: its text ("Done."), a line of counts, the
// list the "Show Details…" button shows (none when empty), and whether the
// run can be undone. Its buttons are OK (the default), "Open Output
// Folder" and, when undoable, "Undo Run".
struct RunReportMessage {
  QString text;
  QString counts;
  QString details;
  bool undoable = false;
};
enum class RunReportAnswer { Ok, OpenOutputFolder, UndoRun };

// What the file-open dialog gives back: nothing on Cancel, otherwise the
// chosen files' full paths in the dialog's order.
struct OpenFilesResult {
  QStringList paths;
  bool cancelled() const { return paths.isEmpty(); }
};

// What the failure box gives back: whether the user ticked "Don't show more
// errors in this run" before closing it.
struct FailureBoxAnswer {
  bool silenceRest = false;
};

// Every dialog the program shows. The Qt one shows real modal dialogs; tests
// use a scripted double that records what was asked and returns queued
// answers. Titles are always given: callers pass the application title when
// a box has none of its own. Boxes belong to the main window; the
// implementation knows it, so callers never pass a window.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual MessageAnswer showMessage(const QString& text, const QString& title,
                                    MessageButtons buttons, MessageIcon icon) = 0;

  // The failure report: a warning box with an OK button, its text, then
  // path_line (the path that failed; none when empty) apart from it, and,
  // when offer_silence, the check box "Don't show more errors in this run".
  virtual FailureBoxAnswer showFailure(const QString& text, const QString& title,
                                       const QString& path_line, bool offer_silence) = 0;

  // The typed text, or nothing when the user cancelled or closed the box.
  virtual std::optional<QString> askText(const QString& prompt,
                                         const QString& title, const QString& default_text) = 0;

  // A folder's path, or the empty text on Cancel.
  virtual QString pickFolder(const QString& title, const QString& start_folder) = 0;

  virtual OpenFilesResult openFiles(const QString& title, const QString& filter) = 0;

  // The box that ends a run; see RunReportMessage. Closing it answers Ok.
  virtual RunReportAnswer showRunReport(const RunReportMessage& message, const QString& title) = 0;

  // Shows one file's text before and after an operation, read-only, until
  // the user closes it (Escape closes it too).
  virtual void showPreview(const PreviewContent& content) = 0;
};

}  // namespace quillorn
