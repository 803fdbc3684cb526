#include "ui/form1_restore.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <new>

#include "platform/failure.h"
#include "platform/platform.h"
#include "shell/setting_conversions.h"
#include "shell/settings.h"
#include "ui/form1.h"

namespace quillorn {

namespace {

// The stored row index, checked against the selector's rows; -1 is the
// selector with no row selected.
int StoredSelectorIndex(Form1& form) {
  const int index = ToWholeNumber(GetSetting(form.platform().settings, setting::kCombo1, "0"));
  if (index < -1 || index >= form.combo1()->count()) throw Failure(FailureKind::InvalidArgument);
  return index;
}

bool StoredTruth(Form1& form, const QString& key, const QString& default_text) {
  return ToTruthValue(GetSetting(form.platform().settings, key, default_text));
}

// Selecting a button clears its partner. Clearing the selected button is
// something an exclusive group refuses, yet a stored false must leave it
// cleared, so exclusivity is lifted for that one change.
void SetSelected(QRadioButton& button, bool selected) {
  if (selected || !button.isChecked()) {
    button.setChecked(selected);
    return;
  }
  QButtonGroup* group = button.group();
  const bool group_exclusive = group != nullptr && group->exclusive();
  const bool auto_exclusive = button.autoExclusive();
  if (group_exclusive) group->setExclusive(false);
  button.setAutoExclusive(false);
  button.setChecked(false);
  button.setAutoExclusive(auto_exclusive);
  if (group_exclusive) group->setExclusive(true);
}

void SetSelectedQuietly(QRadioButton& button, bool selected) {
  const QSignalBlocker quiet(button);
  SetSelected(button, selected);
}

}  // namespace

void RestoreSelector(Form1& form) {
  const int index = StoredSelectorIndex(form);
  {
    const QSignalBlocker quiet(form.combo1());
    form.combo1()->setCurrentIndex(index);
  }
  form.Combo1_Click();
}

void RestoreOption1(Form1& form) {
  SetSelectedQuietly(*form.option1(), StoredTruth(form, setting::kOption1, QStringLiteral("1")));
  SaveSettingOrGoOn(form.platform().settings, setting::kOption1,
                    TruthText(form.option1()->isChecked()));
}

void RestoreOption2(Form1& form) {
  SetSelectedQuietly(*form.option2(), StoredTruth(form, setting::kOption2, QStringLiteral("0")));
  form.Option2_Click();
}

void RestoreOutputFolder(Form1& form, const QString& default_folder) {
  const QString folder =
      GetSetting(form.platform().settings, setting::kOutputFolder, default_folder);
  {
    const QSignalBlocker quiet(form.text1());
    form.text1()->setText(folder);
  }
  form.Text1_Change();
}

}  // namespace quillorn
