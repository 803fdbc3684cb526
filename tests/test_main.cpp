#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
  // Widget tests run without a display unless one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Replaced outputs go to the trash; a private data folder keeps them out
  // of the user's own trash.
  const QTemporaryDir data_home;
  qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
  // Every run leaves a journal; a private state folder keeps them out of
  // the user's own.
  const QTemporaryDir state_home;
  qputenv("XDG_STATE_HOME", state_home.path().toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
