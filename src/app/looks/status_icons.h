#pragma once
// The small pictures of the status line and the program's own commands,
// drawn in code so that every size stays crisp. Status pictures are picked
// by index: 63 ready, 72 wrong file, 73 receiving, 74 done, 75 waiting,
// 76 unplugged; any other index gets a neutral information mark.
#include <QIcon>
#include <QImage>
#include <functional>

#include "app/looks/drawn_icon.h"

class QPainter;

namespace pitdesk::app {

namespace picture {
constexpr int kReady = 63;
constexpr int kWrongFile = 72;
constexpr int kReceiving = 73;
constexpr int kDone = 74;
constexpr int kWaiting = 75;
constexpr int kUnplugged = 76;
}  // namespace picture

// A transparent `size` x `size` picture that `draw` paints on a square of
// `canvas` units.
QImage DrawPicture(int size, double canvas, const std::function<void(QPainter&)>& draw);

// The picture `index` at `size` x `size` pixels (16 in the status line).
QImage StatusPicture(int index, int size = 16);
QIcon StatusIcon(int index);

}  // namespace pitdesk::app
