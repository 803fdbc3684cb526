/*
 * The column width is turned from twips into pixels by integer division, dropping any remainder,
 * and the view then keeps it following the list's width.
 */
#include "ui/file_list_column.h"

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
  form.fileListView()->setFollowingColumnWidth(kColumnWidthTwips / kTwipsPerPixel);
}

}  // namespace quillorn
