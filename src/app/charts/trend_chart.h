#pragma once
// The library trend's chart: one driver's best lap (left axis, m:ss:hh) and
// consistency (right axis, seconds) at one track, session by session over
// the season, each a line with a marker per session.
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "library/library.h"

class QChart;

namespace pitdesk::app {

// Called as the pointer enters (on) and leaves a marker of points[index].
using TrendHovered = std::function<void(std::size_t index, bool on)>;

// Where a session with a date lies on the date axis: at its start, or at
// noon when the timer recorded none.
QDateTime TrendMoment(const library::RecordSession& session);

// Replaces what `chart` shows with `points`, each with a date and a best
// lap, earliest first; about `dateLabels` dates label the bottom axis.
void FillTrendChart(QChart& chart, const std::vector<library::TrendPoint>& points, int dateLabels,
                    const TrendHovered& hovered);

struct TrendChartTexts {
  QString bestLap;  // the series, in the legend
  QString consistency;
  QString bestLapAxis;  // the axes' titles
  QString consistencyAxis;
};
// Names the series and axes of a filled chart (again, in another language).
void NameTrendChart(QChart& chart, const TrendChartTexts& texts);

}  // namespace pitdesk::app
