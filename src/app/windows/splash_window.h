#pragma once
// One borderless, shaped window in two roles: the splash while the program
// starts (its version line only; clicks do nothing, the start-up timer
// removes it) and the about box of Help > About (company, program, notice
// and year filled in; a click on the central picture closes it, clicks
// elsewhere do nothing). 292 × 379 pixels, cut to its outline (MaskPicture
// shows it, red marking what is cut away); the picture behind the labels is
// our own emblem, drawn in code.
#include <QImage>
#include <QWidget>

class QLabel;

namespace pitdesk::app {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  enum class Role { Splash, About };
  static constexpr QSize kSize{292, 379};
  static constexpr QRect kPictureArea{48, 80, 193, 193};  // Image1, the click target

  explicit SplashWindow(const QString& versionText, Role role = Role::Splash, QWidget* parent = nullptr);

  Role role() const;
  QString versionLine() const;
  QLabel* nameLabel() const { return NameLabel_; }
  QLabel* programLabel() const { return ProgramLabel_; }
  QLabel* copyrightLabel() const { return CopyrightLabel_; }
  QLabel* yearLabel() const { return YearLabel_; }

  // The outline as a picture: red marks the parts that are cut away.
  static QImage MaskPicture();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QString versionText_;
  QLabel* NameLabel_ = nullptr;
  QLabel* ProgramLabel_ = nullptr;
  QLabel* CopyrightLabel_ = nullptr;
  QLabel* YearLabel_ = nullptr;
  QLabel* VersionTxt_ = nullptr;
};

}  // namespace pitdesk::app
