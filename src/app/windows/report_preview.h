#pragma once
// The print preview of a report: the A4 pages as they will print, with
// Print... and Save as PDF... The pages are painted by the report library,
// the same code pitdesk-cli writes its PDFs with. The PDF is written by our
// atomic writer, so Qt's print-to-file is not offered.
#include <QDialog>
#include <functional>
#include <memory>

#include "app/dialogs/user_dialogs.h"
#include "report/report.h"
#include "session/decoded_image.h"

class QAction;
class QPrinter;
class QPrintPreviewWidget;

namespace pitdesk::app {

class ReportPreview : public QDialog {
  Q_OBJECT
 public:
  // `pdfName` is the file name the Save as PDF dialog proposes; it refuses
  // `sessionFile`, the open session file.
  ReportPreview(const DecodedImage& decoded, report::ReportRequest request, QString pdfName, QString sessionFile,
                UserDialogs dialogs, QWidget* parent = nullptr);
  ~ReportPreview() override;

  QPrintPreviewWidget* preview() const { return preview_; }
  QAction* printAction() const { return print_; }
  QAction* savePdfAction() const { return savePdf_; }
  int pageCount() const;

  // Save as PDF...: asks for the file and writes it.
  void savePdf();

  // Whether the computer has a printer set up; without one Print... offers
  // Save as PDF instead. Tests answer it.
  std::function<bool()> printerSetUp;

 signals:
  // The PDF was written to `path`.
  void pdfSaved(const QString& path);

 private:
  void print();

  const DecodedImage& decoded_;
  report::ReportRequest request_;
  QString pdfName_;
  QString sessionFile_;
  UserDialogs dialogs_;
  std::unique_ptr<QPrinter> printer_;
  QPrintPreviewWidget* preview_ = nullptr;
  QAction* print_ = nullptr;
  QAction* savePdf_ = nullptr;
};

}  // namespace pitdesk::app
