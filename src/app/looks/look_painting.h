#pragma once
// How each look draws its parts: the bars and their buttons, the area
// behind the main window's toolbars, the status bar and the other controls.
// The Standard look is the desktop's own style and is not drawn here.
#include <QPalette>
#include <QRect>
#include <QStyle>

#include "app/looks/looks.h"

class QPainter;

namespace pitdesk::app {

// The Office bars' colour, which the Drivers and Tracks panels take too.
inline const QColor kOfficeDock(196, 218, 250);

// The palette for captions on a bar: greyed captions stay legible on the
// coloured bars.
QPalette BarPalette(QPalette palette, BarStyle style);

// The background of a bar. `extent` is the whole bar, so that the parts of
// a menu bar painted one item at a time join into one gradient.
void PaintBar(QPainter& p, const QRect& rect, const QRect& extent, BarStyle style,
              const QPalette& palette, Qt::Orientation orientation);
// The area of the main window behind its toolbars, and the menu bar.
void PaintDockArea(QPainter& p, const QRect& rect, const QRect& extent, BarStyle style,
                   const QPalette& palette);
void PaintMenuBar(QPainter& p, const QRect& rect, const QRect& extent, BarStyle style,
                  const QPalette& palette);
// A toolbar button or menu-bar item that is pointed at, pressed or open.
void PaintBarButton(QPainter& p, const QRect& rect, BarStyle style, QStyle::State state,
                    const QPalette& palette);

void PaintStatusBar(QPainter& p, const QRect& rect, StatusBarStyle style, const QPalette& palette);
void PaintStatusPanelFrame(QPainter& p, const QRect& rect, StatusBarStyle style,
                           const QPalette& palette);

// The other controls in the Flat and Office looks.
void PaintControlButton(QPainter& p, const QRect& rect, ControlLook look, QStyle::State state,
                        const QPalette& palette);
void PaintControlFrame(QPainter& p, const QRect& rect, ControlLook look, const QPalette& palette);
void PaintHeaderSection(QPainter& p, const QRect& rect, ControlLook look, const QPalette& palette);

}  // namespace pitdesk::app
