/*
 * Builds a fixed-size dialog that edits the owner's name. fillFrom fills it from the owner field
 * of a loaded timer image, choosing the field's offset by device model, and name gives the edited
 * text back. setUpperCase switches on or off the upper-casing that the textEdited handler applies
 * to what the user types.
 */
#include "app/owner_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/document.h"
#include "session/layout.h"
#include "session/text_encoding.h"
#include "upload/owner.h"

namespace pitdesk::app {

OwnerDialog::OwnerDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("Owner");
  setWindowTitle(tr("Owner Setup..."));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* group = new QGroupBox(tr("Owner's name"), this);
  group->setObjectName("GroupBox1");
  OwnerEdit_ = new QLineEdit(group);
  OwnerEdit_->setObjectName("OwnerEdit");
  // The edit accepts no more characters than the upload side allows for an owner.
  OwnerEdit_->setMaxLength(int(upload::kMaxOwnerLength));
  // The minimum width is half the width of 25 letters W plus 40 pixels.
  OwnerEdit_->setMinimumWidth(OwnerEdit_->fontMetrics().horizontalAdvance(QString(25, 'W')) / 2 + 40);
  (new QVBoxLayout(group))->addWidget(OwnerEdit_);

  auto* buttons = new QDialogButtonBox(this);
  OKBtn_ = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  OKBtn_->setObjectName("OKBtn");
  OKBtn_->setDefault(true);
  CancelBtn_ = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
  CancelBtn_->setObjectName("CancelBtn");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border

  // textEdited fires for user edits, not for setText, so the rewrite below does not set it off
  // again. The cursor is saved and put back so that the rewrite keeps the user's place in the
  // text.
  connect(OwnerEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!upperCase_) return;
    const int cursor = OwnerEdit_->cursorPosition();
    OwnerEdit_->setText(text.toUpper());
    OwnerEdit_->setCursorPosition(cursor);
  });
}

void OwnerDialog::fillFrom(const TimerDocument& document) {
  std::size_t field = 0;
  switch (document.imageModel()) {
    case DeviceModel::Orvane: field = layout::orvane::kOwner; break;
    case DeviceModel::Celvo: field = layout::celvo::kOwner; break;
    case DeviceModel::None: return;  // the text stays as it was
  }
  // Reads the fixed-length owner field from the image bytes and converts its code page 1252 text
  // to UTF-8 for the QString.
  const std::string name = Cp1252ToUtf8(ReadImageText(document.image(), field, layout::kOwnerLength));
  OwnerEdit_->setText(QString::fromStdString(name));
}

QString OwnerDialog::name() const { return OwnerEdit_->text(); }

void OwnerDialog::setUpperCase(bool upper) { upperCase_ = upper; }

}  // namespace pitdesk::app
