#pragma once
// The session summary: a small non-modal window at the bottom right of the
// screen that fades in, shows one rich-text message for eight seconds and
// hides by itself. A new message replaces the one shown. It keeps the session
// it shows, to word its summary anew after a language switch.
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>
#include <optional>

class QLabel;

namespace pitdesk {
class TimerDocument;
}

namespace pitdesk::app {

class SummaryPopup : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDisplayMs = 8000;
  static constexpr double kOpacity = 230.0 / 255.0;

  explicit SummaryPopup(QWidget* parent = nullptr);

  // Shows the summary of session `slot` of `document` as showMessage does;
  // false, with nothing shown, when that slot holds no recorded session.
  // `document` outlives the window.
  bool showSession(const TimerDocument& document, int slot);
  // The session whose summary shows (0: none, or a message of another kind).
  int shownSession() const { return session_; }
  // Replaces the message, places the window and fades it in.
  void showMessage(const QString& html);
  // Replaces the message of the window as it stands (after a language switch).
  void setMessage(const QString& html);
  QString message() const;

  QTimer& hideTimer() { return hideTimer_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* event) override;

 private:
  void placeAtBottomRight();
  // The summary of the session shown, in the program's language.
  std::optional<QString> sessionSummary() const;

  QLabel* label_;
  QTimer hideTimer_;
  QPropertyAnimation fade_;
  const TimerDocument* document_ = nullptr;
  int session_ = 0;
};

}  // namespace pitdesk::app
