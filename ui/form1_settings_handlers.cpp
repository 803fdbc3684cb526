// The stored choices (operation, option pair) and the output folder.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <new>

#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "platform/error_report.h"
#include "shell/output_folder.h"
#include "shell/settings.h"
#include "ui/form1.h"

namespace quillorn {

namespace {

// Both buttons are stored on a click of either, "Option1" first.
void SaveOptionPair(const Form1& form) {
  SaveSettingOrGoOn(form.platform().settings, setting::kOption1,
                    TruthText(form.option1()->isChecked()));
  SaveSettingOrGoOn(form.platform().settings, setting::kOption2,
                    TruthText(form.option2()->isChecked()));
}

}  // namespace

void Form1::PushButton5_Click() {
  ReportingProcedure choose(platform_.dialogs, procedure::kChooseOutputFolder);
  QString chosen_folder;
  choose.step(100, [&] {
    const QString last_folder = GetSetting(platform_.settings, setting::kLastFolder);
    chosen_folder = platform_.dialogs.pickFolder(kPickFolderPrompt, last_folder);
  });
  if (chosen_folder.isEmpty()) return;  // 102: cancelled
  choose.step(104,
              [&] { SaveSetting(platform_.settings, setting::kLastFolderDot, chosen_folder); });
  bool ends_with_separator = false;
  choose.step(104, [&] { ends_with_separator = EndsWithSeparator(chosen_folder); });
  // The field's change handler stores the new text as "Output Folder".
  const int set_field_line = ends_with_separator ? 108 : 106;
  choose.step(set_field_line, [&] { text1_->setText(OutputFolderFieldText(chosen_folder)); });
}

void Form1::Combo1_Click() {
  SaveSettingOrGoOn(platform_.settings, setting::kCombo1, QString::number(combo1_->currentIndex()));
}

void Form1::Option1_Click() { SaveOptionPair(*this); }

void Form1::Option2_Click() { SaveOptionPair(*this); }

void Form1::Text1_Change() {
  SaveSettingOrGoOn(platform_.settings, setting::kOutputFolder, text1_->text());
}

// Typing then replaces the whole folder, however the focus arrived.
void Form1::Text1_GotFocus() { text1_->selectAll(); }

}  // namespace quillorn
