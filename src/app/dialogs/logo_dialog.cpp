/*
 * A fixed-size dialog that shows and edits the startup logo picture. It can draw a device's logo
 * into picture_, load or save that picture as a BMP file, and clear the logo area. Choosing files
 * and reporting errors go through std::function members that the constructor fills with Qt
 * dialogs. After every change, repaintControl scales picture_ to the image label. retranslate
 * resets all texts and then widens the group box with RoomForTitle so the new title fits.
 */
#include "app/dialogs/logo_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/dialog_title.h"
#include "app/dialogs/user_dialogs.h"
#include "language/core_translator.h"
#include "session/atomic_file.h"
#include "session/input_file.h"
#include "upload/bitmap_file.h"
#include "upload/logo.h"

namespace pitdesk::app {

namespace {

// The most bytes ReadInputFile may read for one bitmap, 64 MiB.
constexpr std::size_t kMaxBitmapBytes = 64 << 20;

QImage ToImage(const upload::Picture& picture) {
  QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // The top byte is forced to 0xFF, the opaque alpha that Format_RGB32 expects, whatever pixel
    // returns above its colour bits.
    for (int x = 0; x < picture.width(); ++x) line[x] = 0xFF000000u | picture.pixel(x, y);
  }
  return image;
}

QPushButton* AddButton(QDialogButtonBox* box, const char* name, QDialogButtonBox::ButtonRole role) {
  // Buttons start without text; retranslate gives captions by position in buttons_, so the order
  // built below must match its captions array.
  QPushButton* button = box->addButton(QString(), role);
  button->setObjectName(name);
  return button;
}

}  // namespace

LogoDialog::LogoDialog(QWidget* parent) : QDialog(parent), picture_(kDesignWidth, kDesignHeight) {
  setObjectName("Logo");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  group_ = new QGroupBox(this);
  group_->setObjectName("GroupBox1");
  Image_ = new QLabel(group_);
  Image_->setObjectName("Image");
  Image_->setFixedSize(kDesignWidth, kDesignHeight);
  Image_->setFrameShape(QFrame::Box);
  auto* groupLayout = new QHBoxLayout(group_);
  groupLayout->addStretch();
  groupLayout->addWidget(Image_);
  groupLayout->addStretch();

  auto* files = new QDialogButtonBox(Qt::Vertical, this);
  auto* closing = new QDialogButtonBox(this);
  buttons_ = {AddButton(files, "BitBtn1", QDialogButtonBox::ActionRole),
              AddButton(files, "BitBtn2", QDialogButtonBox::ActionRole),
              AddButton(files, "BitBtn3", QDialogButtonBox::ActionRole),
              AddButton(closing, "BitBtn4", QDialogButtonBox::AcceptRole),
              AddButton(closing, "BitBtn5", QDialogButtonBox::RejectRole)};
  // OK is the default button, so Enter accepts the dialog.
  buttons_[3]->setDefault(true);
  connect(buttons_[0], &QPushButton::clicked, this, &LogoDialog::loadPicture);
  connect(buttons_[1], &QPushButton::clicked, this, &LogoDialog::savePicture);
  connect(buttons_[2], &QPushButton::clicked, this, &LogoDialog::clearLogo);
  connect(closing, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(closing, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(group_, 1);
  top->addWidget(files);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(closing);
  // A fixed-size constraint makes the dialog exactly as big as its contents, which is why
  // retranslate needs RoomForTitle.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  chooseOpenFile = [](QWidget* p) {
    QFileDialog dialog(p, tr("Open Bitmap file..."), QString(), tr("Bitmap (*.bmp);;All files (*.*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("bmp");
    return RunFileDialog(dialog);
  };
  chooseSaveFile = [](QWidget* p) {
    QFileDialog dialog(p, tr("Save Bitmap file..."), QString(), tr("Bitmap files (*.bmp);;All files (*.*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("bmp");
    dialog.selectFile("default.bmp");
    return RunFileDialog(dialog);
  };
  reportError = [](QWidget* p, const QString& message) { QMessageBox::warning(p, tr("Logo Setup..."), message); };
  retranslate();
  repaintControl();
}

void LogoDialog::retranslate() {
  setWindowTitle(tr("Logo Setup..."));
  group_->setTitle(tr("Startup logo"));
  const QString captions[5] = {tr("&Load"), tr("&Save"), tr("Cl&ear"), tr("&OK"), tr("&Cancel")};
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setText(captions[i]);
  // Comes after setWindowTitle, so the room is measured for the new title.
  RoomForTitle(*this, *group_);
}

void LogoDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void LogoDialog::showLogoOf(const ImageBuffer& image, DeviceModel model) {
  model_ = model;
  const auto geometry = upload::LogoGeometryOf(model);
  // A model without logo geometry draws nothing, but model_ is already stored and clearLogo will
  // use it.
  if (!geometry) return;
  // A picture the dialog made itself takes the logo's size.
  if (!loadedFromFile_ && picture_.width() != geometry->width) picture_ = upload::Picture(geometry->width, upload::kLogoHeight);
  upload::DrawLogo(image, model, picture_);
  repaintControl();
}

void LogoDialog::loadPicture() {
  const QString path = chooseOpenFile(this);
  if (path.isEmpty()) return;
  try {
    // The path goes through QFile::encodeName so the file is opened by its local file-system name.
    const std::string bytes = ReadInputFile(QFile::encodeName(path).toStdString(), kMaxBitmapBytes);
    picture_ = upload::ReadBitmap(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (const std::exception& e) {  // FileReadError, PictureError: the picture stays as it was
    reportError(this, language::ErrorText(e));
    return;
  }
  loadedFromFile_ = true;
  repaintControl();
}

void LogoDialog::savePicture() {
  const QString path = chooseSaveFile(this);
  if (path.isEmpty()) return;
  // When RefuseSessionFile refuses the path, the save stops before anything is written.
  if (RefuseSessionFile(this, path, sessionFile, reportError)) return;
  try {
    WriteFileAtomically(QFile::encodeName(path).toStdString(), upload::WriteBitmap(picture_));
  } catch (const FileWriteError& e) {
    reportError(this, language::ErrorText(e));
  }
}

void LogoDialog::clearLogo() {
  upload::ClearLogoArea(picture_, model_);
  repaintControl();
}

void LogoDialog::setControlWidth(int width) {
  // Only the width changes; the label keeps its design height, and the repaint scales the picture
  // to the new size.
  Image_->setFixedWidth(width);
  repaintControl();
}

void LogoDialog::repaintControl() {
  // The whole picture, stretched to the control.
  Image_->setPixmap(QPixmap::fromImage(ToImage(picture_).scaled(Image_->size())));
}

}  // namespace pitdesk::app
