/*
 * A dialog that shows a report's pages as they will print and can print them or save them as a
 * PDF. The constructor sets up a high-resolution printer with the report page settings. It then
 * adds a preview widget whose paintRequested calls PaintReport with the decoded image and request,
 * which is how the pages are drawn. print asks printerSetUp first and, when it says no printer
 * exists, offers the PDF path instead. savePdf asks for a path, refuses the open session file,
 * writes through WriteReportPdf and passes any failure to the dialogs. decoded_ is a reference, so
 * the image must outlive the dialog.
 */
#include "app/windows/report_preview.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "app/looks/command_icons.h"
#include "app/looks/status_icons.h"

namespace pitdesk::app {

ReportPreview::ReportPreview(const DecodedImage& decoded, report::ReportRequest request, QString pdfName,
                             QString sessionFile, UserDialogs dialogs, QWidget* parent)
    : QDialog(parent),
      decoded_(decoded),
      request_(std::move(request)),
      pdfName_(std::move(pdfName)),
      sessionFile_(std::move(sessionFile)),
      dialogs_(std::move(dialogs)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  // By default the dialog counts the system's printers; since this is a public std::function, it
  // can be replaced with another answer.
  printerSetUp = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
  setObjectName("ReportPreview");
  setWindowTitle(tr("Report"));
  setWindowIcon(CommandIcon(CommandPicture::Report));
  // Set before the preview widget takes the printer, so the first painted preview already uses the
  // report's page setup.
  report::SetUpReportPage(*printer_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  layout->addWidget(bar);
  preview_ = new QPrintPreviewWidget(printer_.get(), this);
  preview_->setObjectName("ReportPages");
  layout->addWidget(preview_, 1);
  // Runs each time the preview repaints, and also when preview_->print() paints onto the printer
  // the print dialog configured.
  connect(preview_, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* printer) { report::PaintReport(*printer, decoded_, request_); });

  print_ = bar->addAction(CommandIcon(CommandPicture::Report), tr("&Print..."), this, &ReportPreview::print);
  savePdf_ = bar->addAction(StatusIcon(picture::kDone), tr("Save as P&DF..."), this, &ReportPreview::savePdf);
  bar->addSeparator();
  bar->addAction(tr("Fit &Width"), preview_, &QPrintPreviewWidget::fitToWidth);
  bar->addAction(tr("&Whole Page"), preview_, &QPrintPreviewWidget::fitInView);
  bar->addAction(tr("Zoom &In"), preview_, [this] { preview_->zoomIn(); });
  bar->addAction(tr("Zoom &Out"), preview_, [this] { preview_->zoomOut(); });
  bar->addSeparator();
  bar->addAction(tr("&Close"), this, &QDialog::reject);
  preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
  preview_->fitToWidth();
  // A page's width and most of its height, within the screen's room: on a
  // small screen the toolbar and the bottom of the page stay on it.
  resize(QSize(900, 1000).boundedTo(screen()->availableSize() * 0.9));
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const {
  // updatePreview paints now, so the count is right even before the dialog has been shown.
  preview_->updatePreview();
  return preview_->pageCount();
}

void ReportPreview::print() {
  // Without a printer the print dialog is never shown: the user either accepts the PDF offer or
  // nothing happens.
  if (!printerSetUp()) {
    if (dialogs_.confirm(this, tr("No printer is set up on this computer. Save the report as PDF instead?")))
      savePdf();
    return;
  }
  QPrintDialog dialog(printer_.get(), this);
  // A PDF is written through Save as PDF, whole or not at all.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  // Prints to printer_, which the accepted dialog has just configured.
  if (dialogs_.runModal(dialog) == QDialog::Accepted) preview_->print();
}

void ReportPreview::savePdf() {
  const QString path = dialogs_.chooseExportFile(this, pdfName_, ExportKind::Pdf);
  // An empty path means the file dialog was cancelled.
  if (path.isEmpty()) return;
  // When RefuseSessionFile returns true the save stops; it is handed reportError to tell the user
  // why.
  if (RefuseSessionFile(this, path, sessionFile_, dialogs_.reportError)) return;
  try {
    // encodeName gives the path in the local file-system encoding for the std::string interface.
    report::WriteReportPdf(QFile::encodeName(path).toStdString(), decoded_, request_);
  } catch (const std::exception& e) {
    // On failure pdfSaved is not emitted.
    dialogs_.reportError(this, QString::fromUtf8(e.what()));
    return;
  }
  emit pdfSaved(path);
}

}  // namespace pitdesk::app
