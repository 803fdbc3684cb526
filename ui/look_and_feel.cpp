#include "ui/look_and_feel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QIcon>
#include <QRadioButton>

#include "platform/file_system.h"
#include "platform/path_tests.h"
#include "platform/platform.h"
#include "platform/product.h"
#include "ui/colours.h"
#include "ui/cursor_file.h"
#include "ui/main_window.h"

// The icon is compiled into the static core library, whose resource
// registration the linker would drop unless something refers to it.
static void LoadCompiledResources() { Q_INIT_RESOURCE(resources); }

namespace quillorn {
namespace {

bool IsFile(FileSystem& files, const QString& path) {
  const std::optional<PathStatus> status = StatusOrNothing(files, path);
  return status && !status->isDirectory;
}

// Frames, option buttons, check boxes and labels share the window's colour
// under a skin; every other kind of control keeps its own.
bool TakesSkinColour(const QWidget* control) {
  return qobject_cast<const QGroupBox*>(control) || qobject_cast<const QRadioButton*>(control) ||
         qobject_cast<const QCheckBox*>(control) || qobject_cast<const QLabel*>(control);
}

}  // namespace

QString SkinFilePath(const Platform& platform) {
  return platform.programFolder + QStringLiteral("/x/o.cjs");
}

QString HandCursorFilePath(const Platform& platform) {
  return platform.programFolder + QStringLiteral("/HAND-M.CUR");
}

void SetCaption(MainWindow& form) { form.setWindowTitle(kProductTitle); }

void SetWindowIcon(MainWindow& form) {
  LoadCompiledResources();
  form.setWindowIcon(QIcon(QStringLiteral(":/quillorn.svg")));
}

void ApplySkinIfPresent(MainWindow& form) {
  Platform& platform = form.platform();
  const QString skin = SkinFilePath(platform);
  if (!IsFile(platform.files, skin)) return;
  SetBackground(&form, ButtonFace());
  for (QWidget* control : form.findChildren<QWidget*>())
    if (TakesSkinColour(control)) SetBackground(control, ButtonFace());
  form.setStyleSheet(QString::fromUtf8(platform.files.readWholeFile(skin)));
}

bool HandCursorFileExists(const Platform& platform) {
  return IsFile(platform.files, HandCursorFilePath(platform));
}

void LoadHandCursor(MainWindow& form) {
  Platform& platform = form.platform();
  form.setCustomPointer(CursorFromFile(platform.files.readWholeFile(HandCursorFilePath(platform))));
}

}  // namespace quillorn
