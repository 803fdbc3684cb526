#pragma once

#include <QStringList>

namespace quillorn {

class FileListModel;
struct Platform;

// Files and folders dropped on the list: files are listed as delivered,
// folders with their whole trees. A drop has no failure report of its own;
// a failure ends the path at hand and the next one is listed. The drop
// shows no busy pointer, so the list can still be edited while a dropped
// folder is scanned.
class DropCommand {
 public:
  DropCommand(Platform& platform, FileListModel& list);

  // Returns at once, touching no widget, when the window is closed meanwhile.
  void run(const QStringList& dropped_paths);

 private:
  Platform& platform_;
  FileListModel& list_;
};

}  // namespace quillorn
