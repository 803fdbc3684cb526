#pragma once

// A run that prepares rows ahead on worker threads, with the default limits,
// over the real disk watched from those threads: the ground for tests of what
// happens to a source between its read ahead and its turn.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "batch/output_name.h"
#include "batch/window_batch_run.h"
#include "support/fake_batch_window.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_event_pump.h"
#include "support/temp_files.h"
#include "support/worker_watched_file_system.h"
#include "text_ops/operation_table.h"

namespace quillorn::testing {

// Large enough to be prepared ahead, small enough to be held.
inline const qint64 kPreparedSize = 100 * 1024;

class ReadAheadTest : public ::testing::Test {
 protected:
  TempFolder in, out;
  FakeBatchWindow window;
  ScriptedDialogs dialogs;
  WorkerWatchedFileSystem files;
  ScriptedEventPump pump;

  void SetUp() override {
    window.outputFolder = out.path();
    window.operation = RowOf(OperationId::AddToLineStarts).label;
    dialogs.inputAnswers.push_back(QStringLiteral("> "));
  }

  // Lists a file; its content last changed an hour ago, so that a change
  // now moves its times however coarse the file system's clock.
  QString add(const QString& name, const QByteArray& bytes) {
    const QString path = in.write(name, bytes);
    const struct timespec hour_ago[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), hour_ago, 0);
    window.files << path;
    return path;
  }

  // Runs the list; when the window has reached source's row, and once a
  // worker has taken it ahead (read it, if it would), change() runs before
  // the row is written.
  void runChangingAtItsTurn(const QString& source, const std::function<void()>& change) {
    const QString shown = QStringLiteral("Processing: ") + FileNameOf(source);
    bool changed = false;
    pump.onPump = [&](int) {
      if (changed || window.progressTexts.isEmpty() || window.progressTexts.last() != shown) return;
      changed = true;
      EXPECT_TRUE(files.waitForWorkerToLetGo(source)) << "not read ahead";
      change();
    };
    run();
    pump.onPump = nullptr;
    EXPECT_TRUE(changed);
  }

  void run() { WindowBatchRun(window, files, dialogs, pump).run(); }
};

}  // namespace quillorn::testing
