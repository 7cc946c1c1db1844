#pragma once
// The pictures of the main window's commands and of the Toolbox groups,
// drawn in code on a 24-unit canvas so that the 16 and 24 pixel sizes of
// the toolbars (Large Icons) both stay crisp and match one another.
#include <QIcon>
#include <QImage>

namespace pitdesk::app {

enum class CommandPicture {
  Exit,
  Open,
  Save,
  SaveAs,
  Report,
  Cascade,
  TileHorizontally,
  TileVertically,
  Timing,      // a stopwatch, also the program's own picture
  SplitTimes,  // a table
  Sessions,    // a chequered flag
  Drivers,     // a helmet
  Tracks,      // a circuit
  DeviceInfo,  // the timer itself
};

QImage CommandImage(CommandPicture picture, int size);
QIcon CommandIcon(CommandPicture picture);

}  // namespace pitdesk::app
