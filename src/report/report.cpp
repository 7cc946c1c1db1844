/*
 * Composes the three report bodies on a PageWriter and runs the two-pass painting. PaintReport
 * first runs Body with a measuring writer to count pages, then runs it again with a painter,
 * passing that count so footers read "n / m". The count is right only because Body lays out
 * identically in both runs. ReportPdf paints onto a QPdfWriter over a memory buffer, and
 * WriteReportPdf stores those bytes atomically. Each section starts with `heading`, whose reserved
 * space keeps a title together with the start of its content.
 */
#include "report/report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <optional>

#include "analysis/driver_stats.h"
#include "analysis/lap_series.h"
#include "analysis/records.h"
#include "analysis/stats_cells.h"
#include "language/core_translator.h"
#include "report/driver_colours.h"
#include "report/lap_chart_painter.h"
#include "report/page_writer.h"
#include "report/report_table.h"
#include "report/report_texts.h"
#include "session/atomic_file.h"
#include "session/split_times.h"
#include "session/summary.h"
#include "session/texts.h"

namespace pitdesk::report {
namespace {

constexpr double kMarginMm = 14;
constexpr double kChartHeight = 250;  // points
const QColor kInk(0x21, 0x25, 0x29);
const QColor kQuiet(0x6c, 0x75, 0x7d);

// Uses the pointer and length, so the view needs no terminating NUL.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
QString Time(unsigned hundredths) { return QString::fromStdString(FormatLapTime(hundredths)); }

QString KindTitle(ReportKind kind) {
  switch (kind) {
    case ReportKind::SplitTimes: return ReportTexts::tr("Split Times");
    case ReportKind::Drivers: return ReportTexts::tr("Drivers");
    case ReportKind::Tracks: return ReportTexts::tr("Tracks");
  }
  // Reached only for values outside the enum.
  return {};
}

void Title(PageWriter& page, const QString& title, const QString& subtitle) {
  const QFont big = page.font(20, true);
  const double h = page.lineHeight(big);
  page.text({0, page.y(), page.width(), h}, Qt::AlignLeft | Qt::AlignVCenter, title, big, kInk);
  page.advance(h);
  if (!subtitle.isEmpty()) {
    const QFont sub = page.font(10);
    page.text({0, page.y(), page.width(), page.lineHeight(sub)}, Qt::AlignLeft | Qt::AlignVCenter, subtitle, sub,
              kQuiet);
    page.advance(page.lineHeight(sub));
  }
  // An 8 pt gap separates the title block from the first section.
  page.advance(8);
}

// The session summary as the Toolbox's pop-up shows it, in a shaded box.
void SummaryBox(PageWriter& page, const std::string& richText) {
  QTextDocument doc;
  doc.setDefaultFont(page.font(9.5));
  // Rich-text lengths are pixels at 96 dpi, scaled to the device.
  doc.setDocumentMargin(8 * 96.0 / 72.0);
  // Laid out against the device so the box height matches the printed text.
  doc.documentLayout()->setPaintDevice(&page.device());
  doc.setHtml(QString::fromStdString(richText));
  // The width is given in device units; the resulting height is turned back into points for the
  // page cursor.
  doc.setTextWidth(page.width() * page.unit());
  const double height = doc.size().height() / page.unit();
  // The summary box is kept whole on one page.
  page.keep(height);
  page.fill({0, page.y(), page.width(), height}, QColor(0xf1, 0xf3, 0xf5));
  // The 3 pt blue stripe runs down the left edge of the shaded box.
  page.fill({0, page.y(), 3, height}, QColor(0x1f, 0x5f, 0xbf));
  if (QPainter* p = page.painter()) {
    p->save();
    // QTextDocument draws from the painter's origin, so the painter is moved down to the cursor
    // for the duration.
    p->translate(0, page.y() * page.unit());
    doc.drawContents(p);
    p->restore();
  }
  page.advance(height + 6);
}

// Swatches with each driver's name and best lap, above the chart.
void Legend(PageWriter& page, const LapChartModel& chart) {
  const QFont f = page.font(8.5);
  const QFont bold = page.font(8.5, true);
  // The row height is the text line plus 2 pt, shared by the swatch and both texts.
  const double h = page.lineHeight(f) + 2;
  double x = 0;
  for (const ChartLine& line : chart.lines) {
    const QString name = QString::number(line.driver) + " " + QString::fromStdString(line.name);
    const QString best = ReportTexts::tr("best %1 (lap %2)").arg(Time(line.best)).arg(line.bestLap);
    // Each entry's width is 18 pt for the swatch and its gap, the bold name, 5 pt, the best-lap
    // text, and 16 pt before the next entry.
    const double w = 18 + page.textWidth(bold, name) + 5 + page.textWidth(f, best) + 16;
    // Wraps to a new row when an entry would overflow, except for the first entry of a row. An
    // over-wide entry is therefore still placed, not pushed down forever.
    if (x > 0 && x + w > page.width()) {
      x = 0;
      page.advance(h);
    }
    page.line(x, page.y() + h / 2, x + 13, page.y() + h / 2, DriverColour(line.driver), 2.2);
    page.text({x + 18, page.y(), w, h}, Qt::AlignLeft | Qt::AlignVCenter, name, bold, kInk);
    page.text({x + 18 + page.textWidth(bold, name) + 5, page.y(), w, h}, Qt::AlignLeft | Qt::AlignVCenter, best, f,
              kQuiet);
    x += w;
  }
  page.advance(h + 2);
}

void LapChartSection(PageWriter& page, const analysis::SessionSeries& series) {
  const LapChartModel chart = BuildLapChart(series);
  // Reserves the chart's height and 30 pt more, so the heading, legend and chart start on the same
  // page.
  page.heading(ReportTexts::tr("Lap times"), kChartHeight + 30);
  if (chart.empty()) {
    page.paragraph(ReportTexts::tr("No driver has a lap with a time."), page.font(9));
    return;
  }
  Legend(page, chart);
  // PaintLapChart leaves the cursor alone, so the chart's height is added after it.
  PaintLapChart(page, {0, page.y(), page.width(), kChartHeight}, chart);
  page.advance(kChartHeight + 2);
  page.paragraph(ReportTexts::tr("Large dot: the driver's best lap. Hollow: out and in laps. Dashed: the "
                                 "theoretical best. Triangle on the top edge: a lap slower than the scale."),
                 page.font(7.5), kQuiet);
  page.advance(6);
}

void StatsSection(PageWriter& page, const analysis::SessionSeries& series) {
  // Default options here, unlike the chart's `allLaps`, so the table gives the clean-lap figures
  // described below it.
  const auto stats = analysis::SessionStats(series);
  page.heading(ReportTexts::tr("Driver statistics"), 60);
  if (stats.empty()) {
    page.paragraph(ReportTexts::tr("No driver has a lap with a time."), page.font(9));
    return;
  }
  Table table;
  for (const QString& h : StatsHeaderTexts()) table.headers.push_back(h);
  for (const analysis::DriverStats& d : stats) {
    TableRow row{.swatch = DriverColour(d.driver)};
    for (const std::string& cell : analysis::StatsCells(d)) row.cells.push_back({QString::fromStdString(cell)});
    table.rows.push_back(std::move(row));
  }
  PaintTable(page, table);
  page.paragraph(ReportTexts::tr("Mean, median and consistency are taken over the clean laps: laps of at most "
                                 "1.5 times the driver's median, without the out and in lap of a driver with 4 or "
                                 "more laps. Consistency is the standard deviation of the fastest 80 percent of them. "
                                 "Gap and consistency in seconds."),
                 page.font(7.5), kQuiet);
  page.advance(6);
}

// The widest driver sizes the table, so that every driver's splits show.
int WidestDriver(const DecodedImage& decoded, int slot) {
  if (decoded.sessionsModel == DeviceModel::Celvo) return 1;  // the Celvo's table takes no driver choice
  const SESSIONREC& r = decoded.Sessions[slot];
  int widest = 1;
  // Driver numbers run from 1 up to the session's count, capped at kMaxDrivers. Ties keep the
  // lower number, and driver 1 is the result when no one has more splits.
  for (int d = 1; d <= std::min<int>(r.DriverCount, kMaxDrivers); ++d)
    if (r.SplitCount[d] > r.SplitCount[widest]) widest = d;
  return widest;
}

void SplitTimesSection(PageWriter& page, const DecodedImage& decoded, int slot) {
  const Translator translator = language::CoreTranslator();
  const auto view =
      ShowSplitTimes(decoded, decoded.sessionsModel, slot, WidestDriver(decoded, slot), 5, translator);
  // Translated with the same translator as the view, so comparing a row's first cell with it finds
  // the theoretical-best row.
  const std::string theoBest = Translate(translator, texts::kSplitTimesContext, texts::kTheoBest);
  page.heading(ReportTexts::tr("Split times"), 60);
  // Row 0 holds the headers, so fewer than two rows means there are no lap rows.
  if (!view || view->rows.size() < 2) {
    page.paragraph(ReportTexts::tr("The session has no laps."), page.font(9));
    return;
  }
  Table table{.leftAligned = 0};
  for (const GridCell& h : view->rows[0]) table.headers.push_back(Q(h.text));
  for (std::size_t r = 1; r < view->rows.size(); ++r) {
    TableRow row{.summary = view->rows[r][0].text == theoBest};
    // Each cell carries the view's best flag, which the table shows in green as the note below
    // says.
    for (const GridCell& c : view->rows[r]) row.cells.push_back({Q(c.text), c.best});
    table.rows.push_back(std::move(row));
  }
  PaintTable(page, table);
  page.paragraph(ReportTexts::tr("Green: the driver's best lap and best splits."), page.font(7.5), kQuiet);
}

void SplitTimesReport(PageWriter& page, const DecodedImage& decoded, int slot) {
  const analysis::SessionSeries series = analysis::LapSeries(decoded, slot);
  // The track name is the title when the series has one; otherwise it is the slot number.
  Title(page, series.track.empty() ? ReportTexts::tr("Session %1").arg(slot) : QString::fromStdString(series.track),
        ReportTexts::tr("Lap and split times of session %1").arg(slot));
  // The summary box appears only when the slot has a recorded summary.
  if (const auto summary = RecordedSessionSummary(decoded, slot, language::CoreTranslator()))
    SummaryBox(page, *summary);
  LapChartSection(page, series);
  StatsSection(page, series);
  SplitTimesSection(page, decoded, slot);
}

// The rows of a name grid that hold a name: number, name and its value.
Table NameListTable(const NameGrid& grid, const QString& valueHeader) {
  Table table{.headers = {ReportTexts::tr("No."), ReportTexts::tr("Name"), valueHeader}, .leftAligned = 2};
  // Rows from 1 up are listed, and a row is skipped when its name cell is empty. The number shown
  // is the grid row index.
  for (int r = 1; r < kGridRows; ++r)
    if (!grid[r][0].empty())
      table.rows.push_back({.cells = {{QString::number(r)}, {Q(grid[r][0].view())}, {Q(grid[r][1].view())}}});
  return table;
}

void ListOrNone(PageWriter& page, const QString& heading, const Table& table) {
  page.heading(heading, 40);
  if (table.rows.empty())
    page.paragraph(ReportTexts::tr("None."), page.font(9));
  else
    PaintTable(page, table);
  page.advance(8);
}

QString TrackOf(const DecodedImage& decoded, int slot) {
  // Builds the slot's whole lap series just to read its track name, once per record row.
  return QString::fromStdString(analysis::LapSeries(decoded, slot).track);
}

void DriversReport(PageWriter& page, const DecodedImage& decoded) {
  Title(page, ReportTexts::tr("Drivers"), ReportTexts::tr("The driver list and each driver's best laps"));
  ListOrNone(page, ReportTexts::tr("Driver list"), NameListTable(decoded.driverGrid, ReportTexts::tr("Odometer (km)")));
  // Found once and used for both record tables.
  const analysis::Records records = analysis::FindRecords(decoded);
  Table best{.headers = {ReportTexts::tr("Driver"), ReportTexts::tr("Best lap"), ReportTexts::tr("Track"),
                         ReportTexts::tr("Session"), ReportTexts::tr("Lap")}};
  for (const analysis::LapRecord& r : records.drivers)
    best.rows.push_back({.cells = {{Q(r.name)}, {Time(r.best)}, {TrackOf(decoded, r.session)},
                                   {QString::number(r.session)}, {QString::number(r.lap)}}});
  ListOrNone(page, ReportTexts::tr("Best lap per driver"), best);
  Table theoretical{.headers = {ReportTexts::tr("Driver"), ReportTexts::tr("Track"), ReportTexts::tr("Theo. best"),
                                ReportTexts::tr("Session")},
                    .leftAligned = 2};
  for (const analysis::TheoreticalRecord& r : records.theoretical)
    theoretical.rows.push_back(
        {.cells = {{Q(r.driverName)}, {Q(r.track)}, {Time(r.best)}, {QString::number(r.session)}}});
  ListOrNone(page, ReportTexts::tr("Best theoretical lap per driver and track"), theoretical);
}

void TracksReport(PageWriter& page, const DecodedImage& decoded) {
  Title(page, ReportTexts::tr("Tracks"), ReportTexts::tr("The track list and the best lap on each track"));
  ListOrNone(page, ReportTexts::tr("Track list"), NameListTable(decoded.trackGrid, ReportTexts::tr("Length (m)")));
  Table best{.headers = {ReportTexts::tr("Track"), ReportTexts::tr("Best lap"), ReportTexts::tr("Driver"),
                         ReportTexts::tr("Session"), ReportTexts::tr("Lap")}};
  // Records are found afresh here, since this report uses only the tracks' list.
  for (const analysis::LapRecord& r : analysis::FindRecords(decoded).tracks)
    best.rows.push_back({.cells = {{Q(r.name)}, {Time(r.best)}, {Q(r.driverName)}, {QString::number(r.session)},
                                   {QString::number(r.lap)}}});
  ListOrNone(page, ReportTexts::tr("Best lap per track"), best);
}

void Body(PageWriter& page, const DecodedImage& decoded, const ReportRequest& request) {
  switch (request.kind) {
    case ReportKind::SplitTimes: SplitTimesReport(page, decoded, request.session); break;
    case ReportKind::Drivers: DriversReport(page, decoded); break;
    case ReportKind::Tracks: TracksReport(page, decoded); break;
  }
}

}  // namespace

QStringList StatsHeaderTexts() {
  // The headers go through the same translator as the other texts taken from the analysis code.
  const analysis::StatsRow headers = analysis::StatsHeaders(language::CoreTranslator());
  QStringList texts;
  for (const std::string& h : headers) texts << QString::fromStdString(h);
  return texts;
}

QString TimerSource(DeviceModel model, int serial) {
  return ReportTexts::tr("%1, serial no. %2").arg(Q(ModelName(model))).arg(serial);
}

QString NothingToReport(const DecodedImage& decoded, const ReportRequest& request) {
  // No model means no image has been decoded.
  if (decoded.sessionsModel == DeviceModel::None) return ReportTexts::tr("There is no session file to report on.");
  // Only Split Times needs a recorded slot; the list reports need just an image.
  if (request.kind == ReportKind::SplitTimes && !analysis::IsRecordedSlot(decoded, request.session))
    return ReportTexts::tr("Session %1 holds no recorded session.").arg(request.session);
  return {};
}

void SetUpReportPage(QPagedPaintDevice& device) {
  // A4 portrait with 14 mm margins on every side. PageWriter's coordinates start at the top left
  // of the area inside them.
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
}

int PaintReport(QPagedPaintDevice& device, const DecodedImage& decoded, const ReportRequest& request) {
  const PageFrame frame{
      .title = QStringLiteral("TRENVIK Pitdesk  \u00b7  ") + KindTitle(request.kind),
      .source = request.source,
      .printed = ReportTexts::tr("Printed %1").arg(QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm"))};
  // The measuring pass runs before any QPainter is opened on the device, so it requests no pages
  // from it.
  PageWriter measure(device, nullptr, frame, 0);
  Body(measure, decoded, request);
  QPainter painter(&device);
  PageWriter page(device, &painter, frame, measure.page());
  Body(page, decoded, request);
  // This is the painting pass's count, which is the number of pages actually produced.
  return page.page();
}

QByteArray ReportPdf(const DecodedImage& decoded, const ReportRequest& request, int* pages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    // At 600 dpi a point is about 8.33 device units, so the layout uses fine font metrics.
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("TRENVIK Pitdesk"));
    pdf.setTitle(KindTitle(request.kind));
    SetUpReportPage(pdf);
    const int painted = PaintReport(pdf, decoded, request);
    if (pages) *pages = painted;
  }
  return buffer.data();
}

int WriteReportPdf(const std::filesystem::path& path, const DecodedImage& decoded, const ReportRequest& request) {
  int pages = 0;
  const QByteArray pdf = ReportPdf(decoded, request, &pages);
  // The PDF bytes are passed as a pointer and size. A failed write throws, and the pages are then
  // not returned.
  WriteFileAtomically(path, std::string_view(pdf.constData(), std::size_t(pdf.size())));
  return pages;
}

}  // namespace pitdesk::report
