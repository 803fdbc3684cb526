// The run's dialogs in front of the real main window, with the real Qt
// dialogs: the failure box names the path and can keep the rest of the run
// quiet, and a close request for the window while a box or a prompt is
// open closes that dialog first and ends the run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "file_list/file_list_model.h"
#include "platform/failure.h"
#include "platform_gui/qt_dialogs.h"
#include "support/temp_files.h"
#include "tests/support/test_platform.h"
#include "ui/main_window.h"

namespace quillorn {
namespace {

using testing::TempFolder;

constexpr int kLineStarts = 0;
constexpr int kEnter = 6;  // "Add enter to beginning of first line": asks nothing

// Hands every modal dialog that shows to act, which must close it, as long
// as it lives.
class EveryModal {
 public:
  explicit EveryModal(std::function<void(QWidget* dialog)> act) {
    QObject::connect(&poll_, &QTimer::timeout, [this, act = std::move(act)] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog && dialog->isVisible()) act(dialog);
    });
    poll_.start(0);
  }

 private:
  QTimer poll_;
};

// What a failure box showed.
struct SeenFailureBox {
  QString informativeText;
  QString checkBoxText;  // empty without a check box
};

SeenFailureBox Seen(const QMessageBox& box) {
  return {box.informativeText(), box.checkBox() ? box.checkBox()->text() : QString()};
}

// Sends the window the close request its close button gives, while dialog
// is open in front of it; returns whether that closed the dialog. One that
// stayed open is closed here, so that a fault fails the test instead of
// hanging it.
bool RequestCloseBehind(MainWindow& form, QWidget& dialog) {
  QCloseEvent close;
  QCoreApplication::sendEvent(form.windowHandle(), &close);
  if (!dialog.isVisible()) return true;
  dialog.close();
  return false;
}

class DialogsInFrontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<MainWindow>(platform);
    dialogs.setOwner(form.get());
    form->show();
    form->outputFolderField()->setText(out.path());
    form->sameChangeOption()->setChecked(true);
  }

  void addSources(const QStringList& names) {
    for (const QString& name : names) form->fileList().append(in.write(name, "text\n"));
  }
  void refuseWritesOf(const QString& output_name) {
    test.files.beforeWrite = [output_name](const QString& path) {
      if (output_name.isEmpty() || path.endsWith('/' + output_name))
        throw Failure(FailureKind::PermissionDenied);
    };
  }
  void start(int operation) {
    form->operationSelector()->setCurrentIndex(operation);
    form->startButton()->click();
  }
  bool outputExists(const QString& name) const { return QFile::exists(out.file(name)); }

  testing::TestPlatform test;
  QtDialogs dialogs;
  Platform platform{test.files,   dialogs,    test.pump,   test.settings,
                    test.desktop, test.clock, test.random, test.programFolder.path()};
  TempFolder in;
  TempFolder out;
  std::unique_ptr<MainWindow> form;
};

// A read-only output folder and twenty files: one ticked box, then only
// the run's final message. The next run offers the check box again.
TEST_F(DialogsInFrontTest, TickedFailureBoxSilencesTheRestOfTheRunAndTheNextRunShowsBoxesAgain) {
  QStringList names;
  for (int i = 1; i <= 20; ++i) names << QStringLiteral("f%1.doc").arg(i);
  addSources(names);
  refuseWritesOf(QString());
  std::vector<SeenFailureBox> boxes;
  QStringList messages;
  bool tick = true;
  EveryModal answer([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    if (box->windowTitle() == "Application Error") {
      boxes.push_back(Seen(*box));
      if (tick && box->checkBox()) box->checkBox()->click();
    } else {
      messages << box->text();
    }
    box->button(QMessageBox::Ok)->click();
  });

  start(kEnter);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].informativeText, "Output: " + out.file("f1.txt"));
  EXPECT_EQ(boxes[0].checkBoxText, "Don't show more errors in this run");
  EXPECT_EQ(messages, QStringList{"Entry is blank"});

  boxes.clear();
  tick = false;
  start(kEnter);
  EXPECT_EQ(boxes.size(), 20u);
  EXPECT_EQ(boxes.back().informativeText, "Output: " + out.file("f20.txt"));
}

// The close request while the failure box of the second file is open: the
// box closes, the window closes, the run ends there, and nothing else
// opens.
TEST_F(DialogsInFrontTest, CloseRequestWhileTheFailureBoxIsOpenClosesItAndEndsTheRun) {
  addSources({"a.doc", "b.doc", "c.doc"});
  refuseWritesOf("b.txt");
  QStringList titles;
  bool closed_by_request = false;
  EveryModal answer([&](QWidget* dialog) {
    titles << dialog->windowTitle();
    closed_by_request = RequestCloseBehind(*form, *dialog);
  });

  start(kEnter);

  EXPECT_EQ(titles, QStringList{"Application Error"});
  EXPECT_TRUE(closed_by_request);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(test.pump.windowClosed());
  EXPECT_TRUE(outputExists("a.txt"));
  EXPECT_FALSE(outputExists("c.txt"));
}

// The same with the prompt for the text to add: it closes as cancelled and
// nothing is written.
TEST_F(DialogsInFrontTest, CloseRequestWhileThePromptIsOpenCancelsItAndEndsTheRun) {
  addSources({"a.doc", "b.doc"});
  std::vector<bool> prompts;
  bool closed_by_request = false;
  EveryModal answer([&](QWidget* dialog) {
    prompts.push_back(qobject_cast<QInputDialog*>(dialog) != nullptr);
    closed_by_request = RequestCloseBehind(*form, *dialog);
  });

  start(kLineStarts);

  EXPECT_EQ(prompts, std::vector<bool>{true});
  EXPECT_TRUE(closed_by_request);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(outputExists("a.txt"));
  EXPECT_FALSE(outputExists("b.txt"));
}

}  // namespace
}  // namespace quillorn
