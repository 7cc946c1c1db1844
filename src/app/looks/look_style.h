#pragma once
// The program's widget style: the desktop's own style, with the bars, the
// status bar and the other controls drawn in the look the Look & Feel
// commands chose. A bar or status bar carries its drawing style itself, so
// the main window and the split-times window can differ; the control look
// is one for the whole program.
#include <QIcon>
#include <QProxyStyle>
#include <map>

#include "app/looks/looks.h"

class QStatusBar;
class QToolBar;

namespace pitdesk::app {

class LookStyle : public QProxyStyle {
  Q_OBJECT
 public:
  LookStyle();  // over the desktop's default style

  // The application's LookStyle, set up on first use (before any window
  // exists, so that nothing needs polishing anew).
  static LookStyle& installed();

  ControlLook controlLook() const { return controls_; }
  void setControlLook(ControlLook look);

  // A menu bar or toolbar and its buttons drawn in `style`.
  static void setBarStyle(QWidget& bar, BarStyle style);
  static void setStatusBarStyle(QStatusBar& bar, StatusBarStyle style);
  // The large buttons of `bar` show their pictures in grey until the pointer
  // is over them.
  static void setGreyIcons(QToolBar& bar, bool grey);
  static bool greyIcons(const QToolBar& bar);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  // The drawing style of `widget` (a bar) resolved against the control
  // look; nullopt when the desktop's style is to draw it.
  std::optional<BarStyle> barStyle(const QWidget* widget) const;
  std::optional<StatusBarStyle> statusBarStyle(const QWidget* widget) const;
  void drawMenuBarItem(BarStyle style, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const;
  void drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;

  ControlLook controls_ = ControlLook::Office;
  mutable std::map<StandardPixmap, QIcon> drawnIcons_;  // made on first use, kept with the style
};

// The picture in grey, with its transparency kept.
QPixmap GreyPixmap(const QPixmap& pixmap);

}  // namespace pitdesk::app
