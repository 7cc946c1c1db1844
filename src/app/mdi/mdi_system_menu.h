#pragma once
// The window menu of an MDI child (Restore, Move, Size, ...) in the
// language the program speaks now.
class QMdiSubWindow;

namespace pitdesk::app {

// Qt labels the menu once, when it makes the window; call this on every
// language change of such a window.
void RetranslateSystemMenu(QMdiSubWindow& window);

}  // namespace pitdesk::app
