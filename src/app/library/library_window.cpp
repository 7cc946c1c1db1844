#include "app/library/library_window.h"

#include <QEvent>
#include <QTabWidget>
#include <QTableView>

#include "app/looks/command_icons.h"
#include "app/library/library_records_view.h"
#include "app/library/library_session_model.h"
#include "app/library/library_sessions_view.h"
#include "app/library/library_store.h"
#include "app/library/library_trend_view.h"
#include "app/mdi/mdi_system_menu.h"

namespace pitdesk::app {

LibraryWindow::LibraryWindow(LibraryStore& store, QWidget* parent) : QMdiSubWindow(parent), store_(store) {
  setObjectName("LibraryWindow");
  setWindowIcon(CommandIcon(CommandPicture::Sessions));
  setAttribute(Qt::WA_DeleteOnClose, false);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("LibraryTabs");
  sessions_ = new LibrarySessionsView(store, tabs_);
  tabs_->addTab(sessions_, QString());
  connect(sessions_, &LibrarySessionsView::openRequested, this, &LibraryWindow::openSessionRequested);
  records_ = new LibraryRecordsView(store.existing(), tabs_);
  tabs_->addTab(records_, QString());
  connect(records_, &LibraryRecordsView::sessionActivated, this, &LibraryWindow::openSessionRequested);
  trends_ = new LibraryTrendView(store.existing(), tabs_);
  tabs_->addTab(trends_, QString());
  connect(&store, &LibraryStore::sessionsAdded, this, [this] {
    refreshWhenShown(records_);
    refreshWhenShown(trends_);
  });
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    refreshIfStale(tabs_->currentWidget());
    if (tabs_->currentWidget() == trends_) showTrendOfSelectedSession();
  });
  setWidget(tabs_);
  resize(900, 520);
  retranslate();
}

void LibraryWindow::retranslate() {
  setWindowTitle(tr("Library"));
  RetranslateSystemMenu(*this);
  tabs_->setTabText(tabs_->indexOf(sessions_), tr("&Sessions"));
  tabs_->setTabText(tabs_->indexOf(records_), tr("&Records"));
  tabs_->setTabText(tabs_->indexOf(trends_), tr("&Trends"));
}

void LibraryWindow::showTrendOfSelectedSession() {
  const QModelIndex current = sessions_->table()->currentIndex();
  if (!current.isValid()) return;
  const library::SessionRow& row = sessions_->model().row(current.row());
  if (!row.drivers.empty())
    trends_->showPair(QString::fromStdString(row.drivers.front()), QString::fromStdString(row.track));
}

void LibraryWindow::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  refreshIfStale(tabs_->currentWidget());
}

void LibraryWindow::refreshIfStale(QWidget* view) {
  if (stale_.remove(view)) refreshWhenShown(view);
}

void LibraryWindow::refreshWhenShown(QWidget* view) {
  if (!view->isVisible()) {
    stale_.insert(view);
    return;
  }
  // The library is asked for anew: it may have been made, or mended, since.
  if (view == records_)
    records_->setLibrary(store_.existing());
  else
    trends_->setLibrary(store_.existing());
}

void LibraryWindow::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace pitdesk::app
