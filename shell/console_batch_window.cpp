/*
 * Serves a batch run from fixed command-line values and the collected list. The only thing it
 * forwards is the row the run is working on.
 */
#include "shell/console_batch_window.h"

#include "file_list/file_list_model.h"
#include "shell/batch_tally.h"

namespace quillorn {

ConsoleBatchWindow::ConsoleBatchWindow(const FileListModel& list, QString output_folder,
                                       QString operation_label, BatchTally& tally)
    : list_(list),
      outputFolder_(std::move(output_folder)),
      operationLabel_(std::move(operation_label)),
      tally_(tally) {}

int ConsoleBatchWindow::fileCount() { return list_.count(); }

QString ConsoleBatchWindow::fileAt(int index) { return list_.textAt(index); }

void ConsoleBatchWindow::rowAtHand(int index, const QString& source) {
  // The tally ignores an index outside the rows it was given; a valid one also redraws the
  // progress line.
  tally_.setCurrentRow(index, source);
}

}  // namespace quillorn
