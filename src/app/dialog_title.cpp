#include "app/dialog_title.h"

#include <QFontMetrics>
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
  // The window's frame around `spanning`: its margins as laid out without
  // the room an earlier title asked for.
  spanning.setMinimumWidth(0);
  const int around = std::max(0, window.sizeHint().width() - spanning.sizeHint().width());
  spanning.setMinimumWidth(std::max(0, TitleBarWidth(window, window.windowTitle()) - around));
}

}  // namespace pitdesk::app
