// Filling the list: a folder scan, the file dialog, dropped files and the
// sample files.

#include <QDragMoveEvent>
#include <QDropEvent>

#include "file_list/add_files_command.h"
#include "file_list/drop_command.h"
#include "file_list/dropped_paths.h"
#include "shell/add_folder_command.h"
#include "shell/load_samples_command.h"
#include "ui/form1.h"
#include "ui/form1_command_windows.h"

namespace quillorn {

// "Add All File(s) In Folder".
void Form1::PushButton1_Click() {
  Form1PointerWindow pointer(*this);
  AddFolderCommand(platform_, *fileList_, pointer).run();
}

// "Load Sample/Example Files".
void Form1::PushButton3_Click() { LoadSamplesCommand(platform_, *fileList_).run(); }

// "Add Text File(s)".
void Form1::PushButton4_Click() { AddFilesCommand(platform_, *fileList_).run(); }

void Form1::ListView1_OLEDragOver(QDragMoveEvent* event) {
  if (!OffersLocalFiles(event->mimeData())) event->ignore();
}

void Form1::ListView1_OLEDragDrop(QDropEvent* event) {
  DropCommand(platform_, *fileList_).run(DroppedPaths(event->mimeData()));
}

}  // namespace quillorn
