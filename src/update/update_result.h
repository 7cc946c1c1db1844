#pragma once
// What one check or install came to, with the text the user is shown.
#include <QCoreApplication>
#include <QString>
#include <stdexcept>

namespace pitdesk::update {

// The texts the user is shown, translated with UpdateTexts::tr() under the
// translators' context "Updater". What goes into the update log stays English.
struct UpdateTexts {
  Q_DECLARE_TR_FUNCTIONS(Updater)
};

enum class UpdateOutcome { UpToDate, NewerAvailable, Installed, KeptForInstall, Refused, Unusable, Failed, Cancelled };

struct UpdateResult {
  UpdateOutcome outcome = UpdateOutcome::Failed;
  QString message;
};

// A step that cannot go on. Refused: what the server sent cannot be trusted
// (no or a wrong signature, a file that is not what the signed list says, a
// server that is not https). Unusable: the signed release itself cannot be
// installed (a malformed Pitdesk.INF, a file that is not one of the
// program's). Failed: it could not be done (no connection, a redirect, too
// slow or too much data, a file that cannot be written). Cancelled: the user
// stopped it.
class UpdateError : public std::runtime_error {
 public:
  UpdateError(UpdateOutcome outcome, const QString& message)
      : std::runtime_error(message.toStdString()), outcome_(outcome), message_(message) {}
  UpdateOutcome outcome() const { return outcome_; }
  const QString& message() const { return message_; }

 private:
  UpdateOutcome outcome_;
  QString message_;
};

[[noreturn]] inline void Refuse(const QString& message) { throw UpdateError(UpdateOutcome::Refused, message); }
[[noreturn]] inline void Unusable(const QString& message) { throw UpdateError(UpdateOutcome::Unusable, message); }
[[noreturn]] inline void Fail(const QString& message) { throw UpdateError(UpdateOutcome::Failed, message); }
[[noreturn]] inline void Cancel(const QString& message) { throw UpdateError(UpdateOutcome::Cancelled, message); }

}  // namespace pitdesk::update
