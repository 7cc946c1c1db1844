#pragma once
// The report's own texts go through Qt's translations like the windows'
// (context "Report"); the command line, which loads none, prints English.
#include <QCoreApplication>

namespace pitdesk::report {

class ReportTexts {
  Q_DECLARE_TR_FUNCTIONS(Report)
};

}  // namespace pitdesk::report
