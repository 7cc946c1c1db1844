#pragma once
// The session summary: a small non-modal window at the bottom right of the
// screen that fades in, shows one rich-text message for eight seconds and
// hides by itself. A new message replaces the one shown.
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace pitdesk::app {

class SummaryPopup : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDisplayMs = 8000;
  static constexpr double kOpacity = 230.0 / 255.0;

  explicit SummaryPopup(QWidget* parent = nullptr);

  // Replaces the message, places the window and fades it in.
  void showMessage(const QString& html);
  // Replaces the message of the window as it stands (after a language switch).
  void setMessage(const QString& html);
  QString message() const;

  QTimer& hideTimer() { return hideTimer_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void placeAtBottomRight();

  QLabel* label_;
  QTimer hideTimer_;
  QPropertyAnimation fade_;
};

}  // namespace pitdesk::app
