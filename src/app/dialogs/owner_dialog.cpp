/*
 * Builds a fixed-size dialog with one line edit for the owner's name, capped at
 * upload::kMaxOwnerLength characters, plus OK and Cancel. fillFrom reads the name out of the
 * document's image at its model's owner field and shows it, and name() returns what the edit holds
 * once the dialog closes. While upper-case mode is on, each user edit is rewritten in capitals.
 * All texts are set again on every language change.
 */
#include "app/dialogs/owner_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/dialog_title.h"
#include "session/document.h"
#include "session/layout.h"
#include "session/text_encoding.h"
#include "upload/owner.h"

namespace pitdesk::app {

OwnerDialog::OwnerDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("Owner");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  group_ = new QGroupBox(this);
  group_->setObjectName("GroupBox1");
  OwnerEdit_ = new QLineEdit(group_);
  OwnerEdit_->setObjectName("OwnerEdit");
  OwnerEdit_->setMaxLength(int(upload::kMaxOwnerLength));
  // The edit is wide enough for about half of 25 W's plus a margin: with a W of 10 pixels, 250 / 2
  // + 40 gives 165 pixels.
  OwnerEdit_->setMinimumWidth(OwnerEdit_->fontMetrics().horizontalAdvance(QString(25, 'W')) / 2 + 40);
  (new QVBoxLayout(group_))->addWidget(OwnerEdit_);

  auto* buttons = new QDialogButtonBox(this);
  OKBtn_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  OKBtn_->setObjectName("OKBtn");
  OKBtn_->setDefault(true);
  CancelBtn_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  CancelBtn_->setObjectName("CancelBtn");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group_);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border

  // textEdited fires only for the user's own edits, not for setText, so rewriting the text here
  // does not trigger this handler again. The cursor is put back because setText leaves it at the
  // end.
  connect(OwnerEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!upperCase_) return;
    const int cursor = OwnerEdit_->cursorPosition();
    OwnerEdit_->setText(text.toUpper());
    OwnerEdit_->setCursorPosition(cursor);
  });
  retranslate();
}

void OwnerDialog::retranslate() {
  setWindowTitle(tr("Owner Setup..."));
  group_->setTitle(tr("Owner's name"));
  OKBtn_->setText(tr("OK"));
  CancelBtn_->setText(tr("Cancel"));
  RoomForTitle(*this, *group_);
}

void OwnerDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void OwnerDialog::fillFrom(const TimerDocument& document) {
  std::size_t field = 0;
  switch (document.imageModel()) {
    case DeviceModel::Orvane: field = layout::orvane::kOwner; break;
    case DeviceModel::Celvo: field = layout::celvo::kOwner; break;
    case DeviceModel::None: return;  // the text stays as it was
  }
  // The owner field's offset comes from the model. The bytes read are CP1252 and are turned into
  // UTF-8 before QString takes them.
  const std::string name = Cp1252ToUtf8(ReadImageText(document.image(), field, layout::kOwnerLength));
  OwnerEdit_->setText(QString::fromStdString(name));
}

QString OwnerDialog::name() const { return OwnerEdit_->text(); }

void OwnerDialog::setUpperCase(bool upper) { upperCase_ = upper; }

}  // namespace pitdesk::app
