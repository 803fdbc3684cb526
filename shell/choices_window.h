#pragma once

#include <QString>

namespace quillorn {

// The controls that hold the user's stored choices, as start-up and the
// store handlers see them: the operation selector, the option pair and the
// output folder field. The "quietly" setters change a control without
// running its change handler.
class ChoicesWindow {
 public:
  virtual ~ChoicesWindow() = default;

  virtual int operationCount() = 0;
  virtual int selectedOperation() = 0;  // -1: no row selected
  virtual void selectOperationQuietly(int index) = 0;

  virtual bool sameChangeForAllFiles() = 0;  // "Apply same change to all files"
  virtual bool askForEachFile() = 0;         // "Ask and apply different change for each file"
  virtual void setSameChangeForAllFilesQuietly(bool selected) = 0;
  virtual void setAskForEachFileQuietly(bool selected) = 0;

  virtual QString outputFolderText() = 0;
  virtual void setOutputFolderTextQuietly(const QString& text) = 0;
};

}  // namespace quillorn
