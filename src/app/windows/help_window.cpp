/*
 * Finds, lists and shows the Markdown manual. ManualFolder picks the folder, HelpPageFor maps the
 * focused widget to a page name, and HelpWindow shows pages from that folder. fillContents loads
 * the page order and titles into pages_ and titles_, which stay parallel. showPage accepts only
 * names in pages_, and search builds its hit list from those two lists, reading each page again
 * from disk. The search field switches the list between the full contents and the search hits.
 */
#include "app/windows/help_window.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/platform/app_paths.h"

namespace pitdesk::app {

namespace {

const QString kIndex = QStringLiteral("index.md");

// A missing or unreadable page reads as empty text, so its title falls back to the file name and
// search never finds it.
QString ReadPage(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString TitleOf(const QString& text, const QString& fallback) {
  // The title is the first line that starts with "# ", trimmed; "## " lines do not match. Without
  // such a line, the fallback is used.
  static const QRegularExpression heading(QStringLiteral("^# (.+)$"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = heading.match(text);
  return match.hasMatch() ? match.captured(1).trimmed() : fallback;
}

// The pages in the order the index links them, then any others by name.
QStringList PagesInOrder(const QDir& dir) {
  QStringList pages{kIndex};
  // Matches Markdown link targets such as "](uploads.md)"; names with a folder, a dot or other
  // characters are not taken. Links to missing files and repeated links are dropped, and index.md
  // always comes first.
  static const QRegularExpression link(QStringLiteral("\\]\\(([A-Za-z0-9_-]+\\.md)\\)"));
  auto links = link.globalMatch(ReadPage(dir.filePath(kIndex)));
  while (links.hasNext()) {
    const QString page = links.next().captured(1);
    if (!pages.contains(page) && dir.exists(page)) pages.append(page);
  }
  // Pages the index does not link follow in name order.
  for (const QString& page : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
    if (!pages.contains(page)) pages.append(page);
  return pages;
}

}  // namespace

QString ManualFolder(const QString& executableFolder, const QString& language) {
  // For language "da" with an installed data folder, the checks run installed/da, build/da,
  // installed/en, build/en. The first folder holding index.md wins, so the installed place is
  // tried before the one beside the program.
  QStringList roots{QDir(executableFolder).filePath(QStringLiteral("manual"))};
  const QString installed = InstalledDataFolder(executableFolder);
  if (!installed.isEmpty()) roots.prepend(QDir(installed).filePath(QStringLiteral("../doc/pitdesk/manual")));
  for (const QString& code : {language, QStringLiteral("en")})
    for (const QString& root : roots) {
      const QDir dir(QDir(root).filePath(code));
      if (dir.exists(kIndex)) return dir.absolutePath();
    }
  return {};
}

QString HelpPageFor(const QWidget* focused) {
  static const struct {
    const char* objectName;
    const char* page;
  } kPages[] = {{"SplitTimes", "split-times.md"}, {"DriverGrid", "uploads.md"}, {"TrackGrid", "uploads.md"},
                {"Owner", "uploads.md"},           {"Logo", "uploads.md"},       {"LapChart", "analysis.md"},
                {"LibraryWindow", "library.md"}};
  // Walks from the focused widget up through its parents, so a child editor inside the DriverGrid
  // still gets uploads.md. The nearest matching widget wins; when nothing matches, the result is
  // index.md.
  for (const QWidget* w = focused; w; w = w->parentWidget())
    for (const auto& entry : kPages)
      if (w->objectName() == QLatin1String(entry.objectName)) return QString::fromLatin1(entry.page);
  return kIndex;
}

HelpWindow::HelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(folder) {
  setObjectName("HelpWindow");
  setWindowTitle(tr("Pitdesk Help"));
  resize(900, 640);
  searchField_ = new QLineEdit(this);
  searchField_->setObjectName("search");
  searchField_->setPlaceholderText(tr("Search the manual"));
  searchField_->setClearButtonEnabled(true);
  contents_ = new QListWidget(this);
  contents_->setObjectName("contents");
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("page");
  // Relative links and images in a page resolve against the manual folder; external links are
  // handed to the system's browser.
  browser_->setSearchPaths({folder_});
  browser_->setOpenExternalLinks(true);

  auto* side = new QWidget(this);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addWidget(searchField_);
  sideLayout->addWidget(contents_);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(side);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 680});
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter);

  // The contents must be filled before any showPage, which accepts only names in pages_.
  fillContents();
  connect(contents_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
  connect(contents_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
  // An emptied field restores the full contents; otherwise the list holds only the hits.
  connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.trimmed().isEmpty())
      fillContents();
    else
      search(text.trimmed());
  });
  // Enter opens the first listed page. The "Nothing found" line carries no page name, so on that
  // line Enter leads to the index.
  connect(searchField_, &QLineEdit::returnPressed, this, [this] {
    if (contents_->count() > 0) showPage(contents_->item(0)->data(Qt::UserRole).toString());
  });
  showPage(kIndex);
}

void HelpWindow::fillContents() {
  const QDir dir(folder_);
  pages_ = PagesInOrder(dir);
  titles_.clear();
  contents_->clear();
  for (const QString& page : pages_) {
    titles_.append(TitleOf(ReadPage(dir.filePath(page)), page));
    auto* item = new QListWidgetItem(titles_.back(), contents_);
    item->setData(Qt::UserRole, page);
  }
}

void HelpWindow::showPage(const QString& page) {
  // Any name outside pages_, an empty one included, shows index.md.
  const QString name = pages_.contains(page) ? page : kIndex;
  browser_->setSource(QUrl::fromLocalFile(QDir(folder_).filePath(name)), QTextDocument::MarkdownResource);
  browser_->document()->setDocumentMargin(12);
  // Marks the page in the list when it is listed there, which during a search it may not be.
  for (int i = 0; i < contents_->count(); ++i)
    if (contents_->item(i)->data(Qt::UserRole).toString() == name) contents_->setCurrentRow(i);
  // While a search is active, jumps to its first occurrence on the page.
  if (!searchField_->text().trimmed().isEmpty()) browser_->find(searchField_->text().trimmed());
}

// Only the file name, e.g. "uploads.md", in the form showPage takes.
QString HelpWindow::currentPage() const { return QFileInfo(browser_->source().toLocalFile()).fileName(); }

QStringList HelpWindow::search(const QString& text) {
  QStringList found;
  contents_->clear();
  for (int i = 0; i < pages_.size(); ++i) {
    // Letter case is ignored. The i-th title belongs to the i-th page, so each hit keeps its
    // contents title.
    if (!ReadPage(QDir(folder_).filePath(pages_[i])).contains(text, Qt::CaseInsensitive)) continue;
    found.append(pages_[i]);
    auto* item = new QListWidgetItem(titles_[i], contents_);
    item->setData(Qt::UserRole, pages_[i]);
  }
  if (found.isEmpty()) {
    auto* item = new QListWidgetItem(tr("Nothing found for \"%1\"").arg(text), contents_);
    // The placeholder line cannot be selected or activated.
    item->setFlags(Qt::NoItemFlags);
  }
  return found;
}

}  // namespace pitdesk::app
