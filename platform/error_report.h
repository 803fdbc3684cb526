#pragma once

#include <QString>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/failure.h"
#include "platform/failure_sink.h"

namespace quillorn {

class Dialogs;
struct FailureBoxAnswer;

// The text of the failure report: the description, CR LF, "in " and the
// procedure identifier and a blank, "at line " and the number, CR CR, and
// the request to mail a screenshot to support.
QString ApplicationErrorText(const QString& identifier, int line, const QString& description);

// The line of the failure box that names the path that failed, after what
// the path is to the step: "File: " (a source), "Output: ", "Folder: " or
// "Path: ", then the path. The empty text when no path is known.
QString FailurePathLine(const QString& path, PathRole role);

// Shows the failure report in a warning box titled "Application Error", with
// the path that failed and, when offer_silence, the check box "Don't show
// more errors in this run"; returns once the user has closed it.
FailureBoxAnswer ShowApplicationError(Dialogs& dialogs, const FailureReport& report,
                                      bool offer_silence = false);

// The failure sink outside a run: each report in an error box of its own.
class ErrorBox : public FailureSink {
 public:
  explicit ErrorBox(Dialogs& dialogs) : dialogs_(dialogs) {}

  void report(const FailureReport& report) override;

 private:
  Dialogs& dialogs_;
};

// A procedure that numbers its steps and reports the failure of any step,
// then goes on with the next one. Lower procedures catch nothing; this is the
// one place where failures are caught and handed to a sink.
//
// Each procedure names its step numbers once, in a table of constants. A
// numbered step that cannot fail (letting events run, leaving when the user
// cancelled) runs outside step() and is marked where it runs by
// UnreportedStep(kName).
class ReportingProcedure {
 public:
  ReportingProcedure(FailureSink& sink, QString identifier)
      : sink_(sink), identifier_(std::move(identifier)) {}
  // Reports in the error box.
  ReportingProcedure(Dialogs& dialogs, QString identifier)
      : ownBox_(std::make_unique<ErrorBox>(dialogs)),
        sink_(*ownBox_),
        identifier_(std::move(identifier)) {}

  // Runs body as the step numbered line. Returns false when it failed (the
  // failure has then been reported).
  template <class Body>
  bool step(int line, Body&& body) {
    try {
      std::forward<Body>(body)();
      return true;
    } catch (const Failure& failure) {
      report(line, failure);
    } catch (const std::bad_alloc&) {
      report(line, Failure(FailureKind::OutOfMemory));
    }
    return false;
  }

  // Runs body as the step numbered line and returns what it yields, or
  // nothing when it failed (the failure has then been reported).
  template <class Body>
  auto valueOf(int line, Body&& body) -> std::optional<std::invoke_result_t<Body>> {
    std::optional<std::invoke_result_t<Body>> value;
    step(line, [&] { value = std::forward<Body>(body)(); });
    return value;
  }

  const QString& identifier() const { return identifier_; }

  // The path a failure concerns when it names none itself: the file or
  // folder the procedure works on now.
  void setSubject(const QString& path, PathRole role) {
    subject_ = path;
    subjectRole_ = role;
  }

 private:
  void report(int line, const Failure& failure);

  std::unique_ptr<ErrorBox> ownBox_;
  FailureSink& sink_;
  QString identifier_;
  QString subject_;
  PathRole subjectRole_ = PathRole::Unknown;
};

// Marks the place of a numbered step that runs outside a reporting step
// because it cannot fail; it does nothing.
constexpr void UnreportedStep(int /*line*/) {}

}  // namespace quillorn
