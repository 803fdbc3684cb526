#include "tests/support/fake_batch_window.h"

#include "platform/failure.h"

namespace quillorn::testing {

QString FakeBatchWindow::fileAt(int index) {
  if (index < 1 || index > files.size()) throw Failure(FailureKind::SubscriptOutOfRange);
  return files[index - 1];
}

}  // namespace quillorn::testing
