/*
 * Records what a batch run shows; progressAllShown_ is true only while no pointer or progress
 * change has come after the latest showProgressNow.
 */
#include "tests/support/fake_batch_window.h"

#include "platform/failure.h"

namespace quillorn::testing {

QString FakeBatchWindow::fileAt(int index) {
  // Rows are numbered from 1, so row 1 is files[0]. Row 0 or any row past the end throws
  // SubscriptOutOfRange.
  if (index < 1 || index > files.size()) throw Failure(FailureKind::SubscriptOutOfRange);
  return files[index - 1];
}

void FakeBatchWindow::notePointer(Pointer pointer) {
  pointers.push_back(pointer);
  // Any change of pointer or progress clears the flag until the next showProgressNow.
  progressAllShown_ = false;
}

void FakeBatchWindow::setProgressValue(double percent) {
  progressValues.push_back(percent);
  progressAllShown_ = false;
}

void FakeBatchWindow::setProgressText(const QString& text) {
  progressTexts << text;
  progressAllShown_ = false;
}

void FakeBatchWindow::showProgressNow() {
  ++showProgressNowCalls;
  progressAllShown_ = true;
}

}  // namespace quillorn::testing
