#include "app/dialogs/dialog_title.h"

#include <QFontMetrics>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace pitdesk::app {
namespace {

// The window icon and the close, maximise and minimise buttons, as most
// window managers draw them.
constexpr int kTitleBarControls = 130;

}  // namespace

int TitleBarWidth(const QWidget& window, const QString& title) {
  QFont bold = window.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarControls;
}

void RoomForTitle(QWidget& window, QWidget& spanning) {
  // A widget not shown yet does not tell its layouts that its minimum
  // changed; without this they would answer with their cached sizes.
  const auto setMinimum = [&](int width) {
    spanning.setMinimumWidth(width);
    for (QLayout* layout : window.findChildren<QLayout*>()) layout->invalidate();
  };
  // Laid out without the room an earlier title asked for, the window is
  // `missing` short of its title; `spanning` grows by that much from the
  // width its layout gives it (a group box's title counts there too).
  setMinimum(0);
  const int missing = TitleBarWidth(window, window.windowTitle()) - window.sizeHint().width();
  if (missing > 0)
    setMinimum(std::max(spanning.sizeHint().width(), spanning.minimumSizeHint().width()) + missing);
}

}  // namespace pitdesk::app
