#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

// The core's tests need no display and no GUI library: an event loop of Qt
// Core is all they run in.
int main(int argc, char* argv[]) {
  // Replaced outputs go to the trash; a private data folder keeps them out
  // of the user's own trash.
  const QTemporaryDir data_home;
  qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
  // Every run leaves a journal; a private state folder keeps them out of
  // the user's own.
  const QTemporaryDir state_home;
  qputenv("XDG_STATE_HOME", state_home.path().toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
