// The main window's analysis commands: the lap chart (Timing and View >
// Lap Chart), the Toolbox's records and File > Report. The figures come
// from the analysis library and the pages from the report library.
#include <QFileInfo>
#include <QMdiArea>

#include "app/windows/lap_chart_window.h"
#include "app/windows/main_window.h"
#include "app/windows/report_preview.h"
#include "app/windows/split_times_window.h"
#include "app/looks/status_icons.h"
#include "export/export_file_name.h"
#include "export/export_texts.h"
#include "language/core_translator.h"
#include "report/report.h"

namespace pitdesk::app {
namespace {

constexpr quint16 kMessageSeconds = 5;

}  // namespace

LapChartWindow& MainWindow::lapChart() {
  if (!lapChart_) {
    lapChart_ = new LapChartWindow(workspace_.document());
    mdiArea_->addSubWindow(lapChart_, lapChart_->windowFlags());
    lapChart_->setAttribute(Qt::WA_DeleteOnClose, false);
    lapChart_->hide();
    // It shows what the split-times window shows: a change of its session
    // selector and a newly loaded image both come through sessionShown.
    if (splitTimes_) {
      connect(splitTimes_, &SplitTimesWindow::sessionShown, lapChart_, &LapChartWindow::showSession);
      lapChart_->showSession(splitTimes_->selectedSession());
    }
  }
  return *lapChart_;
}

void MainWindow::LapChartMenuClick() {
  showInWorkspace(lapChart(), settings_.chartWindow);
}

void MainWindow::RecordClick(int session, int driver) {
  if (!splitTimes_ || !workspace_.document().holdsImage()) return;
  splitTimes_->selectSession(session);
  splitTimes_->selectDriver(driver);
  LapChartMenuClick();
  lapChart_->selectDriver(driver);
}

void MainWindow::ReportClick(report::ReportKind kind) {
  // Received and not saved yet, the image is in no file: the timer it came
  // from names it, not the name Save would propose.
  const TimerDocument& document = workspace_.document();
  const DeviceModel model = document.imageModel();
  const QString source = workspace_.unnamed() && model != DeviceModel::None
                             ? report::TimerSource(model, TimerSerial(document.image(), model))
                             : QFileInfo(workspace_.saveFileName()).fileName();
  const report::ReportRequest request{
      .kind = kind, .session = splitTimes_ ? workspace_.selectedSession() : 0, .source = source};
  const QString nothing = report::NothingToReport(document.decoded(), request);
  if (!nothing.isEmpty()) {
    ShowStatus(nothing.toHtmlEscaped(), picture::kWrongFile, kMessageSeconds);
    return;
  }
  const std::string suffix =
      Translate(language::CoreTranslator(), exporting::kWorkbooksContext, exporting::kReportSuffix);
  const QString pdfName =
      QString::fromStdString(exporting::ExportFileName(workspace_.saveFileName().toStdString(), suffix));
  ReportPreview preview(document.decoded(), request, pdfName, openSessionFile(), dialogs_, this);
  connect(&preview, &ReportPreview::pdfSaved, this, [this](const QString& path) {
    ShowStatus(tr("Report saved as <B>%1</B>").arg(QFileInfo(path).fileName().toHtmlEscaped()), picture::kDone,
               kMessageSeconds);
  });
  dialogs_.runModal(preview);
}

}  // namespace pitdesk::app
