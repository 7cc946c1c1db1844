#pragma once
// The printed reports: "Split Times" (one session's summary, lap chart,
// driver statistics and split-times table), "Drivers" and "Tracks" (the
// lists with their best laps). One piece of code paints them on any paged
// device: the print preview's printer, and a PDF writer for the desktop's
// "Save as PDF" and for pitdesk-cli. Qt GUI only, no widgets.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>

#include "session/decoded_image.h"

class QPagedPaintDevice;

namespace pitdesk::report {

enum class ReportKind { SplitTimes, Drivers, Tracks };

struct ReportRequest {
  ReportKind kind = ReportKind::SplitTimes;
  int session = 0;  // the slot, for SplitTimes
  QString source;   // where the image came from, shown in the running header
};

// The header's source for an image that came from a timer and is held in no
// file yet: its model and serial number.
QString TimerSource(DeviceModel model, int serial);

// Why there is nothing to report (no recorded session in the slot asked
// for, no image), or empty when the report can be made.
QString NothingToReport(const DecodedImage& decoded, const ReportRequest& request);

// A4 portrait with the report's margins; call before painting.
void SetUpReportPage(QPagedPaintDevice& device);

// Paints the report page by page; needs a QGuiApplication. Returns the
// number of pages.
int PaintReport(QPagedPaintDevice& device, const DecodedImage& decoded, const ReportRequest& request);

// The report as PDF bytes; its number of pages goes to *pages when given.
QByteArray ReportPdf(const DecodedImage& decoded, const ReportRequest& request, int* pages = nullptr);

// Writes ReportPdf to `path` atomically and returns its number of pages.
// Throws FileWriteError; an existing file then stays as it was.
int WriteReportPdf(const std::filesystem::path& path, const DecodedImage& decoded, const ReportRequest& request);

// The statistics table's column headers, translated.
QStringList StatsHeaderTexts();

}  // namespace pitdesk::report
