/*
 * Shows lap records as a tree with three fixed bold headings, each holding one row per record: a
 * name, the lap time, and a tooltip saying where the time was set. The constructor builds the
 * headings once. showRecords copies the records, clears each heading's rows and refills them. A
 * language change rewords the headings and refills from the kept copy, so the tooltips change
 * language too. Each row carries its session and driver, and a click on a row sends them out
 * through recordClicked.
 */
#include "app/windows/records_panel.h"

#include <QEvent>
#include <QHeaderView>

#include "session/split_times.h"
#include "app/platform/std_text.h"

namespace pitdesk::app {
namespace {

// Roles above Qt::UserRole, so the session and driver numbers sit on column 0 apart from its
// display text.
constexpr int kSessionRole = Qt::UserRole + 1;
constexpr int kDriverRole = Qt::UserRole + 2;


// Appends one row under the heading `list`. The tooltip goes on both columns so hovering either
// one says where the record was set.
void AddRecord(QTreeWidgetItem* list, const QString& name, unsigned best, const QString& where, int session,
               int driver) {
  auto* item = new QTreeWidgetItem(list, {name, LapTimeText(best)});
  // Right-aligned so the lap times line up by their last digit.
  item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  item->setToolTip(0, where);
  item->setToolTip(1, where);
  item->setData(0, kSessionRole, session);
  item->setData(0, kDriverRole, driver);
}

}  // namespace

RecordsPanel::RecordsPanel(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("RecordsList");
  setColumnCount(2);
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::SingleSelection);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
  header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  // The order matters: driversItem, tracksItem and theoreticalItem find their headings by index 0,
  // 1 and 2.
  for (int list = 0; list < 3; ++list) {
    auto* item = new QTreeWidgetItem(this);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    // Enabled but not selectable, so only record rows can be selected.
    item->setFlags(Qt::ItemIsEnabled);
    item->setFirstColumnSpanned(true);
  }
  retranslate();
  expandAll();
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // Headings have no parent, so a click on one emits nothing.
    if (item->parent()) emit recordClicked(item->data(0, kSessionRole).toInt(), item->data(0, kDriverRole).toInt());
  });
}

void RecordsPanel::retranslate() {
  driversItem()->setText(0, tr("Best lap per driver"));
  tracksItem()->setText(0, tr("Best lap per track"));
  theoreticalItem()->setText(0, tr("Best theoretical lap"));
}

void RecordsPanel::changeEvent(QEvent* event) {
  QTreeWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    retranslate();
    // Passing shown_ itself relies on the address check in showRecords to skip copying it onto
    // itself.
    showRecords(shown_);
  }
}

void RecordsPanel::showRecords(const analysis::Records& records) {
  // Skips the copy when called from changeEvent with shown_ as the argument.
  if (&records != &shown_) shown_ = records;
  // takeChildren detaches the rows and qDeleteAll frees them; the three headings stay.
  for (QTreeWidgetItem* list : {driversItem(), tracksItem(), theoreticalItem()}) qDeleteAll(list->takeChildren());
  for (const analysis::LapRecord& r : records.drivers)
    AddRecord(driversItem(), Q(r.name), r.best, tr("Session %1, lap %2").arg(r.session).arg(r.lap), r.session,
              r.driver);
  for (const analysis::LapRecord& r : records.tracks)
    AddRecord(tracksItem(), Q(r.name), r.best,
              tr("%1 in session %2, lap %3").arg(Q(r.driverName)).arg(r.session).arg(r.lap), r.session, r.driver);
  for (const analysis::TheoreticalRecord& r : records.theoretical)
    AddRecord(theoreticalItem(), tr("%1 at %2").arg(Q(r.driverName), Q(r.track)), r.best,
              tr("Session %1").arg(r.session), r.session, r.driver);
  // Expands again so the headings show their new rows.
  expandAll();
}

}  // namespace pitdesk::app
