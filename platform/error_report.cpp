#include "platform/error_report.h"

#include "platform/dialogs.h"
#include "platform/product.h"

namespace quillorn {

QString ApplicationErrorText(const QString& identifier, int line, const QString& description) {
  return description + QStringLiteral("\r\nin ") + identifier + QStringLiteral(" at line ") +
         QString::number(line) + QStringLiteral("\r\rPlease email screenshot of this message to ") +
         kSupportAddress;
}

void ShowApplicationError(Dialogs& dialogs, const QString& identifier, int line,
                          const QString& description) {
  dialogs.showMessage(ApplicationErrorText(identifier, line, description),
                      QStringLiteral("Application Error"), MessageButtons::Ok,
                      MessageIcon::Warning);
}

void ErrorBox::report(const FailureReport& report) {
  if (beforeReport_) beforeReport_();
  ShowApplicationError(dialogs_, report.procedure, report.step, report.description);
}

void ReportingProcedure::report(int line, const Failure& failure) {
  const bool named = !failure.path().isEmpty();
  sink_.report({identifier_, line, failure.kind(), failure.description(),
                named ? failure.path() : subject_, named ? failure.pathRole() : subjectRole_});
}

}  // namespace quillorn
