#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/preview_content.h"

namespace quillorn {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Warning };
enum class MessageAnswer { Ok, Yes, No };

// What the file-open dialog gives back: nothing on Cancel, otherwise the
// chosen files' full paths in the dialog's order.
struct OpenFilesResult {
  QStringList paths;
  bool cancelled() const { return paths.isEmpty(); }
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

  // The typed text, or nothing when the user cancelled or closed the box.
  virtual std::optional<QString> askText(const QString& prompt,
                                         const QString& title, const QString& default_text) = 0;

  // A folder's path, or the empty text on Cancel.
  virtual QString pickFolder(const QString& title, const QString& start_folder) = 0;

  virtual OpenFilesResult openFiles(const QString& title, const QString& filter) = 0;

  // Shows one file's text before and after an operation, read-only, until
  // the user closes it (Escape closes it too).
  virtual void showPreview(const PreviewContent& content) = 0;
};

}  // namespace quillorn
