#pragma once

#include <QString>
#include <optional>

#include "platform/write_outcome.h"

namespace quillorn {

// What an undo does to the files a run wrote. Each step first checks that
// the file at the output path is still the very file the run left there.

// The regular file at path (not followed if it is a link) as a WrittenFile,
// its content hashed; nothing when no regular file is there or it cannot be
// read.
std::optional<WrittenFile> FileNow(const QString& path);

// Why a step was not done; empty when it was.
using PutBackRefusal = QString;

// Puts the old version kept at trash_file back at output, in place of the
// file the run wrote there (written), and removes its trash record
// trash_info. The old version is renamed back where it is on the output's
// file system, and otherwise copied into a temporary file beside the
// output that then takes its place. Nothing is changed when the output is
// no longer what the run wrote or the old version is no longer in the trash.
PutBackRefusal PutBackOldVersion(const QString& trash_file, const QString& trash_info,
                                 const QString& output, const WrittenFile& written);

// Removes the output the run made, only while it is still what the run
// wrote.
PutBackRefusal RemoveRunOutput(const QString& output, const WrittenFile& written);

// The refusal for a file that is no longer what the run wrote.
QString ChangedSinceTheRun();

}  // namespace quillorn
