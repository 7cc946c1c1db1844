#pragma once
// The status line of the main window: one rich-text message with a picture
// that removes itself after its time. The label understands <B> and
// <IMG src="idx:N" align="Middle">, N being a status picture index.
#include <QLabel>
#include <QObject>
#include <QString>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

namespace pitdesk::app {

// Paints one line of rich text whose idx:N images are the status pictures.
class StatusLabel : public QWidget {
  Q_OBJECT
 public:
  explicit StatusLabel(QWidget* parent = nullptr);
  void setLine(const QString& html);
  QString line() const { return line_; }
  QString plainText() const { return document_.toPlainText(); }
  QSize sizeHint() const override;
  // The message keeps its room before the panels beside it do (up to a
  // width that never makes the window itself wider).
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString line_;
  QTextDocument document_;
};

// A fixed panel of the status bar: its width while there is room, less in a
// narrow window.
class StatusPanel : public QLabel {
 public:
  StatusPanel(int width, QWidget* parent) : QLabel(parent), width_(width) {}
  QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 private:
  int width_;
};

class StatusLine : public QObject {
  Q_OBJECT
 public:
  explicit StatusLine(QWidget* parent = nullptr);

  StatusLabel* label() const { return label_; }
  // The removal timer, exposed so that tests can check and fire it.
  QTimer& removalTimer() { return StatusBarTimer_; }
  // The one line the label holds, empty when no message is shown.
  QString line() const { return label_->line(); }

  // Shows `message` at once (picture -1: none) and schedules its removal
  // after `seconds`, cancelling the removal of the message it replaces.
  void ShowStatus(const QString& message, int picture, quint16 seconds);

  // The removal: empties the label and stops the timer.
  void StatusBarTimerTimer();

  // The exact line ShowStatus puts into the label.
  static QString FormatLine(const QString& message, int picture);

 private:
  StatusLabel* label_;
  QTimer StatusBarTimer_;
};

}  // namespace pitdesk::app
