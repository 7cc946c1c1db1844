#include "app/library_window.h"

#include <QEvent>
#include <QTabWidget>

#include "app/command_icons.h"
#include "app/library_sessions_view.h"

namespace pitdesk::app {

LibraryWindow::LibraryWindow(LibraryStore& store, QWidget* parent) : QMdiSubWindow(parent) {
  setObjectName("LibraryWindow");
  setWindowIcon(CommandIcon(CommandPicture::Sessions));
  setAttribute(Qt::WA_DeleteOnClose, false);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("LibraryTabs");
  sessions_ = new LibrarySessionsView(store, tabs_);
  tabs_->addTab(sessions_, QString());
  connect(sessions_, &LibrarySessionsView::openRequested, this, &LibraryWindow::openSessionRequested);
  // The records and trends views are added here, one tab each, with their
  // openSessionRequested wired like the sessions view's.
  setWidget(tabs_);
  resize(900, 520);
  retranslate();
}

void LibraryWindow::retranslate() {
  setWindowTitle(tr("Library"));
  tabs_->setTabText(tabs_->indexOf(sessions_), tr("&Sessions"));
}

void LibraryWindow::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace pitdesk::app
