#pragma once
// One driver at one track over the season: a chart of the best lap (left
// axis, m:ss:hh) and the consistency (right axis, seconds) of every session
// in the library, by date. The driver and track are picked from the names
// the library holds; a pair without a session says so instead of a chart.
#include <QString>
#include <QWidget>
#include <vector>

#include "library/library.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QStackedWidget;

namespace pitdesk::app {

class LibraryTrendView : public QWidget {
  Q_OBJECT
 public:
  // `library` may be null: no library is open. Reads the names and draws
  // the pair with the most laps at once.
  explicit LibraryTrendView(library::Library* library, QWidget* parent = nullptr);

  void setLibrary(library::Library* library);
  // Reads the names again, keeps the picked driver and track where the
  // library still holds them, and draws their trend anew.
  void refresh();
  // Picks a driver and a track as the selectors offer them; false when
  // either is not offered.
  bool showPair(const QString& driver, const QString& track);

  // The sessions drawn, earliest first: those with a date and a lap time.
  const std::vector<library::TrendPoint>& points() const { return points_; }
  // What hovering over the markers of points()[index] shows.
  QString pointText(std::size_t index) const;

  QComboBox* driverBox() const { return driverBox_; }
  QComboBox* trackBox() const { return trackBox_; }
  QChart* chart() const { return chart_; }
  // Shown instead of the chart: no library, no names, no session of the
  // pair, a failure.
  QLabel* message() const { return message_; }
  bool showsChart() const;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class State { NoLibrary, NoNames, NoSessions, NothingToDraw, Failed, Shown };
  void draw();
  // points_ into the chart, with as many dates as its width has room for.
  void plot();
  void showState(State state);
  void retranslate();

  library::Library* library_ = nullptr;
  State state_ = State::NoLibrary;
  Message failure_;  // the library's own message, told in the language of the moment
  std::vector<library::TrendPoint> points_;
  int undated_ = 0;  // sessions of the pair that no date places on the chart
  int dateLabels_ = 0;

  QLabel* driverCaption_ = nullptr;
  QLabel* trackCaption_ = nullptr;
  QComboBox* driverBox_ = nullptr;
  QComboBox* trackBox_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QLabel* message_ = nullptr;
  QChartView* view_ = nullptr;
  QChart* chart_ = nullptr;
  QLabel* note_ = nullptr;
};

}  // namespace pitdesk::app
