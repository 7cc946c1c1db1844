/*
 * Builds the Sessions tab: a filter bar of three choice boxes and two optional date ends, above a
 * stack that shows either the session table or a problem label, with a count and the Check and
 * Open buttons below. Every filter change runs reloadRows, which hands filter() to the model and
 * selects the previously selected session again when it is still listed. reload first refills the
 * choice boxes from the library and then does the same. Any library failure goes through
 * showProblem, which swaps the table for the label and detaches the model. stale_ starts set, so
 * the first show reads the library, and it later defers reloads after sessionsAdded while the tab
 * is hidden.
 */
#include "app/library/library_sessions_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/library/library_session_model.h"
#include "app/library/library_store.h"
#include "language/core_translator.h"

namespace pitdesk::app {
namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");  // as the table shows dates

// Sizes the box to its longest entry but never below 8 characters, so a box holding only its "all"
// entry stays readable.
QComboBox* MakeChoiceBox(const QString& name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  box->setMinimumContentsLength(8);
  return box;
}

QDateEdit* MakeDateEdit(const QString& name, QDate date, QWidget* parent) {
  auto* edit = new QDateEdit(date, parent);
  edit->setObjectName(name);
  edit->setDisplayFormat(kDateFormat);
  edit->setCalendarPopup(true);
  edit->setEnabled(false);  // until its check box closes that end of the range
  return edit;
}

// The "all" entry is added without data, so its invalid QVariant means no filter; every other
// entry carries its own text as data.
std::optional<std::string> ChosenText(const QComboBox& box) {
  const QVariant data = box.currentData();
  if (!data.isValid()) return std::nullopt;
  return data.toString().toStdString();
}

// An unchecked box leaves that end of the range open; a checked one gives the date as yyyy-MM-dd
// text.
std::optional<std::string> DateIf(const QCheckBox& on, const QDateEdit& edit) {
  if (!on.isChecked()) return std::nullopt;
  return edit.date().toString(kDateFormat).toStdString();
}

// Refills a choice box behind its "all" entry, keeping the choice when it is
// still offered.
template <typename T, typename Text>
void Refill(QComboBox& box, const std::vector<T>& values, Text text) {
  // The current choice is read before any item goes. Signals are blocked so neither the removal
  // nor the refill fires currentIndexChanged, and with it reloadRows, once per item; reload calls
  // reloadRows once afterwards.
  const QVariant current = box.currentData();
  const QSignalBlocker quiet(box);
  while (box.count() > 1) box.removeItem(1);
  for (const T& v : values) box.addItem(text(v), text(v));
  // findData gives -1 when the old choice is no longer offered, and max turns that into 0, the
  // "all" entry.
  box.setCurrentIndex(std::max(0, box.findData(current)));
}

}  // namespace

LibrarySessionsView::LibrarySessionsView(LibraryStore& store, QWidget* parent) : QWidget(parent), store_(store) {
  setObjectName("LibrarySessions");
  model_ = new LibrarySessionModel(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(createFilters());

  pages_ = new QStackedWidget(this);
  table_ = new QTableView(pages_);
  table_->setObjectName("LibrarySessionTable");
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(22);
  // Widths from the font, not from the contents: measuring thousands of
  // rows would hold the window up.
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // Widths are counted in digits: with a 7-pixel digit the first column gets 12 × 7 + 12 = 96
  // pixels. The Drivers column stretches whatever its entry here.
  const int widths[LibrarySessionModel::ColumnCount] = {12, 7, 18, 30, 9, 6, 13, 8};
  for (int c = 0; c < LibrarySessionModel::ColumnCount; ++c) table_->setColumnWidth(c, widths[c] * digit + 12);
  table_->horizontalHeader()->setSectionResizeMode(LibrarySessionModel::Drivers, QHeaderView::Stretch);
  // The indicator is set before sorting is turned on, because turning it on sorts at once by the
  // indicator's column and order.
  table_->horizontalHeader()->setSortIndicator(LibrarySessionModel::Date, Qt::DescendingOrder);
  table_->setSortingEnabled(true);  // newest first, as the library lists them
  problem_ = new QLabel(pages_);
  problem_->setObjectName("LibraryProblem");
  problem_->setWordWrap(true);
  problem_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  problem_->setMargin(12);
  pages_->addWidget(table_);
  pages_->addWidget(problem_);
  layout->addWidget(pages_, 1);

  auto* bottom = new QHBoxLayout;
  count_ = new QLabel(this);
  count_->setObjectName("LibraryCount");
  bottom->addWidget(count_);
  bottom->addStretch(1);
  // The Check button is kept in no member; retranslate finds it by the object name LibraryCheck.
  auto* check = new QPushButton(this);
  check->setObjectName("LibraryCheck");
  bottom->addWidget(check);
  connect(check, &QPushButton::clicked, this, &LibrarySessionsView::checkLibrary);
  open_ = new QPushButton(this);
  open_->setObjectName("LibraryOpen");
  open_->setEnabled(false);
  bottom->addWidget(open_);
  layout->addLayout(bottom);

  // The table uses model_ directly, with no proxy in between, so the activated index's row is the
  // model's row.
  connect(table_, &QTableView::activated, this,
          [this](const QModelIndex& index) { emit openRequested(model_->row(index.row()).id); });
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &LibrarySessionsView::updateOpenButton);
  // A model reset clears the selection, so it refreshes the Open button just as a selection change
  // does.
  connect(model_, &QAbstractItemModel::modelReset, this, &LibrarySessionsView::updateOpenButton);
  connect(open_, &QPushButton::clicked, this, &LibrarySessionsView::openSelected);
  connect(model_, &LibrarySessionModel::fetchFailed, this,
          [this](const QString& message) { showProblem(message, true); });
  // Sessions added while the tab is hidden only mark it stale; showEvent then reloads once,
  // however many batches arrived meanwhile.
  connect(&store_, &LibraryStore::sessionsAdded, this, [this] {
    if (isVisible())
      reload();
    else
      stale_ = true;
  });
  // Besides setting the texts, this first call creates each box's "all" entry at index 0, which
  // Refill keeps. It also widens columns whose headings are longer than their font-based widths.
  retranslate();
}

QLayout* LibrarySessionsView::createFilters() {
  auto* row = new QHBoxLayout;
  track_ = MakeChoiceBox("LibraryTrack", this);
  driver_ = MakeChoiceBox("LibraryDriver", this);
  timer_ = MakeChoiceBox("LibraryTimer", this);
  trackCaption_ = new QLabel(this);
  trackCaption_->setBuddy(track_);
  driverCaption_ = new QLabel(this);
  driverCaption_->setBuddy(driver_);
  timerCaption_ = new QLabel(this);
  timerCaption_->setBuddy(timer_);
  const QDate today = QDate::currentDate();
  fromOn_ = new QCheckBox(this);
  fromOn_->setObjectName("LibraryFromOn");
  // From starts at the first of January of this year and To at today; both stay disabled until
  // their check box is ticked.
  from_ = MakeDateEdit("LibraryFrom", QDate(today.year(), 1, 1), this);
  toOn_ = new QCheckBox(this);
  toOn_->setObjectName("LibraryToOn");
  to_ = MakeDateEdit("LibraryTo", today, this);
  // Two rows, names over dates, so the window fits a small workspace.
  auto* dates = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{trackCaption_, track_, driverCaption_, driver_, timerCaption_,
                                                    timer_})
    row->addWidget(w);
  row->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{fromOn_, from_, toOn_, to_}) dates->addWidget(w);
  dates->addStretch(1);
  auto* rows = new QVBoxLayout;
  rows->addLayout(row);
  rows->addLayout(dates);

  for (QComboBox* box : {track_, driver_, timer_})
    connect(box, &QComboBox::currentIndexChanged, this, &LibrarySessionsView::reloadRows);
  // For each end, the check box enables its edit and reloads. A date change reloads only while
  // that end is checked, because an unchecked end does not filter.
  for (auto [on, edit] : {std::pair{fromOn_, from_}, std::pair{toOn_, to_}}) {
    connect(on, &QCheckBox::toggled, edit, &QWidget::setEnabled);
    connect(on, &QCheckBox::toggled, this, &LibrarySessionsView::reloadRows);
    connect(edit, &QDateEdit::dateChanged, this, [this, on = on] {
      if (on->isChecked()) reloadRows();
    });
  }
  return rows;
}

void LibrarySessionsView::retranslate() {
  trackCaption_->setText(tr("&Track"));
  driverCaption_->setText(tr("&Driver"));
  timerCaption_->setText(tr("T&imer"));
  fromOn_->setText(tr("&From"));
  toOn_->setText(tr("T&o"));
  fromOn_->setToolTip(tr("Leave unchecked for no earliest date"));
  toOn_->setToolTip(tr("Leave unchecked for no latest date"));
  // The button is looked up by its object name because no member keeps it.
  if (auto* check = findChild<QPushButton*>("LibraryCheck")) {
    check->setText(tr("C&heck"));
    check->setToolTip(tr("Reads every page of the library to find damage; takes a while for a large library"));
  }
  open_->setText(tr("&Open"));
  open_->setToolTip(tr("Shows the session in the split times, the lap chart and the statistics (read-only)"));
  const std::pair<QComboBox*, QString> all[] = {
      {track_, tr("All tracks")}, {driver_, tr("All drivers")}, {timer_, tr("All timers")}};
  // Only the first call adds the entry. Later calls rename it in place, so the current choice and
  // the other entries stay.
  for (const auto& [box, text] : all) {
    if (box->count() == 0) box->addItem(text);
    box->setItemText(0, text);
  }
  model_->retranslate();
  // A heading longer in this language than the width the font gave its
  // column widens the column rather than being cut.
  QHeaderView* header = table_->horizontalHeader();
  // Stretch columns are skipped. For example, a 96-pixel column whose heading measures 110 pixels
  // becomes 126 pixels wide; a narrower heading leaves it unchanged.
  for (int c = 0; c < LibrarySessionModel::ColumnCount; ++c)
    if (header->sectionResizeMode(c) != QHeaderView::Stretch)
      table_->setColumnWidth(c, std::max(table_->columnWidth(c),
                                         header->fontMetrics().horizontalAdvance(
                                             model_->headerData(c, Qt::Horizontal).toString()) +
                                             16));
  updateCount();
}

void LibrarySessionsView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void LibrarySessionsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) reload();
}

library::SessionFilter LibrarySessionsView::filter() const {
  library::SessionFilter f{.track = ChosenText(*track_), .driver = ChosenText(*driver_),
                           .from = DateIf(*fromOn_, *from_), .to = DateIf(*toOn_, *to_)};
  // The timer entries hold the serial as text, turned back into a number with toInt. The "all"
  // entry holds no data, so serial stays unset.
  if (const QVariant serial = timer_->currentData(); serial.isValid()) f.serial = serial.toInt();
  return f;
}

void LibrarySessionsView::reload() {
  // Cleared before anything can fail, so a failed read is not retried at every show; a later
  // sessionsAdded or reload tries again.
  stale_ = false;
  library::Library* library = store_.existing();
  if (!library) {
    // A missing file is not a failure: absent() makes the message show without the "cannot be
    // read" heading.
    showProblem(store_.error(), !store_.absent());
    return;
  }
  try {
    const library::FilterChoices choices = library->filterChoices();
    Refill(*track_, choices.tracks, [](const std::string& t) { return QString::fromStdString(t); });
    Refill(*driver_, choices.drivers, [](const std::string& t) { return QString::fromStdString(t); });
    Refill(*timer_, choices.serials, [](int serial) { return QString::number(serial); });
  } catch (const library::LibraryError& e) {
    showProblem(language::ErrorText(e), true);
    return;
  }
  reloadRows();
}

void LibrarySessionsView::reloadRows() {
  library::Library* library = store_.existing();
  if (!library) return;  // the problem is on show
  const QModelIndexList selected = table_->selectionModel()->selectedRows();
  // The id is taken before setSource replaces the rows, because afterwards the selected row may
  // hold another session.
  const qint64 keep = selected.isEmpty() ? 0 : model_->row(selected.first().row()).id;  // ids start at 1
  try {
    model_->setSource(library, filter());
  } catch (const library::LibraryError& e) {
    showProblem(language::ErrorText(e), true);
    return;
  }
  // Brings the table back after an earlier problem page.
  pages_->setCurrentWidget(table_);
  if (const int row = model_->rowOf(keep); row >= 0) table_->selectRow(row);  // still listed
  updateCount();
}

void LibrarySessionsView::showProblem(const QString& message, bool failed) {
  // When failed is false, the message is shown as it is, as with the store's note that no library
  // exists yet.
  problem_->setText(failed ? tr("The library cannot be read.\n\n%1").arg(message) : message);
  pages_->setCurrentWidget(problem_);
  // Detaches the model so the table holds no rows from the library that failed, and the count
  // follows that.
  model_->setSource(nullptr, {});
  updateCount();
}

void LibrarySessionsView::checkLibrary() {
  library::Library* library = store_.existing();
  if (!library) {
    showProblem(store_.error(), !store_.absent());
    return;
  }
  try {
    library->check();
  } catch (const library::LibraryError& e) {
    showProblem(language::ErrorText(e), true);
    return;
  }
  // open() shows the box without blocking this call. WA_DeleteOnClose frees it when it is
  // dismissed, since no member keeps it.
  auto* box = new QMessageBox(QMessageBox::Information, tr("Check Library"),
                              tr("The library is sound: no damage was found."), QMessageBox::Ok, this);
  box->setObjectName("LibraryCheckResult");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void LibrarySessionsView::openSelected() {
  const QModelIndexList selected = table_->selectionModel()->selectedRows();
  // Selection is single-row, so the first selected row is the only one.
  if (!selected.isEmpty()) emit openRequested(model_->row(selected.first().row()).id);
}

void LibrarySessionsView::updateOpenButton() { open_->setEnabled(table_->selectionModel()->hasSelection()); }

void LibrarySessionsView::updateCount() { count_->setText(tr("Sessions shown: %1").arg(model_->total())); }

}  // namespace pitdesk::app
