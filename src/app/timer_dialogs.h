#pragma once
// The logo and owner dialogs. They are created at start and live for the
// whole run; the uploads of the startup logo and the owner's name fill them.
#include <QDialog>

namespace pitdesk::app {

class LogoDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LogoDialog(QWidget* parent = nullptr);
};

class OwnerDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OwnerDialog(QWidget* parent = nullptr);
};

}  // namespace pitdesk::app
