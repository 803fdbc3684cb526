/*
 * Builds the text of a failure report and shows it as a warning. The text has its parts joined by
 * CR LF and the mail request after CR CR, which is the layout FailureReportAsLine splits on.
 */
#include "shell/error_report.h"

#include "platform/dialogs.h"
#include "shell/product.h"

namespace quillorn {

QString ApplicationErrorText(const QString& identifier, int line, const QString& description) {
  return description + QStringLiteral("\r\nin ") + identifier + QStringLiteral(" at line ") +
         QString::number(line) + QStringLiteral("\r\rPlease email screenshot of this message to ") +
         kSupportAddress;
}

void ShowApplicationError(Dialogs& dialogs, QWidget* owner, const QString& identifier, int line,
                          const QString& description) {
  dialogs.showMessage(owner, ApplicationErrorText(identifier, line, description),
                      QStringLiteral("Application Error"), MessageButtons::Ok,
                      MessageIcon::Warning);
}

void ReportingProcedure::report(int line, const QString& description) {
  ShowApplicationError(dialogs_, owner_, identifier_, line, description);
}

}  // namespace quillorn
