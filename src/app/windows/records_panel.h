#pragma once
// The Toolbox group "Records": the best lap of each driver and of each
// track across the image's recorded sessions, and each driver's best
// theoretical lap per track. A click on a record asks for its session and
// driver to be shown.
#include <QTreeWidget>

#include "analysis/records.h"

namespace pitdesk::app {

class RecordsPanel : public QTreeWidget {
  Q_OBJECT
 public:
  explicit RecordsPanel(QWidget* parent = nullptr);

  void showRecords(const analysis::Records& records);

  // The three lists' headings, in order.
  QTreeWidgetItem* driversItem() const { return topLevelItem(0); }
  QTreeWidgetItem* tracksItem() const { return topLevelItem(1); }
  QTreeWidgetItem* theoreticalItem() const { return topLevelItem(2); }

 signals:
  void recordClicked(int session, int driver);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  analysis::Records shown_;  // kept to word the tips anew in another language
};

}  // namespace pitdesk::app
