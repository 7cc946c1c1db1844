#pragma once
// The start-up splash: a plain frameless window with the program's name and
// version line, shown while the main window comes up.
#include <QWidget>

namespace pitdesk::app {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(const QString& versionText, QWidget* parent = nullptr);
  QString versionLine() const { return versionLine_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString versionLine_;
};

}  // namespace pitdesk::app
