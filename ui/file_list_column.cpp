#include "ui/file_list_column.h"

#include <QHeaderView>

#include "file_list/file_list_model.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/twips.h"

namespace quillorn {

namespace {
constexpr int kColumnWidthTwips = 7000;
}

void AddFileListColumn(MainWindow& form) { form.fileList().setHeading(kFileListHeading); }

void SetFileListColumnWidth(MainWindow& form) {
  form.fileListView()->header()->resizeSection(0, kColumnWidthTwips / kTwipsPerPixel);
}

}  // namespace quillorn
