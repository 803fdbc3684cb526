/*
 * Formats the "Application Error" box and routes failures that reporting procedures catch.
 * ReportingProcedure::report packs its identifier, the step number and the failure into a
 * FailureReport for its sink; ErrorBox shows each report through ShowApplicationError, which
 * builds the text and the path line.
 */
#include "platform/error_report.h"

#include "platform/dialogs.h"
#include "platform/product.h"

namespace quillorn {

QString ApplicationErrorText(const QString& identifier, int line, const QString& description) {
  return description + QStringLiteral("\r\nin ") + identifier + QStringLiteral(" at line ") +
         QString::number(line) + QStringLiteral("\r\rPlease email screenshot of this message to ") +
         kSupportAddress;
}

QString FailurePathLine(const QString& path, PathRole role) {
  if (path.isEmpty()) return QString();
  switch (role) {
    case PathRole::Source: return QStringLiteral("File: ") + path;
    case PathRole::Output: return QStringLiteral("Output: ") + path;
    case PathRole::Folder: return QStringLiteral("Folder: ") + path;
    case PathRole::Unknown: break;
  }
  // Unknown, and any role outside the named ones, gets the generic "Path: " label.
  return QStringLiteral("Path: ") + path;
}

FailureBoxAnswer ShowApplicationError(Dialogs& dialogs, const FailureReport& report,
                                      bool offer_silence) {
  return dialogs.showFailure(
      ApplicationErrorText(report.procedure, report.step, report.description),
      QStringLiteral("Application Error"), FailurePathLine(report.path, report.pathRole),
      offer_silence);
}

void ErrorBox::report(const FailureReport& report) { ShowApplicationError(dialogs_, report); }

void ReportingProcedure::report(int line, const Failure& failure) {
  // A path the failure names itself wins over the procedure's subject, and the role always comes
  // from whichever supplied the path.
  const bool named = !failure.path().isEmpty();
  sink_.report({identifier_, line, failure.kind(), failure.description(),
                named ? failure.path() : subject_, named ? failure.pathRole() : subjectRole_});
}

}  // namespace quillorn
