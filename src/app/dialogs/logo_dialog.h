#pragma once
// "Logo Setup...": the timer's startup logo. It shows the working picture
// stretched to its picture control, loads and saves it as a bitmap file and
// clears the logo area. The working picture lives as long as the dialog,
// that is for the whole run: each showing draws the stored logo over its
// top-left logo area, so a larger picture loaded earlier keeps the rest.
#include <QDialog>
#include <array>
#include <functional>

#include "session/device_model.h"
#include "session/image.h"
#include "upload/picture.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace pitdesk::app {

class LogoDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDesignWidth = 56;
  static constexpr int kDesignHeight = 64;

  explicit LogoDialog(QWidget* parent = nullptr);

  // Before each showing: the stored logo of the image drawn into the
  // working picture (which takes the logo's size while no file was loaded).
  void showLogoOf(const ImageBuffer& image, DeviceModel model);
  const upload::Picture& picture() const { return picture_; }

  // The buttons' work: Load and Save go through the two bitmap dialogs.
  void loadPicture();
  void savePicture();
  void clearLogo();
  // The picture control's width follows the model's logo once an upload has begun.
  void setControlWidth(int width);

  QLabel* imageControl() const { return Image_; }

  // The bitmap dialogs and the error report; tests replace them.
  std::function<QString(QWidget* parent)> chooseOpenFile;
  std::function<QString(QWidget* parent)> chooseSaveFile;
  std::function<void(QWidget* parent, const QString& message)> reportError;
  // The open session file, which Save refuses to replace with a bitmap.
  QString sessionFile;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void repaintControl();
  void retranslate();

  QGroupBox* group_ = nullptr;
  // Load, Save, Clear, OK, Cancel.
  std::array<QPushButton*, 5> buttons_{};
  QLabel* Image_ = nullptr;
  upload::Picture picture_;
  DeviceModel model_ = DeviceModel::None;
  bool loadedFromFile_ = false;
};

}  // namespace pitdesk::app
