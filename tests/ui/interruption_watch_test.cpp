#include "ui/interruption_watch.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QDialog>
#include <QTest>
#include <QWidget>

#include "platform/interruption.h"
#include "ui/window_closing.h"

namespace quillorn {
namespace {

// A caught SIGTERM reaches the window's event loop, and the window closes
// as its close button would, after the dialog in front of it.
TEST(InterruptionWatchTest, ASignalClosesTheDialogInFrontAndThenTheWindow) {
  QWidget window;
  window.show();
  QDialog dialog(&window);
  dialog.setModal(true);
  dialog.show();
  ASSERT_TRUE(CatchInterruptions());
  int calls = 0;
  InterruptionWatch watch([&](int signal_number) {
    ++calls;
    EXPECT_EQ(signal_number, SIGTERM);
    CloseWithDialogsInFront(window);
  });
  ::raise(SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
  EXPECT_FALSE(dialog.isVisible());
  QTest::qWait(500);
  EXPECT_EQ(calls, 1);
  ReleaseInterruptions();
}

}  // namespace
}  // namespace quillorn
