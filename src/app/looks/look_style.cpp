/*
 * A QProxyStyle that takes over painting for the program's looks and otherwise defers to the
 * wrapped style. Bars and status bars are tagged with a dynamic property holding a BarStyle or
 * StatusBarStyle as an int. At paint time, drawPrimitive and drawControl read the tag back and
 * resolve it against the current control look. If the tag resolves to a look, they call the
 * painters in look_painting; if not, they fall through to QProxyStyle. Buttons and labels find
 * their bar through their parent widget. The control look is one style-wide setting, and changing
 * it repaints every top-level window.
 */
#include "app/looks/look_style.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStatusBar>
#include <QStyleOption>
#include <QToolBar>
#include <map>
#include <optional>

#include "app/looks/drawn_icon.h"
#include "app/looks/emblem.h"
#include "app/looks/look_painting.h"

namespace pitdesk::app {
namespace {

// Property names under which the tag setters store their values on widgets and the style reads
// them back.
const char* const kBarStyleProperty = "pitdeskBarStyle";
const char* const kStatusBarStyleProperty = "pitdeskStatusBarStyle";
const char* const kGreyIconsProperty = "pitdeskGreyIcons";

template <typename Style>
std::optional<Style> taggedStyle(const QWidget* widget, const char* property) {
  if (!widget) return std::nullopt;
  const QVariant tag = widget->property(property);
  if (!tag.isValid()) return std::nullopt;
  // The int stored by the setters is cast straight back to the enum; a null widget or a missing
  // property gives no style.
  return Style(tag.toInt());
}

// A toolbar button whose pictures are to be grey, as long as it is enabled
// and not pointed at.
bool showsGreyPicture(const QStyleOption& option, const QWidget* widget) {
  // The button's parent must itself be a QToolBar tagged for grey icons; hovering shows the colour
  // picture.
  const auto* bar = widget ? qobject_cast<const QToolBar*>(widget->parentWidget()) : nullptr;
  return bar && LookStyle::greyIcons(*bar) && (option.state & QStyle::State_Enabled) &&
         !(option.state & QStyle::State_MouseOver);
}

QIcon greyIcon(const QIcon& icon, const QSize& size) {
  // One cache entry per icon and width. QPixmapCache may drop an entry, in which case the grey
  // pixmap is simply made again.
  const QString key = QStringLiteral("pitdesk-grey-%1-%2").arg(icon.cacheKey()).arg(size.width());
  QPixmap grey;
  if (!QPixmapCache::find(key, &grey)) {
    grey = GreyPixmap(icon.pixmap(size));
    QPixmapCache::insert(key, grey);
  }
  // The returned icon holds just this one pixmap, sized for the button's icon size.
  return QIcon(grey);
}

// The pictures Qt's own style would read from its resources for the
// toolbars' extension buttons and the workspace windows' menus. Reading
// one loads the list of every picture-format plugin while the first window
// is still being built, so the program draws these few itself.
enum class Glyph { ExtendRight, ExtendDown, Minimize, Maximize };

QImage glyphPicture(Glyph glyph, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  // Pen width is a tenth of the size, at least 1. The colour is the palette's ButtonText at the
  // moment a size is first drawn.
  p.setPen(QPen(QApplication::palette().color(QPalette::ButtonText), std::max(1.0, s / 10.0), Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin));
  switch (glyph) {
    case Glyph::ExtendDown:
      // Rotating 90° about the origin and then shifting right by the size maps (x, y) to (s - y,
      // x), so the right-pointing chevrons point down.
      p.translate(s, 0);
      p.rotate(90);
      [[fallthrough]];
    case Glyph::ExtendRight:  // a double chevron along the bar
      // Two chevrons, each 0.2 of the size wide, start at 28 % and 52 % across.
      for (qreal x : {0.28 * s, 0.52 * s}) p.drawPolyline(QPolygonF{{x, 0.3 * s}, {x + 0.2 * s, 0.5 * s}, {x, 0.7 * s}});
      break;
    case Glyph::Minimize:
      p.drawLine(QPointF(0.25 * s, 0.72 * s), QPointF(0.75 * s, 0.72 * s));
      break;
    case Glyph::Maximize:
      p.drawRect(QRectF(0.25 * s, 0.25 * s, 0.5 * s, 0.5 * s));
      // A second line just under the box's top edge thickens it like a title bar.
      p.drawLine(QPointF(0.25 * s, 0.3 * s), QPointF(0.75 * s, 0.3 * s));
      break;
  }
  return image;
}

std::optional<Glyph> drawnGlyph(QStyle::StandardPixmap icon) {
  switch (icon) {
    case QStyle::SP_ToolBarHorizontalExtensionButton: return Glyph::ExtendRight;
    case QStyle::SP_ToolBarVerticalExtensionButton: return Glyph::ExtendDown;
    case QStyle::SP_TitleBarMinButton: return Glyph::Minimize;
    case QStyle::SP_TitleBarMaxButton: return Glyph::Maximize;
    default: return std::nullopt;
  }
}

}  // namespace

QPixmap GreyPixmap(const QPixmap& pixmap) {
  // Non-premultiplied format, so qGray reads the true colour of half-transparent pixels.
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(line[x]);
      // Keeps each pixel's alpha, so the picture's outline and soft edges are unchanged.
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  // Keeps the source's pixel ratio, so a high-density pixmap stays the same logical size.
  result.setDevicePixelRatio(pixmap.devicePixelRatio());
  return result;
}

LookStyle::LookStyle() = default;

QIcon LookStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  const auto glyph = drawnGlyph(icon);
  // Only the four drawn glyphs and the title-bar menu button are replaced; every other standard
  // icon comes from the wrapped style.
  if (!glyph && icon != SP_TitleBarMenuButton) return QProxyStyle::standardIcon(icon, option, widget);
  // Cached per StandardPixmap and built once, so the option and widget never change these icons.
  auto [at, added] = drawnIcons_.try_emplace(icon);
  if (added)  // a workspace window without its own icon shows the program's
    at->second = glyph ? IconOfSizes([g = *glyph](int size) { return glyphPicture(g, size); })
                       : IconOfSizes(ProgramIcon);
  return at->second;
}

LookStyle& LookStyle::installed() {
  // Reuses the style that is already installed, so repeated calls keep one instance and one set of
  // settings.
  if (auto* style = qobject_cast<LookStyle*>(QApplication::style())) return *style;
  auto* style = new LookStyle;
  QApplication::setStyle(style);  // the application owns it
  return *style;
}

void LookStyle::setControlLook(ControlLook look) {
  // Setting the same look again does not trigger a repaint.
  if (look == controls_) return;
  controls_ = look;
  for (QWidget* window : QApplication::topLevelWidgets()) window->update();
}

void LookStyle::setBarStyle(QWidget& bar, BarStyle style) {
  // Stored as an int so taggedStyle can read it back; update repaints the bar with the new tag.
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
  const BarStyle resolved = ResolvedBarStyle(*style, controls_);
  // A tag that resolves to Standard is treated as untagged, so the desktop style paints that bar.
  if (resolved == BarStyle::Standard) return std::nullopt;
  return resolved;
}

std::optional<StatusBarStyle> LookStyle::statusBarStyle(const QWidget* widget) const {
  const auto style = taggedStyle<StatusBarStyle>(widget, kStatusBarStyleProperty);
  if (!style) return std::nullopt;
  // Unlike bars, a resolved Standard is returned and painted by PaintStatusBar.
  return ResolvedStatusBarStyle(*style, controls_);
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  // Control looks other than Standard take over command buttons, frames, line edits, headers and
  // spin boxes, whatever bar tags there are.
  const bool ownControls = controls_ != ControlLook::Standard;
  switch (element) {
    case PE_PanelButtonTool:
      // The tag sits on the toolbar or menu bar, which is the button's parent.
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
      // The widget here is the panel, and the tagged status bar is its parent.
      if (const auto style = statusBarStyle(widget ? widget->parentWidget() : nullptr)) {
        PaintStatusPanelFrame(*painter, option->rect, *style, option->palette);
        return;
      }
      break;
    case PE_PanelButtonCommand:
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
        // A tagged widget that is not a QToolBar is painted as a horizontal bar.
        const auto* bar = qobject_cast<const QToolBar*>(widget);
        PaintBar(*painter, option->rect, option->rect, *style, option->palette,
                 bar ? bar->orientation() : Qt::Horizontal);
        return;
      }
      break;
    case CE_MenuBarEmptyArea:
      if (const auto style = barStyle(widget)) {
        // The whole menu bar's rectangle is the extent, so the empty area continues the items'
        // gradient; widget is non-null because barStyle gave a value.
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
        // Works on a copy, so the caller's option keeps its palette and icon; the base style then
        // draws the text and picture.
        QStyleOptionToolButton label = *button;
        if (const auto style = barStyle(widget ? widget->parentWidget() : nullptr))
          label.palette = BarPalette(label.palette, *style);
        // The grey icon is made at the button's icon size from the original icon.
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
  // Also requires a spin-box option, because drawSpinBox reads its step and sub-control fields
  // without checking them.
  if (control == CC_SpinBox && controls_ != ControlLook::Standard &&
      qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
    drawSpinBox(option, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void LookStyle::drawMenuBarItem(BarStyle style, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  // Paints the item's slice of the bar background first, extended over the whole menu bar so it
  // joins the empty area.
  PaintMenuBar(*painter, option->rect, widget->rect(), style, option->palette);
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!item) return;
  const bool enabled = option->state & State_Enabled;
  // Only enabled items are highlighted when selected; a disabled item shows plain bar background.
  if (enabled && (option->state & State_Selected))
    PaintBarButton(*painter, option->rect, style, option->state, option->palette);
  int alignment = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
  // Mnemonics are hidden unless the style hint asks for shortcuts to be underlined.
  if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget)) alignment |= Qt::TextHideMnemonic;
  // The bar palette keeps disabled captions legible on the coloured bars.
  proxy()->drawItemText(painter, item->rect, alignment, BarPalette(item->palette, style), enabled,
                        item->text, QPalette::ButtonText);
}

// A field with the look's frame and two stacked step buttons.
void LookStyle::drawSpinBox(const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const {
  const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
  painter->fillRect(option->rect, option->palette.base());
  struct Step {
    SubControl control;
    QAbstractSpinBox::StepEnabledFlag enabled;
    PrimitiveElement arrow;
  };
  for (const Step& step : {Step{SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, PE_IndicatorArrowUp},
                           Step{SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, PE_IndicatorArrowDown}}) {
    // Each step button starts from a copy of the spin box's option, then gets its own rectangle
    // and state.
    QStyleOption button = *option;
    button.rect = proxy()->subControlRect(CC_SpinBox, spin, step.control, widget);
    // State is cleared and rebuilt per button, so hover and press on one button never show on the
    // other.
    button.state &= ~(State_Sunken | State_MouseOver | State_Enabled);
    // A button is enabled only if the whole spin box is enabled and that direction can step; at
    // its maximum, for example, the up button greys out.
    if ((option->state & State_Enabled) && (spin->stepEnabled & step.enabled)) {
      button.state |= State_Enabled;
      // Press and hover go only to the sub-control the mouse is on.
      if (spin->activeSubControls == step.control)
        button.state |= option->state & (State_Sunken | State_MouseOver);
    } else {
      // The Disabled colour group makes the arrow drawn below grey.
      button.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    PaintControlButton(*painter, button.rect, controls_, button.state, button.palette);
    // The arrow is inset by 2 pixels at the sides and 1 at top and bottom, inside the button's
    // edges.
    button.rect = button.rect.adjusted(2, 1, -2, -1);
    proxy()->drawPrimitive(step.arrow, &button, painter, widget);
  }
  // The frame is drawn last, so it lies over the buttons' outer edges.
  if (spin->frame) PaintControlFrame(*painter, option->rect, controls_, option->palette);
}

}  // namespace pitdesk::app
