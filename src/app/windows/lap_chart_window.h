#pragma once
// The MDI child "Lap Chart": the session the split-times window shows, as a
// chart of lap times per driver and, in a second view, one driver's splits
// as stacked bars; beside them the driver statistics with an "All laps"
// check box. It follows the split-times window's session selector and a
// newly loaded image. Every figure comes from the analysis library.
#include <QMdiSubWindow>

#include "analysis/lap_series.h"
#include "report/lap_chart_model.h"

class QChart;
class QCheckBox;
class QLabel;
class QComboBox;
class QSplitter;
class QTabWidget;
class QTableWidget;

namespace pitdesk {
class TimerDocument;
}

namespace pitdesk::app {

class LapChartWindow : public QMdiSubWindow {
  Q_OBJECT
 public:
  explicit LapChartWindow(const TimerDocument& document, QWidget* parent = nullptr);

  // The session to show (0: none). Filled at once while the window is on
  // screen, otherwise when it is shown next.
  void showSession(int slot);
  // Picks `driver` (the number in the session): its line is drawn bolder,
  // the splits view shows it and its statistics are marked. A driver
  // without a timed lap is not offered.
  void selectDriver(int driver);

  int shownSession() const { return series_.slot; }
  int selectedDriver() const;
  const analysis::SessionSeries& series() const { return series_; }
  QTabWidget* views() const { return views_; }
  QChart* lapChart() const { return lapChart_; }
  QComboBox* driverBox() const { return driverBox_; }
  QTableWidget* statsGrid() const { return statsGrid_; }
  QCheckBox* allLapsBox() const { return allLaps_; }
  QCheckBox* lostToBestBox() const { return lostToBest_; }

  // What hovering over a lap's marker shows: driver, lap, time, splits.
  QString lapText(int driver, int lap) const;
  // What hovering over a section of the stacked bars shows.
  QString splitText(int lap, int kind) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* createChartViews();
  QWidget* createStatsPanel();
  void retranslate();
  void refill();
  void fillStats();
  void fillSplits();
  // The picked driver: its line drawn bolder, its splits, its column.
  void showDriver();
  const analysis::DriverSeries* driverSeries(int driver) const;
  // The title of an empty chart: no session, or no timed lap in it.
  QString emptyTitle() const;

  const TimerDocument& document_;
  int requestedSlot_ = 0;
  bool stale_ = true;
  analysis::SessionSeries series_;
  report::LapChartModel model_;

  QSplitter* splitter_ = nullptr;
  QTabWidget* views_ = nullptr;
  QChart* lapChart_ = nullptr;
  QChart* splitsChart_ = nullptr;
  QComboBox* driverBox_ = nullptr;
  QTableWidget* statsGrid_ = nullptr;
  QCheckBox* allLaps_ = nullptr;
  QLabel* driverCaption_ = nullptr;
  QLabel* statsHeading_ = nullptr;
  QLabel* statsNote_ = nullptr;
  QCheckBox* lostToBest_ = nullptr;
};

}  // namespace pitdesk::app
