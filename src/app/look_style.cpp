/*
 * A QProxyStyle that repaints bars and status bars, and, when the control look is not Standard,
 * buttons, frames, header sections and spin boxes, through the look_painting functions. Everything
 * else goes to the base style. A bar opts in through a dynamic property set by setBarStyle,
 * setStatusBarStyle or setGreyIcons. The draw functions read that property from the widget itself,
 * or from its parent for tool buttons and status panels. installed() makes one LookStyle the
 * application style, and setControlLook repaints every top-level window so that a new look shows
 * at once.
 */
#include "app/look_style.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStatusBar>
#include <QStyleOption>
#include <QToolBar>

#include "app/look_painting.h"

namespace pitdesk::app {
namespace {

const char* const kBarStyleProperty = "pitdeskBarStyle";
const char* const kStatusBarStyleProperty = "pitdeskStatusBarStyle";
const char* const kGreyIconsProperty = "pitdeskGreyIcons";

// A null or untagged widget yields nullopt, and the caller then falls through to the base style.
// The stored int is turned back into the enum as stored.
template <typename Style>
std::optional<Style> taggedStyle(const QWidget* widget, const char* property) {
  if (!widget) return std::nullopt;
  const QVariant tag = widget->property(property);
  if (!tag.isValid()) return std::nullopt;
  return Style(tag.toInt());
}

// A toolbar button whose pictures are to be grey, as long as it is enabled
// and not pointed at.
bool showsGreyPicture(const QStyleOption& option, const QWidget* widget) {
  // The button's parent is the toolbar tagged by setGreyIcons. A disabled button keeps its usual
  // disabled picture, and hovering shows the coloured one.
  const auto* bar = widget ? qobject_cast<const QToolBar*>(widget->parentWidget()) : nullptr;
  return bar && LookStyle::greyIcons(*bar) && (option.state & QStyle::State_Enabled) &&
         !(option.state & QStyle::State_MouseOver);
}

QIcon greyIcon(const QIcon& icon, const QSize& size) {
  // The key joins the icon's cacheKey with the requested width, so each size of one icon gets its
  // own cache entry.
  const QString key = QStringLiteral("pitdesk-grey-%1-%2").arg(icon.cacheKey()).arg(size.width());
  QPixmap grey;
  if (!QPixmapCache::find(key, &grey)) {
    // The cache may drop entries at any time; a miss just builds the grey pixmap again.
    grey = GreyPixmap(icon.pixmap(size));
    QPixmapCache::insert(key, grey);
  }
  return QIcon(grey);
}

}  // namespace

QPixmap GreyPixmap(const QPixmap& pixmap) {
  // Converting to ARGB32 lets each scan line be read as QRgb values, whatever format the source
  // had.
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(line[x]);
      // Each pixel gets its qGray value in all three colour channels and keeps its alpha, so
      // transparent edges stay transparent.
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  // Copying the device pixel ratio keeps the grey pixmap at the same logical size as the source on
  // high-DPI screens.
  result.setDevicePixelRatio(pixmap.devicePixelRatio());
  return result;
}

LookStyle::LookStyle() = default;

LookStyle& LookStyle::installed() {
  // An already installed LookStyle is reused, so repeated calls share one instance and its control
  // look.
  if (auto* style = qobject_cast<LookStyle*>(QApplication::style())) return *style;
  auto* style = new LookStyle;
  QApplication::setStyle(style);  // the application owns it
  return *style;
}

void LookStyle::setControlLook(ControlLook look) {
  // Setting the same look again causes no repaint.
  if (look == controls_) return;
  controls_ = look;
  for (QWidget* window : QApplication::topLevelWidgets()) window->update();
}

void LookStyle::setBarStyle(QWidget& bar, BarStyle style) {
  // The enum is stored as an int property, and update() repaints only this bar.
  bar.setProperty(kBarStyleProperty, int(style));
  bar.update();
}

void LookStyle::setStatusBarStyle(QStatusBar& bar, StatusBarStyle style) {
  bar.setProperty(kStatusBarStyleProperty, int(style));
  bar.update();
}

void LookStyle::setGreyIcons(QToolBar& bar, bool grey) {
  bar.setProperty(kGreyIconsProperty, grey);
  bar.update();
}

bool LookStyle::greyIcons(const QToolBar& bar) { return bar.property(kGreyIconsProperty).toBool(); }

std::optional<BarStyle> LookStyle::barStyle(const QWidget* widget) const {
  const auto style = taggedStyle<BarStyle>(widget, kBarStyleProperty);
  if (!style) return std::nullopt;
  // ResolvedBarStyle may turn a tagged style into Standard under the current control look. That
  // case is reported as nullopt, so the base style draws.
  const BarStyle resolved = ResolvedBarStyle(*style, controls_);
  if (resolved == BarStyle::Standard) return std::nullopt;
  return resolved;
}

std::optional<StatusBarStyle> LookStyle::statusBarStyle(const QWidget* widget) const {
  const auto style = taggedStyle<StatusBarStyle>(widget, kStatusBarStyleProperty);
  if (!style) return std::nullopt;
  return ResolvedStatusBarStyle(*style, controls_);
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  const bool ownControls = controls_ != ControlLook::Standard;
  switch (element) {
    case PE_PanelButtonTool:
      // A tool button takes its style from the toolbar it sits on, not from its own properties.
      if (const auto style = barStyle(widget ? widget->parentWidget() : nullptr)) {
        PaintBarButton(*painter, option->rect, *style, option->state, option->palette);
        return;
      }
      break;
    case PE_PanelStatusBar:
      if (const auto style = statusBarStyle(widget)) {
        PaintStatusBar(*painter, option->rect, *style, option->palette);
        return;
      }
      break;
    case PE_FrameStatusBarItem:  // drawn by the bar for its panel `widget`
      if (const auto style = statusBarStyle(widget ? widget->parentWidget() : nullptr)) {
        PaintStatusPanelFrame(*painter, option->rect, *style, option->palette);
        return;
      }
      break;
    case PE_PanelButtonCommand:
      // These controls are drawn by the look only when the control look is not Standard; under
      // Standard, Qt's own drawing is kept.
      if (ownControls) {
        PaintControlButton(*painter, option->rect, controls_, option->state, option->palette);
        return;
      }
      break;
    case PE_Frame:
    case PE_FrameLineEdit:
      if (ownControls) {
        PaintControlFrame(*painter, option->rect, controls_, option->palette);
        return;
      }
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void LookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  switch (element) {
    case CE_ToolBar:
      if (const auto style = barStyle(widget)) {
        const auto* bar = qobject_cast<const QToolBar*>(widget);
        PaintBar(*painter, option->rect, option->rect, *style, option->palette,
                 bar ? bar->orientation() : Qt::Horizontal);
        return;
      }
      break;
    case CE_MenuBarEmptyArea:
      if (const auto style = barStyle(widget)) {
        // The empty area and every item (in drawMenuBarItem) are painted with the bar's whole rect
        // next to their own rect.
        PaintMenuBar(*painter, option->rect, widget->rect(), *style, option->palette);
        return;
      }
      break;
    case CE_MenuBarItem:
      if (const auto style = barStyle(widget)) {
        drawMenuBarItem(*style, option, painter, widget);
        return;
      }
      break;
    case CE_ToolButtonLabel:
      if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
        // The label is drawn from a copy, so the caller's option stays unchanged. Only the palette
        // and the icon differ before the base style draws it.
        QStyleOptionToolButton label = *button;
        if (const auto style = barStyle(widget ? widget->parentWidget() : nullptr))
          label.palette = BarPalette(label.palette, *style);
        if (showsGreyPicture(*option, widget)) label.icon = greyIcon(button->icon, button->iconSize);
        QProxyStyle::drawControl(element, &label, painter, widget);
        return;
      }
      break;
    case CE_HeaderSection:
      if (controls_ != ControlLook::Standard) {
        PaintHeaderSection(*painter, option->rect, controls_, option->palette);
        return;
      }
      break;
    default:
      break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void LookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
  if (control == CC_SpinBox && controls_ != ControlLook::Standard &&
      qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
    drawSpinBox(option, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void LookStyle::drawMenuBarItem(BarStyle style, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  PaintMenuBar(*painter, option->rect, widget->rect(), style, option->palette);
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!item) return;
  const bool enabled = option->state & State_Enabled;
  // Only an item that is enabled and selected gets the bar-button highlight behind its text.
  if (enabled && (option->state & State_Selected))
    PaintBarButton(*painter, option->rect, style, option->state, option->palette);
  int alignment = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
  // The mnemonic underline is hidden unless the style hint asks for underlined shortcuts for this
  // widget.
  if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget)) alignment |= Qt::TextHideMnemonic;
  proxy()->drawItemText(painter, item->rect, alignment, BarPalette(item->palette, style), enabled,
                        item->text, QPalette::ButtonText);
}

// A field with the look's frame and two stacked step buttons.
void LookStyle::drawSpinBox(const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const {
  // spin cannot be null here, because drawComplexControl checked the cast before calling.
  const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
  painter->fillRect(option->rect, option->palette.base());
  struct Step {
    SubControl control;
    QAbstractSpinBox::StepEnabledFlag enabled;
    PrimitiveElement arrow;
  };
  for (const Step& step : {Step{SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, PE_IndicatorArrowUp},
                           Step{SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, PE_IndicatorArrowDown}}) {
    QStyleOption button = *option;
    button.rect = proxy()->subControlRect(CC_SpinBox, spin, step.control, widget);
    // Each step button starts with pressed, hover and enabled cleared. It gets enabled back only
    // if both the box and that step allow it, and pressed or hover only while the box's active
    // sub-control is that step. Example: at the maximum StepUpEnabled is missing, so the up button
    // draws disabled while the down button stays live.
    button.state &= ~(State_Sunken | State_MouseOver | State_Enabled);
    if ((option->state & State_Enabled) && (spin->stepEnabled & step.enabled)) {
      button.state |= State_Enabled;
      if (spin->activeSubControls == step.control)
        button.state |= option->state & (State_Sunken | State_MouseOver);
    } else {
      button.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    PaintControlButton(*painter, button.rect, controls_, button.state, button.palette);
    // The arrow is inset 2 px on each side and 1 px at the top and bottom of its button.
    button.rect = button.rect.adjusted(2, 1, -2, -1);
    proxy()->drawPrimitive(step.arrow, &button, painter, widget);
  }
  // The frame is painted last, over the outer edges of the step buttons.
  if (spin->frame) PaintControlFrame(*painter, option->rect, controls_, option->palette);
}

}  // namespace pitdesk::app
