/*
 * Paints the bars, buttons, status bars and controls for each non-Standard look, with plain
 * QPainter calls. Each look is a set of Shade triples (top colour, bottom colour, border), turned
 * into linear gradients. The bar painters take both the rectangle to paint and the whole bar's
 * extent. The gradient is always laid over the extent, so a bar painted piece by piece still shows
 * one continuous blend. Looks the desktop style handles, Standard and UseLookAndFeel, fall through
 * every switch without drawing anything.
 */
#include "app/looks/look_painting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <qdrawutil.h>

namespace pitdesk::app {
namespace {

// An invalid (default) border means the shape is filled without an outline.
struct Shade {
  QColor from, to;  // top to bottom (left to right on a vertical bar)
  QColor border;
};

// Office-2003 blues and oranges.
const Shade kOfficeBar{{221, 236, 254}, {129, 169, 226}, {59, 97, 156}};
const Shade kOfficeHot{{255, 244, 204}, {255, 208, 145}, {0, 0, 128}};
const Shade kOfficePressed{{254, 145, 78}, {255, 211, 142}, {0, 0, 128}};
// No border, so a fill with this shade has no edge.
const Shade kOfficeDockArea{{158, 190, 245}, kOfficeDock, {}};
const Shade kOfficeHeader{{234, 243, 254}, kOfficeDock, {158, 190, 245}};
const Shade kOfficeDisabled{{244, 247, 252}, {226, 234, 246}, {165, 185, 215}};
const QColor kOfficeFrame(127, 157, 185);
// XP: rounded, light blue-grey bars with blue-framed buttons.
const Shade kXPBar{{253, 253, 255}, {200, 212, 234}, {146, 162, 194}};
const QColor kXPDock(228, 233, 243);
const Shade kXPHot{{242, 246, 253}, {200, 216, 242}, {49, 106, 197}};
const Shade kXPPressed{{185, 203, 235}, {214, 226, 246}, {49, 106, 197}};
const Shade kXPStatus{{250, 250, 252}, {222, 226, 234}, {180, 186, 200}};
constexpr int kXPRadius = 5;
constexpr int kOfficeRadius = 3;

// A Horizontal bar gets a top-to-bottom blend and a Vertical bar a left-to-right one. The end
// points come from the extent, not from the rectangle being painted.
QLinearGradient gradient(const QRect& extent, const Shade& shade, Qt::Orientation orientation) {
  QLinearGradient g = orientation == Qt::Horizontal
                          ? QLinearGradient(0, extent.top(), 0, extent.bottom())
                          : QLinearGradient(extent.left(), 0, extent.right(), 0);
  g.setColorAt(0, shade.from);
  g.setColorAt(1, shade.to);
  return g;
}

// Always blends top to bottom. The rectangle is drawn at its full size; the caller chooses the
// inset.
void fillShade(QPainter& p, const QRect& rect, const Shade& shade, int radius = 0) {
  p.save();
  // Antialiasing is only needed for rounded corners; square ones stay crisp on the pixel grid.
  p.setRenderHint(QPainter::Antialiasing, radius > 0);
  p.setBrush(gradient(rect, shade, Qt::Horizontal));
  p.setPen(shade.border.isValid() ? QPen(shade.border, 1) : Qt::NoPen);
  // Moving each edge in by half a pixel puts a 1-pixel pen on pixel centres, so the outline lands
  // exactly on the rectangle's outer pixels.
  const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  if (radius > 0)
    p.drawRoundedRect(r, radius, radius);
  else
    p.drawRect(r);
  p.restore();
}

void line(QPainter& p, const QColor& color, QPoint from, QPoint to) {
  p.save();
  p.setPen(color);
  p.drawLine(from, to);
  p.restore();
}

// A translucent wash of the highlight colour, as flat buttons show it.
Shade flatShade(const QPalette& palette, int alpha) {
  QColor wash = palette.highlight().color();
  wash.setAlpha(alpha);
  // Fill and fill end are the same washed colour, so the fill is flat; the border is the full,
  // opaque highlight.
  return {wash, wash, palette.highlight().color()};
}

// Checked toggle buttons (State_On) are drawn like pressed ones.
bool pressed(QStyle::State state) { return state & (QStyle::State_Sunken | QStyle::State_On); }

}  // namespace

QPalette BarPalette(QPalette palette, BarStyle style) {
  // The palette is taken by value, so the caller's own palette is not changed; every other style
  // returns it untouched.
  if (style == BarStyle::Office || style == BarStyle::XP) {
    const QColor greyed(105, 115, 135);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
      palette.setColor(QPalette::Disabled, role, greyed);
  }
  return palette;
}

void PaintBar(QPainter& p, const QRect& rect, const QRect& extent, BarStyle style,
              const QPalette& palette, Qt::Orientation orientation) {
  const QColor window = palette.window().color();
  switch (style) {
    case BarStyle::Enhanced:  // a raised panel with a soft gradient
      // Window colour lightened to 118 % at the top and darkened to 108 % at the bottom, then a
      // 1-pixel raised edge around the whole bar.
      p.fillRect(rect, gradient(extent, {window.lighter(118), window.darker(108), {}}, orientation));
      qDrawShadePanel(&p, extent, palette, false, 1, nullptr);
      break;
    case BarStyle::Flat:  // one plain colour in a thin outline
      p.fillRect(rect, window);
      p.save();
      p.setPen(palette.mid().color());
      // Shrunk by one pixel so the right and bottom edges of the outline fall inside the bar.
      p.drawRect(extent.adjusted(0, 0, -1, -1));
      p.restore();
      break;
    case BarStyle::XP:
    case BarStyle::Office: {
      const Shade& shade = style == BarStyle::XP ? kXPBar : kOfficeBar;
      QPainterPath path;
      const int radius = style == BarStyle::XP ? kXPRadius : kOfficeRadius;
      // The rounded outline belongs to the whole bar, and the clip limits painting to the
      // requested piece, so menu-bar items join up without seams.
      path.addRoundedRect(QRectF(extent).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
      p.save();
      p.setClipRect(rect);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(shade.border, 1));
      p.setBrush(gradient(extent, shade, orientation));
      p.drawPath(path);
      p.restore();
      break;
    }
    case BarStyle::Standard:
    case BarStyle::UseLookAndFeel:
      break;  // the desktop's style draws these
  }
}

void PaintDockArea(QPainter& p, const QRect& rect, const QRect& extent, BarStyle style,
                   const QPalette& palette) {
  switch (style) {
    case BarStyle::Office:  // light to the right, across the whole window
      p.fillRect(rect, gradient(extent, kOfficeDockArea, Qt::Vertical));
      break;
    case BarStyle::XP:
      p.fillRect(rect, kXPDock);
      break;
    // Enhanced, Flat, Standard and UseLookAndFeel all show the plain window colour here.
    default:
      p.fillRect(rect, palette.window());
      break;
  }
}

void PaintMenuBar(QPainter& p, const QRect& rect, const QRect& extent, BarStyle style,
                  const QPalette& palette) {
  if (style == BarStyle::Enhanced) {
    PaintBar(p, rect, extent, style, palette, Qt::Horizontal);
  } else {
    PaintDockArea(p, rect, extent, style, palette);
    // Flat menu bars get only a bottom line, which separates them from the toolbars below.
    if (style == BarStyle::Flat) line(p, palette.mid().color(), extent.bottomLeft(), extent.bottomRight());
  }
}

void PaintBarButton(QPainter& p, const QRect& rect, BarStyle style, QStyle::State state,
                    const QPalette& palette) {
  // Shrunk at the right and bottom so an outline drawn by fillShade stays inside the button.
  const QRect r = rect.adjusted(0, 0, -1, -1);
  switch (style) {
    case BarStyle::Enhanced:  // a raised button, sunk while pressed
      qDrawShadePanel(&p, r, palette, pressed(state), 1, nullptr);
      break;
    case BarStyle::Flat:
      // A faint wash (alpha 45) when pointed at, a stronger one (110) while pressed.
      fillShade(p, r, flatShade(palette, pressed(state) ? 110 : 45));
      break;
    case BarStyle::XP:
      // A radius one less than the bar's 5, so the button's corners sit inside the bar's curve.
      fillShade(p, r, pressed(state) ? kXPPressed : kXPHot, kXPRadius - 1);
      break;
    case BarStyle::Office:
      // Any state that is not pressed or checked gets the hot shade.
      fillShade(p, r, pressed(state) ? kOfficePressed : kOfficeHot);
      break;
    case BarStyle::Standard:
    case BarStyle::UseLookAndFeel:
      break;
  }
}

void PaintStatusBar(QPainter& p, const QRect& rect, StatusBarStyle style, const QPalette& palette) {
  switch (style) {
    case StatusBarStyle::Standard:
      p.fillRect(rect, palette.window());
      break;
    case StatusBarStyle::Flat:
      p.fillRect(rect, palette.window());
      line(p, palette.mid().color(), rect.topLeft(), rect.topRight());
      break;
    case StatusBarStyle::XP:
      p.fillRect(rect, gradient(rect, kXPStatus, Qt::Horizontal));
      line(p, kXPStatus.border, rect.topLeft(), rect.topRight());
      break;
    case StatusBarStyle::Office:
      p.fillRect(rect, gradient(rect, kOfficeBar, Qt::Horizontal));
      line(p, kOfficeBar.border, rect.topLeft(), rect.topRight());
      break;
    case StatusBarStyle::UseLookAndFeel:
      break;
  }
}

void PaintStatusPanelFrame(QPainter& p, const QRect& rect, StatusBarStyle style,
                           const QPalette& palette) {
  // One pixel off the top and bottom, so the panels' lines do not touch the bar's top line.
  const QRect r = rect.adjusted(0, 1, 0, -1);
  switch (style) {
    // Standard is drawn here, unlike the bars, as a sunken panel.
    case StatusBarStyle::Standard:  // each panel sunk into the bar
      qDrawShadePanel(&p, r, palette, true, 1, nullptr);
      break;
    case StatusBarStyle::Flat:
      // Flat and the two coloured looks draw only a divider at each panel's right edge.
      line(p, palette.mid().color(), r.topRight(), r.bottomRight());
      break;
    case StatusBarStyle::XP:  // an etched groove after each panel
      // A dark line one pixel left of a white one reads as an engraved groove.
      line(p, kXPStatus.border, r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0));
      line(p, Qt::white, r.topRight(), r.bottomRight());
      break;
    case StatusBarStyle::Office:
      line(p, QColor(101, 147, 207), r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0));
      line(p, QColor(240, 246, 255), r.topRight(), r.bottomRight());
      break;
    case StatusBarStyle::UseLookAndFeel:
      break;
  }
}

void PaintControlButton(QPainter& p, const QRect& rect, ControlLook look, QStyle::State state,
                        const QPalette& palette) {
  const bool enabled = state & QStyle::State_Enabled;
  const bool hot = enabled && (state & QStyle::State_MouseOver);
  if (look == ControlLook::Office) {
    // Checked in order: disabled first, then pressed, then pointed at, then the plain bar shade. A
    // disabled pressed button therefore stays disabled-grey.
    const Shade& shade = !enabled       ? kOfficeDisabled
                         : pressed(state) ? kOfficePressed
                         : hot            ? kOfficeHot
                                          : kOfficeBar;
    fillShade(p, rect, shade);
  } else if (look == ControlLook::Flat) {
    QColor face = palette.button().color();
    // A pressed button is 112 % darker and a hovered one 106 % lighter; hot already implies
    // enabled.
    if (enabled && pressed(state))
      face = face.darker(112);
    else if (hot)
      face = face.lighter(106);
    // The border turns to the highlight colour while the button is pointed at. Looks other than
    // Office and Flat draw nothing.
    fillShade(p, rect, {face, face, hot ? palette.highlight().color() : palette.mid().color()});
  }
}

void PaintControlFrame(QPainter& p, const QRect& rect, ControlLook look, const QPalette& palette) {
  p.save();
  p.setBrush(Qt::NoBrush);
  // Office has its own fixed frame blue; every other look uses the palette's mid colour.
  p.setPen(look == ControlLook::Office ? kOfficeFrame : palette.mid().color());
  p.drawRect(rect.adjusted(0, 0, -1, -1));
  p.restore();
}

void PaintHeaderSection(QPainter& p, const QRect& rect, ControlLook look, const QPalette& palette) {
  const QColor face = palette.button().color();
  // For Flat both gradient ends are the button colour, so the section is filled flat.
  const Shade shade = look == ControlLook::Office ? kOfficeHeader : Shade{face, face, palette.mid().color()};
  p.fillRect(rect, gradient(rect, shade, Qt::Horizontal));
  // Lines only on the right and bottom edges: neighbouring sections and the rows below are divided
  // without doubled lines.
  line(p, shade.border, rect.topRight(), rect.bottomRight());
  line(p, shade.border, rect.bottomLeft(), rect.bottomRight());
}

}  // namespace pitdesk::app
