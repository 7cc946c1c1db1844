/*
 * Draws the start-up splash entirely in paintEvent: a fixed 380 by 200 frameless window, centred
 * on the primary screen, with a vertical gradient, a status picture, a title and subtitle, and at
 * the bottom the version line and a tagline.
 */
#include "app/splash_window.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "app/status_icons.h"

namespace pitdesk::app {

SplashWindow::SplashWindow(const QString& versionText, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      versionLine_(tr("Version: ") + versionText) {
  setObjectName("Splash");
  // The splash shows without taking focus from the window coming up.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(380, 200);
  // With an available area of 1920 by 1040 the centre is (959, 519) and rect().center() is (189,
  // 99), so the top-left lands at (770, 420).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient background(0, 0, 0, height());
  background.setColorAt(0, QColor(0x59, 0x87, 0xD6));
  background.setColorAt(1, QColor(0x00, 0x2D, 0x96));
  p.fillRect(rect(), background);
  p.setPen(QPen(QColor(0x00, 0x1E, 0x64), 2));
  // Inset by one pixel so the 2-pixel pen, drawn centred on the outline, stays inside the window.
  p.drawRect(rect().adjusted(1, 1, -1, -1));

  p.drawImage(QRect(28, 44, 48, 48), StatusPicture(picture::kDone, 48));
  p.setPen(Qt::white);
  QFont title = font();
  title.setPointSizeF(title.pointSizeF() * 2.2);
  title.setBold(true);
  p.setFont(title);
  // The text starts at x 92, right of the 48-pixel picture at 28; its box is width() - 110 = 270
  // pixels wide, ending 18 pixels short of the right edge.
  p.drawText(QRect(92, 38, width() - 110, 40), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("TRENVIK"));
  QFont subtitle = font();
  subtitle.setPointSizeF(subtitle.pointSizeF() * 1.4);
  p.setFont(subtitle);
  p.drawText(QRect(92, 76, width() - 110, 26), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Pitdesk"));
  p.setFont(font());
  p.setPen(QColor(220, 230, 250));
  p.drawText(QRect(0, height() - 52, width(), 20), Qt::AlignCenter, versionLine_);
  p.drawText(QRect(0, height() - 32, width(), 20), Qt::AlignCenter,
             tr("Lap timer companion for Orvane and Celvo"));
}

}  // namespace pitdesk::app
