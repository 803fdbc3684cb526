// The start-up steps that make the window usable. They move into Form_Load
// when the start-up procedure is built.

#include <QComboBox>

#include "platform/platform.h"
#include "shell/error_report.h"
#include "text_ops/catalogue.h"
#include "ui/file_list_column.h"
#include "ui/form1.h"
#include "ui/look_and_feel.h"

namespace quillorn {

void Form1::runStartUpSteps() {
  ReportingProcedure load(platform_.dialogs, this, procedure::kFormLoad);
  load.step(102, [&] { SetCaption(*this); });
  load.step(102, [&] { SetWindowIcon(*this); });
  load.step(102, [&] { SetUpApplicationTitle(); });
  load.step(104, [&] { ApplySkinIfPresent(*this); });
  bool handCursorFileExists = false;
  // The check and the load are separate steps: a failing check is reported on its own and leaves
  // the flag false, so the load step then does nothing.
  load.step(106, [&] { handCursorFileExists = HandCursorFileExists(platform_); });
  load.step(108, [&] {
    if (handCursorFileExists) LoadHandCursor(*this);
  });
  load.step(128, [&] { AddFileListColumn(*this); });
  load.step(130, [&] { SetFileListColumnWidth(*this); });
  // Each catalogue entry gets its own report line, two apart starting at 132: the third entry is
  // reported as 136.
  int line = 132;
  for (const CatalogueEntry& entry : OperationCatalogue()) {
    load.step(line, [&] { combo1_->addItem(entry.label); });
    line += 2;
  }
}

}  // namespace quillorn
