#pragma once

#include <QByteArray>
#include <QSet>
#include <optional>
#include <mutex>

#include "platform/output_target.h"

namespace quillorn {

// The folder a run writes its outputs to, walked under the link rule once
// and then held open: every output in it is found relative to the folder
// held, so a name on its path swapped for a link later cannot send a write
// elsewhere, and an output costs no walk of its own. A path in another
// folder (the window's output folder changed mid-run) is walked, and its
// folder held in place of the old one. Safe to use from several threads.
class OutputFolder {
 public:
  // Outputs are found through the held folder from now on...
  void begin();
  // ...and walked one by one again from now on; the folder is let go.
  void end();

  // The file native_path names (platform/output_target.h). Throws Failure.
  OutputTarget find(const QByteArray& native_path);

  // The file native_path names where it lies in the folder held, for an
  // output written ahead; nothing otherwise. A name that was not in the
  // folder when it was taken is not looked up: a file made there since is
  // found when the output is put in place. Throws Failure.
  std::optional<OutputTarget> findInHeldFolder(const QByteArray& native_path);

  // After a write into the folder held failed: where that folder has been
  // removed meanwhile, lets it go, so that the next find() walks the path
  // again (which may lead to a folder made anew, or tell that none is
  // there), and returns true.
  bool letGoIfRemoved();

 private:
  bool hold(const QByteArray& folder_path);
  OutputTarget heldTarget(const QByteArray& name) const;

  std::mutex mutex_;
  bool on_ = false;
  QByteArray path_;  // as given, without the file name
  SharedFd folder_;
  QByteArray walkedPath_;
  bool hasDefaultAcl_ = false;
  bool syncsWhole_ = false;
  QSet<QByteArray> namesWhenHeld_;
};

}  // namespace quillorn
