#pragma once
// "Restart Pitdesk" after an update. The new program may only start once
// this one has ended: started earlier, it would find this one's
// single-instance socket, hand its start over and end, and this one would
// then quit too, leaving no Pitdesk. So the new program is started when this
// process exits, after main() has returned and the socket is closed.
#include <QString>

namespace pitdesk::app {

// Starts `program` (no arguments, a session of its own) once this process
// exits normally. False, with nothing arranged, when `program` cannot be run.
bool StartWhenThisProcessEnds(const QString& program);
// Takes back what StartWhenThisProcessEnds arranged.
void DontStartWhenThisProcessEnds();

// Asks the program to quit as the close box of every window would. False
// when a window stayed open (the user kept unsaved work); then the program
// goes on.
bool QuitProgram();

// Both: true when the program is on its way out and `program` will follow.
bool RestartAs(const QString& program);

}  // namespace pitdesk::app
