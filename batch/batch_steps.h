#pragma once

#include "text_ops/catalogue.h"

// The step numbers of the batch run, as its failure reports show them.
namespace quillorn::batch_step {

constexpr int kResetFirstAnswer = 102;
constexpr int kResetSecondAnswer = 104;
constexpr int kCheckListEmpty = 106;
constexpr int kCheckOutputFolder = 108;
constexpr int kCheckSeparator = 110;
constexpr int kCountFiles = 112;
constexpr int kLetEventsRun = 116;
constexpr int kShowBusyPointer = 118;
constexpr int kShowProgressValue = 120;
constexpr int kReadRow = 122;
constexpr int kShowProgressText = 124;
constexpr int kLetEventsRunAgain = 126;
constexpr int kOutputName = 142;
constexpr int kOutputPath = 144;
constexpr int kForgetOutputWritten = 146;
constexpr int kShowBusyPointerAgain = 148;
constexpr int kRecogniseOperation = 150;
constexpr int kAskSearchText = 158;
constexpr int kAskReplacementText = 164;
constexpr int kKeepReplaceAnswers = 168;
constexpr int kApplyFindAndReplace = 170;
constexpr int kApplyPrependLineBreak = 278;
constexpr int kNoteOutputWritten = 282;
constexpr int kShowDone = 290;
constexpr int kShowEntryIsBlank = 294;
constexpr int kShowDefaultPointer = 296;
constexpr int kResetProgressValue = 298;
constexpr int kResetProgressText = 300;
constexpr int kShowFolderMissing = 302;
constexpr int kShowNoFiles = 304;

// The branches that ask for one text x: the prompt, keeping the answer for
// later files, and applying the operation.
struct AddTextSteps {
  int askText;
  int keepAnswer;
  int apply;
};
constexpr AddTextSteps kAddToLineStarts{178, 180, 186};
constexpr AddTextSteps kAddToLineEnds{194, 196, 202};
constexpr AddTextSteps kPrependText{266, 268, 274};

// The branches that ask for y, then x.
struct InsertSteps {
  int askY;
  int keepY;
  int askX;
  int keepX;
  int apply;
};
constexpr InsertSteps kInsertBeforeEach{210, 212, 222, 224, 230};
constexpr InsertSteps kInsertAfterEach{238, 240, 250, 252, 258};

constexpr AddTextSteps AddTextStepsOf(OperationId id) {
  switch (id) {
    case OperationId::AddToLineStarts: return kAddToLineStarts;
    case OperationId::AddToLineEnds: return kAddToLineEnds;
    default: return kPrependText;
  }
}

constexpr InsertSteps InsertStepsOf(OperationId id) {
  return id == OperationId::InsertBeforeEach ? kInsertBeforeEach : kInsertAfterEach;
}

}  // namespace quillorn::batch_step
