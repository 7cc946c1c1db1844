/*
 * Shows three read-only lists of the library's records, each under a bold heading, or a centred
 * message in their place. refresh clears the lists, reads library_->records(), fills and sizes the
 * lists, then hands over to showState. showState shows either the lists or the message, and
 * retranslate sets the texts for the current state. Each row stores its session's id under
 * kSessionRole on column 0, and activating a row emits sessionActivated with that id. A language
 * change runs retranslate again.
 */
#include "app/library/library_records_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "library/library.h"
#include "language/core_translator.h"
#include "session/split_times.h"
#include "app/platform/std_text.h"

namespace pitdesk::app {
namespace {

// The data role on column 0 that holds the id of the record's session.
constexpr int kSessionRole = Qt::UserRole + 1;
constexpr int kColumnGap = 12;  // pixels beside the widest cell, so that columns stand apart

// A missing date or time is shown as "-".
QString OrDash(const std::optional<std::string>& text) { return text ? Q(*text) : QStringLiteral("-"); }

// The last four columns of every list: where the record was set.
QStringList SessionCells(const library::RecordSession& s) {
  return {OrDash(s.date), OrDash(s.time), QString::number(s.serial), QString::number(s.slot)};
}

// `timeColumn` and the columns from `numbersFrom` on are right-aligned.
void AddRow(QTreeWidget* list, const QStringList& cells, const library::RecordSession& session, int timeColumn,
            int numbersFrom) {
  // The four session cells follow the caller's cells, so timeColumn and numbersFrom count across
  // the combined row. The drivers list passes 1 and 3, so Best lap, Lap and the four session
  // columns are right-aligned. The theoretical list passes 2 and 3, so Theo. best and the session
  // columns are right-aligned.
  auto* item = new QTreeWidgetItem(list, cells + SessionCells(session));
  for (int c = 0; c < item->columnCount(); ++c)
    if (c == timeColumn || c >= numbersFrom) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  item->setData(0, kSessionRole, QVariant::fromValue<qint64>(session.id));
}

QTreeWidget* MakeList(QWidget* parent, const QString& name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAlternatingRowColors(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The last column is not stretched, so the widths that refresh sets hold.
  list->header()->setStretchLastSection(false);
  return list;
}

}  // namespace

LibraryRecordsView::LibraryRecordsView(library::Library* library, QWidget* parent)
    : QWidget(parent), library_(library) {
  setObjectName("LibraryRecords");
  auto* layout = new QVBoxLayout(this);
  message_ = new QLabel(this);
  message_->setObjectName("LibraryRecordsMessage");
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignCenter);
  // The message and the lists page each take stretch 1; showState keeps only one of them visible.
  layout->addWidget(message_, 1);

  listsPage_ = new QWidget(this);
  auto* lists = new QVBoxLayout(listsPage_);
  lists->setContentsMargins(0, 0, 0, 0);
  // Object names identify each list.
  const char* names[3] = {"DriverRecords", "TrackRecords", "TheoreticalRecords"};
  const int stretch[3] = {1, 1, 2};  // a record per driver and track pair: the longest list
  for (int i = 0; i < 3; ++i) {
    headings_[i] = new QLabel(listsPage_);
    QFont bold = headings_[i]->font();
    bold.setBold(true);
    headings_[i]->setFont(bold);
    lists_[i] = MakeList(listsPage_, names[i]);
    // Each heading is tied to its list as the buddy that takes keyboard focus.
    headings_[i]->setBuddy(lists_[i]);
    lists->addWidget(headings_[i]);
    lists->addWidget(lists_[i], stretch[i]);
    // Whichever column was activated, the id is read from column 0, where AddRow stored it.
    connect(lists_[i], &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
      emit sessionActivated(item->data(0, kSessionRole).value<qint64>());
    });
  }
  layout->addWidget(listsPage_, 1);
  // retranslate sets the header labels, which give each list its columns before refresh sizes
  // them.
  retranslate();
  refresh();
}

void LibraryRecordsView::setLibrary(library::Library* library) {
  library_ = library;
  refresh();
}

void LibraryRecordsView::refresh() {
  // Lists are cleared first so that no old rows remain behind a message.
  for (QTreeWidget* list : lists_) list->clear();
  // showState returns void, so its call serves as the early return.
  if (!library_) return showState(State::NoLibrary);
  library::LibraryRecords records;
  try {
    records = library_->records();
  } catch (const library::LibraryError& e) {
    // The Message itself is kept, not its text, so that retranslate can render it in whatever
    // language is current.
    failure_ = e.message();
    return showState(State::Failed);
  }
  for (const library::LibraryLapRecord& r : records.drivers)
    AddRow(driversList(), {Q(r.name), LapTimeText(r.best), Q(r.track), QString::number(r.lap)}, r.session, 1, 3);
  for (const library::LibraryLapRecord& r : records.tracks)
    AddRow(tracksList(), {Q(r.name), LapTimeText(r.best), Q(r.driverName), QString::number(r.lap)}, r.session, 1, 3);
  for (const library::LibraryTheoreticalRecord& r : records.theoretical)
    AddRow(theoreticalList(), {Q(r.driverName), Q(r.track), LapTimeText(r.best)}, r.session, 2, 3);
  // Columns are sized only after every row is in, then widened by kColumnGap.
  for (QTreeWidget* list : lists_)
    for (int c = 0; c < list->columnCount(); ++c) {
      list->resizeColumnToContents(c);
      list->setColumnWidth(c, list->columnWidth(c) + kColumnGap);
    }
  // NoRecords only when all three lists are empty; one record in any list shows the lists.
  showState(records.drivers.empty() && records.tracks.empty() && records.theoretical.empty() ? State::NoRecords
                                                                                               : State::Shown);
}

void LibraryRecordsView::showState(State state) {
  // The state is stored before retranslate runs, since retranslate picks the message text from it.
  state_ = state;
  listsPage_->setVisible(state == State::Shown);
  message_->setVisible(state != State::Shown);
  retranslate();
}

void LibraryRecordsView::changeEvent(QEvent* event) {
  // The base class handles the event first; only a language change needs new texts.
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void LibraryRecordsView::retranslate() {
  headings_[0]->setText(tr("Best lap per driver"));
  headings_[1]->setText(tr("Best lap per track"));
  headings_[2]->setText(tr("Best theoretical lap per driver and track"));
  // The four session headers are shared by all three lists, matching SessionCells.
  const QStringList where = {tr("Date"), tr("Time"), tr("Timer"), tr("Slot")};
  driversList()->setHeaderLabels(QStringList{tr("Driver"), tr("Best lap"), tr("Track"), tr("Lap")} + where);
  tracksList()->setHeaderLabels(QStringList{tr("Track"), tr("Best lap"), tr("Driver"), tr("Lap")} + where);
  theoreticalList()->setHeaderLabels(QStringList{tr("Driver"), tr("Track"), tr("Theo. best")} + where);
  switch (state_) {
    case State::NoLibrary:
      message_->setText(tr("No library is open."));
      break;
    case State::NoRecords:
      message_->setText(tr("The library holds no lap times yet: import sessions to see the season's records."));
      break;
    case State::Failed:
      message_->setText(tr("The records could not be read: %1").arg(language::MessageText(failure_)));
      break;
    case State::Shown:
      // Cleared because the label is hidden while the lists are shown.
      message_->clear();
      break;
  }
}

}  // namespace pitdesk::app
