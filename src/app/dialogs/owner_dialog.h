#pragma once
// "Owner Setup...": the owner's name the timer shows, 25 characters at most.
// Created at start and kept for the whole run. For the Orvane, which shows
// capitals only, typed letters appear as capitals once an Orvane owner was
// sent; for the Celvo they stay as typed.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace pitdesk {
class TimerDocument;
}

namespace pitdesk::app {

class OwnerDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OwnerDialog(QWidget* parent = nullptr);

  // Before each showing: the name the image holds, for a known model.
  void fillFrom(const TimerDocument& document);
  QString name() const;

  // Upper-case mode: what is typed shows in capitals.
  void setUpperCase(bool upper);
  bool upperCase() const { return upperCase_; }

  QLineEdit* ownerEdit() const { return OwnerEdit_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QGroupBox* group_ = nullptr;
  QLineEdit* OwnerEdit_ = nullptr;
  QPushButton* OKBtn_ = nullptr;
  QPushButton* CancelBtn_ = nullptr;
  bool upperCase_ = false;
};

}  // namespace pitdesk::app
