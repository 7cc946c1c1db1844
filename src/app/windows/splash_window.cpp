#include "app/windows/splash_window.h"

#include "app/looks/emblem.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace pitdesk::app {

namespace {

const QString kCompany = QStringLiteral("Trenvik");
const QString kProgram = QStringLiteral("Pitdesk");
const QString kNotice = QStringLiteral("© Trenvik");
const QString kYear = QStringLiteral("2006–2026");

// The window's outline: a tall shield with rounded shoulders and a point.
QPainterPath Outline() {
  QPainterPath path;
  path.moveTo(30, 0);
  path.lineTo(262, 0);
  path.quadTo(292, 0, 292, 30);
  path.lineTo(292, 300);
  path.quadTo(292, 330, 260, 345);
  path.lineTo(146, 379);
  path.lineTo(32, 345);
  path.quadTo(0, 330, 0, 300);
  path.lineTo(0, 30);
  path.quadTo(0, 0, 30, 0);
  return path;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect at, bool transparent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(at);
  label->setAlignment(Qt::AlignCenter);
  QFont font(QStringLiteral("Sans Serif"));
  font.setPixelSize(13);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Window, Qt::black);
  label->setPalette(palette);
  label->setAutoFillBackground(!transparent);
  // A click on a label belongs to the window (and so to the picture area).
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

SplashWindow::SplashWindow(const QString& versionText, Role role, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      versionText_(versionText) {
  setObjectName("Splash");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kSize);
  // The outline straight as a region: a picture of it, turned into a
  // bitmap, costs the start several times as much.
  setMask(QRegion(Outline().toFillPolygon().toPolygon()));
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  NameLabel_ = MakeLabel(this, "NameLabel", {97, 32, 86, 16}, true);
  ProgramLabel_ = MakeLabel(this, "ProgramLabel", {93, 48, 96, 16}, true);
  CopyrightLabel_ = MakeLabel(this, "CopyrightLabel", {100, 114, 84, 21}, false);
  YearLabel_ = MakeLabel(this, "YearLabel", {99, 136, 84, 16}, false);
  VersionTxt_ = MakeLabel(this, "VersionTxt", {77, 312, 128, 22}, true);
  retranslate();
  // Only the about role names the maker; that is how the two are told apart.
  if (role == Role::About) {
    NameLabel_->setText(kCompany);
    ProgramLabel_->setText(kProgram);
    CopyrightLabel_->setText(kNotice);
    YearLabel_->setText(kYear);
  } else {
    CopyrightLabel_->hide();  // black boxes with nothing in them
    YearLabel_->hide();
  }
}

void SplashWindow::retranslate() { VersionTxt_->setText(tr("Version: ") + versionText_); }

void SplashWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

SplashWindow::Role SplashWindow::role() const { return NameLabel_->text() == kCompany ? Role::About : Role::Splash; }

QString SplashWindow::versionLine() const { return VersionTxt_->text(); }

QImage SplashWindow::MaskPicture() {
  QImage mask(kSize, QImage::Format_RGB32);
  mask.fill(qRgb(255, 0, 0));
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing, false);  // no blend of red into the outline
  p.fillPath(Outline(), Qt::white);
  return mask;
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(Outline(), ShieldBlue(0, height()));
  p.setPen(QPen(QColor(0x9F, 0xB8, 0xE8), 2));
  p.drawPath(Outline());
  PaintEmblem(p, QRectF(93, 168, 106, 106));  // below the notice and year
  QFont title(QStringLiteral("Sans Serif"));
  title.setPixelSize(22);
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 272, width(), 30), Qt::AlignCenter, QStringLiteral("TRENVIK Pitdesk"));
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
  // The splash ignores clicks; the about box closes on its picture only.
  if (role() == Role::About && kPictureArea.contains(event->position().toPoint())) {
    hide();
    deleteLater();
  }
  event->accept();
}

}  // namespace pitdesk::app
