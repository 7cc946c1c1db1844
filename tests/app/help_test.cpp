// The manual's window: pages in contents order, search, the page for the
// focused window, and where the manual is found.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/windows/help_window.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/status_line.h"
#include "app_fixture.h"

namespace pitdesk::app::testing {

namespace {

// Creates the folder first, so nested paths such as manual/en are written in one call; a failed
// open marks the test failed and ends only this helper.
void WritePage(const QString& folder, const QString& name, const QByteArray& text) {
  QDir().mkpath(folder);
  QFile file(QDir(folder).filePath(name));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// A small manual: the index links b before a; c is linked from nowhere.
void WriteManual(const QString& folder) {
  // The index links uploads.md before receiving.md, so the contents list them in that order
  // although the file names sort the other way.
  WritePage(folder, "index.md", "# Contents\n\n- [Uploads](uploads.md)\n- [Receiving](receiving.md)\n");
  WritePage(folder, "receiving.md", "# Receiving\n\nWait for \"Transfer complete\".\n");
  WritePage(folder, "uploads.md", "# Drivers and tracks\n\nPress Update to send the list.\n");
  // Its word "transfers" lets a case-blind search for TRANSFER find this unlinked page too.
  WritePage(folder, "zz-extra.md", "# Extra\n\nNothing about transfers.\n");
}

QStringList Listed(const HelpWindow& help) {
  QStringList titles;
  const auto* list = help.findChild<QListWidget*>("contents");
  for (int i = 0; i < list->count(); ++i) titles << list->item(i)->text();
  return titles;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT
 private slots:
  void contentsFollowTheIndexAndSearchFindsPages() {
    QTemporaryDir dir;
    WriteManual(dir.path());
    HelpWindow help(dir.path());
    // The index's own title comes first, then the linked pages in link order, then the page linked
    // from nowhere.
    QCOMPARE(Listed(help), QStringList({"Contents", "Drivers and tracks", "Receiving", "Extra"}));
    QCOMPARE(help.currentPage(), QString("index.md"));

    // Search ignores case and returns file names; uploads.md lacks the word, so only two pages
    // match and the list shows just their titles.
    QCOMPARE(help.search("TRANSFER"), QStringList({"receiving.md", "zz-extra.md"}));
    QCOMPARE(Listed(help), QStringList({"Receiving", "Extra"}));
    QVERIFY(help.search("no such words").isEmpty());
    QCOMPARE(Listed(help), QStringList({"Nothing found for \"no such words\""}));

    help.showPage("uploads.md");
    QCOMPARE(help.currentPage(), QString("uploads.md"));
    // A name that climbs out of the manual's folder is not opened; the window falls back to the
    // index.
    help.showPage("../../etc/passwd");
    QCOMPARE(help.currentPage(), QString("index.md"));
  }

  void manualIsFoundBesideTheProgramOrInstalledInEnglishAtLeast() {
    QTemporaryDir dir;
    const QString build = dir.filePath("build/src/app");
    WriteManual(build + "/manual/en");
    // ManualFolder looks in manual/<language> beside the given program folder and falls back to
    // English when that language has no pages.
    QCOMPARE(ManualFolder(build, "da"), build + "/manual/en");  // no Danish pages: English
    WriteManual(build + "/manual/da");
    QCOMPARE(ManualFolder(build, "da"), build + "/manual/da");

    const QString prefix = dir.filePath("prefix");
    QDir().mkpath(prefix + "/bin");
    QDir().mkpath(prefix + "/share/pitdesk");
    // An installed layout with no manual pages yet yields an empty path.
    QVERIFY(ManualFolder(prefix + "/bin", "en").isEmpty());
    WriteManual(prefix + "/share/doc/pitdesk/manual/en");
    // From a bin folder the manual is also looked for under share/doc/pitdesk beside it.
    QCOMPARE(ManualFolder(prefix + "/bin", "en"), prefix + "/share/doc/pitdesk/manual/en");
  }

  void eachWindowHasItsPage() {
    const std::pair<const char*, const char*> pages[] = {
        {"SplitTimes", "split-times.md"}, {"DriverGrid", "uploads.md"}, {"LapChart", "analysis.md"},
        {"LibraryWindow", "library.md"},  {"SomethingElse", "index.md"}};
    // Only the outer widget carries the name, so HelpPageFor must look past the widget it is
    // given; an unknown name maps to the index.
    for (const auto& [window, page] : pages) {
      QWidget outer;
      outer.setObjectName(window);
      auto* inner = new QWidget(&outer);
      QCOMPARE(HelpPageFor(inner), QString(page));
    }
    QCOMPARE(HelpPageFor(nullptr), QString("index.md"));
  }

  void f1OpensThePageOfTheFocusedWindow() {
    const QString manual = QCoreApplication::applicationDirPath() + "/manual";
    // The manual beside the test program is removed first, so the first help command finds nothing
    // and reports it on the status line.
    QDir(manual).removeRecursively();
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.commands().help->trigger();
    QVERIFY2(w.statusLine().line().contains("The manual was not found"), qPrintable(w.statusLine().line()));

    WriteManual(manual + "/en");
    // Focus can only be set once the main window is active; QTRY_VERIFY then waits for the focus
    // to arrive.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.navigation().driverGrid()->setFocus();
    QTRY_VERIFY(w.navigation().driverGrid()->hasFocus());
    w.commands().help->trigger();
    auto* help = w.findChild<HelpWindow*>();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->currentPage(), QString("uploads.md"));
    QDir(manual).removeRecursively();
  }
};

}  // namespace pitdesk::app::testing

QTEST_MAIN(pitdesk::app::testing::HelpTest)
#include "help_test.moc"
