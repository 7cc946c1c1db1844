/*
 * Builds the Library subwindow: a server row with an address field, a Connect button and a hidden
 * problem label, above three tabs that all read one LibraryStore. Requests from the session and
 * record views to open a session are passed on as openSessionRequested. The records and trends
 * tabs read the library only while they are visible. The store's sessionsAdded, libraryDropped and
 * locationChanged signals either refresh a shown view at once or put it in stale_. A stale view is
 * refreshed when its tab is chosen or when the window is shown again.
 */
#include "app/library/library_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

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
  // Closing hides the window instead of deleting it, so the views, their models and stale_ outlive
  // a close.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->addWidget(createServerRow());
  tabs_ = new QTabWidget(body);
  tabs_->setObjectName("LibraryTabs");
  sessions_ = new LibrarySessionsView(store, tabs_);
  tabs_->addTab(sessions_, QString());
  connect(sessions_, &LibrarySessionsView::openRequested, this, &LibraryWindow::openSessionRequested);
  // The records and trends views start on store.existing() and take it from the store again on
  // each later refresh.
  records_ = new LibraryRecordsView(store.existing(), tabs_);
  tabs_->addTab(records_, QString());
  connect(records_, &LibraryRecordsView::sessionActivated, this, &LibraryWindow::openSessionRequested);
  trends_ = new LibraryTrendView(store.existing(), tabs_);
  tabs_->addTab(trends_, QString());
  // The sessions view is not refreshed here; only records and trends are, each at once if visible
  // or marked stale otherwise. Example: with Records current, new sessions reload records_ now,
  // trends_ goes into stale_ and reloads when its tab is chosen.
  connect(&store, &LibraryStore::sessionsAdded, this, [this] {
    refreshWhenShown(records_);
    refreshWhenShown(trends_);
  });
  // The order matters: refreshIfStale first hands a stale trends view its library, and only then
  // does showPair pick a driver and track on it.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    refreshIfStale(tabs_->currentWidget());
    if (tabs_->currentWidget() == trends_) showTrendOfSelectedSession();
  });
  // The views let go of a library that goes away, and read the one that
  // takes its place.
  connect(&store, &LibraryStore::libraryDropped, this, [this] {
    sessions_->model().setSource(nullptr, {});
    records_->setLibrary(nullptr);
    trends_->setLibrary(nullptr);
    // Sessions is not marked here, because its model has just lost its source; it is marked by
    // locationChanged, which marks all three views.
    stale_ << records_ << trends_;
  });
  connect(&store, &LibraryStore::locationChanged, this, [this] {
    // All three are marked before refreshIfStale runs, so each one is found. A visible view
    // reloads at once, and a hidden one goes back into stale_.
    stale_ << sessions_ << records_ << trends_;
    for (QWidget* view : {static_cast<QWidget*>(sessions_), static_cast<QWidget*>(records_),
                          static_cast<QWidget*>(trends_)})
      refreshIfStale(view);
  });
  layout->addWidget(tabs_, 1);
  setWidget(body);
  resize(900, 520);
  retranslate();
}

QWidget* LibraryWindow::createServerRow() {
  auto* row = new QWidget(this);
  auto* lines = new QVBoxLayout(row);
  lines->setContentsMargins(6, 0, 6, 0);
  auto* fields = new QHBoxLayout;
  serverCaption_ = new QLabel(row);
  server_ = new QLineEdit(store_.server(), row);
  server_->setObjectName("LibraryServer");
  server_->setClearButtonEnabled(true);
  serverCaption_->setBuddy(server_);
  connect_ = new QPushButton(row);
  connect_->setObjectName("LibraryConnect");
  fields->addWidget(serverCaption_);
  fields->addWidget(server_, 1);
  fields->addWidget(connect_);
  lines->addLayout(fields);
  serverProblem_ = new QLabel(row);
  serverProblem_->setObjectName("LibraryServerProblem");
  serverProblem_->setWordWrap(true);
  serverProblem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  serverProblem_->hide();
  lines->addWidget(serverProblem_);
  connect(connect_, &QPushButton::clicked, this, &LibraryWindow::connectToServer);
  connect(server_, &QLineEdit::returnPressed, this, &LibraryWindow::connectToServer);
  return row;
}

void LibraryWindow::connectToServer() {
  // setServer gives an empty string when it accepts the address and the reason when it refuses.
  // After an accepted address the field is rewritten with the store's own server text.
  const QString refused = store_.setServer(server_->text());
  serverProblem_->setText(refused);
  serverProblem_->setVisible(!refused.isEmpty());
  if (refused.isEmpty()) server_->setText(store_.server());
}

void LibraryWindow::retranslate() {
  setWindowTitle(tr("Library"));
  serverCaption_->setText(tr("Club library ser&ver:"));
  server_->setPlaceholderText(tr("postgresql://user@host/database (empty: the library on this computer)"));
  server_->setToolTip(tr("A club library on a PostgreSQL server. Its password never goes here: libpq finds it in "
                         "~/.pgpass, the PGPASSWORD variable or a service file"));
  connect_->setText(tr("Co&nnect"));
  RetranslateSystemMenu(*this);
  tabs_->setTabText(tabs_->indexOf(sessions_), tr("&Sessions"));
  tabs_->setTabText(tabs_->indexOf(records_), tr("&Records"));
  tabs_->setTabText(tabs_->indexOf(trends_), tr("&Trends"));
}

void LibraryWindow::showTrendOfSelectedSession() {
  // This uses the table's current index rather than a selection. With no current row, the trends
  // tab keeps whatever it showed before.
  const QModelIndex current = sessions_->table()->currentIndex();
  if (!current.isValid()) return;
  const library::SessionRow& row = sessions_->model().row(current.row());
  if (!row.drivers.empty())
    trends_->showPair(QString::fromStdString(row.drivers.front()), QString::fromStdString(row.track));
}

void LibraryWindow::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  // A tab that went stale while the window was hidden is brought up to date as soon as the window
  // appears.
  refreshIfStale(tabs_->currentWidget());
}

void LibraryWindow::refreshIfStale(QWidget* view) {
  // remove returns true only if the view was stale, so a fresh tab is not read again.
  if (stale_.remove(view)) refreshWhenShown(view);
}

void LibraryWindow::refreshWhenShown(QWidget* view) {
  // isVisible is false both for a tab that is not current and for any tab while the whole window
  // is hidden, so in either case the view only waits.
  if (!view->isVisible()) {
    stale_.insert(view);
    return;
  }
  // The library is asked for anew: it may have been made, or mended, since.
  if (view == sessions_)
    sessions_->reload();
  else if (view == records_)
    records_->setLibrary(store_.existing());
  else
    trends_->setLibrary(store_.existing());
}

void LibraryWindow::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  // LanguageChange arrives when the application's translators change, so every caption is set
  // again with tr.
  if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace pitdesk::app
