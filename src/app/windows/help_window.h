#pragma once
// Help > Help (F1): the user manual, Markdown pages from the manual folder
// in the chosen language, with a list of contents and a search over every
// page. F1 opens the page that belongs to the window that has the focus.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace pitdesk::app {

// The manual's folder for `language` ("en", "da"): beside the program when
// it runs from its build folder, PREFIX/share/doc/pitdesk/manual once
// installed. English when the language has no manual; empty when there is
// none at all.
QString ManualFolder(const QString& executableFolder, const QString& language);

// The manual page for the widget that has the focus: the split-times window,
// the Drivers and Tracks grids, the lap chart and the dialogs have their own.
QString HelpPageFor(const QWidget* focused);

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // `folder` holds index.md and the other pages.
  explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

  // Shows `page` (e.g. "uploads.md"); the index when there is no such page.
  void showPage(const QString& page);
  QString currentPage() const;

  // The pages holding `text` (letter case ignored), in contents order; the
  // list shows them until the search field is emptied.
  QStringList search(const QString& text);

 private:
  void fillContents();

  QString folder_;
  QStringList pages_;   // file names in contents order
  QStringList titles_;  // the first "# " line of each page
  QLineEdit* searchField_;
  QListWidget* contents_;
  QTextBrowser* browser_;
};

}  // namespace pitdesk::app
