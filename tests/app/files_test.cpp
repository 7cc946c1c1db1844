// File > Open, Save, Save As, the recent-file menu, the command line, and
// loads of damaged files or in quick succession.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/split_times_window.h"
#include "app/windows/status_line.h"
#include "app/dialogs/user_dialogs.h"
#include "app_fixture.h"
#include "session/builder/image_builder.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

// Reads the whole file; a missing or unreadable file gives an empty array.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class FilesTest : public QObject {
  Q_OBJECT
 private slots:
  void openPutsTheFileOnTheListAndSaveWritesItBack() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    const std::string image = SampleOrvaneImage();
    const QString path = app.writeFile("session.orv", image);
    app.answers.openFiles = {path};
    w.OpenBtnClick();
    QCOMPARE(w.history().entries().first(), path);
    QCOMPARE(w.workspace().saveFileName(), path);
    QCOMPARE(w.document().deviceModel(), DeviceModel::Orvane);

    w.SaveBtnClick();  // writes back to the opened file, no dialog
    QVERIFY(app.answers.saveOffered.isEmpty());
    const QByteArray saved = contents(path);
    // Save writes 65536 bytes: the opened 32768-byte image, then 32768 zero bytes.
    QCOMPARE(saved.size(), 65536);
    QCOMPARE(saved.left(32768), QByteArray::fromStdString(image));
    QCOMPARE(saved.mid(32768), QByteArray(32768, '\0'));
    QCOMPARE(w.history().entries().size(), 1);  // a plain save leaves the list alone
  }

  // Qt's own dialog (where the desktop offers none) opens large enough to
  // read its columns, and the next one takes the size the user gave the last.
  void fileDialogsAreLargeEnoughAndKeepTheirSize() {
    QSize first, second;
    QFileDialog a;
    // A zero-delay single shot runs once the dialog's event loop is running, so the size read is
    // the one the dialog opened with. The resize before rejecting is what the next dialog must
    // inherit.
    QTimer::singleShot(0, &a, [&] {
      first = a.size();
      a.resize(1000, 640);
      a.reject();
    });
    // A rejected dialog gives an empty name.
    QVERIFY(RunFileDialog(a).isEmpty());
    QFileDialog b;
    QTimer::singleShot(0, &b, [&] {
      second = b.size();
      b.reject();
    });
    RunFileDialog(b);
    // Only a lower bound is checked, since the desktop may adjust the opening size.
    QVERIFY2(first.width() >= 900 && first.height() >= 560, qPrintable(QString("%1x%2").arg(first.width()).arg(first.height())));
    QCOMPARE(second, QSize(1000, 640));
  }

  // A name typed without an extension gets the one of the file written.
  void eachExportHasItsOwnDialog() {
    const struct {
      ExportKind kind;
      QString title, firstFilter, suffix;
    } cases[] = {
        {ExportKind::Excel, "Export to Excel...", "Excel (*.xls)", "xls"},
        {ExportKind::Pdf, "Save Report as PDF...", "PDF documents (*.pdf)", "pdf"},
        {ExportKind::Csv, "Export Laps as CSV...", "CSV files (*.csv)", "csv"},
    };
    for (const auto& c : cases) {
      QFileDialog dialog;
      ConfigureExportDialog(dialog, c.kind);
      QCOMPARE(dialog.windowTitle(), c.title);
      // Each kind lists its own filter first and "All files (*.*)" second.
      QCOMPARE(dialog.nameFilters(), QStringList({c.firstFilter, "All files (*.*)"}));
      QCOMPARE(dialog.defaultSuffix(), c.suffix);
      QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    }
  }

  void cancellingTheOpenDialogChangesNothing() {
    AppFixture app;
    app.start();
    // No answer is queued, so the Open dialog is cancelled. The history stays empty and the title
    // names no file.
    app.main().OpenBtnClick();
    QVERIFY(app.main().history().entries().isEmpty());
    QCOMPARE(ProgramTitle(app.main()), QString("TRENVIK Pitdesk"));
  }

  void saveWithTheDefaultNameAsksForOne() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("in.orv", SampleCelvoImage()));
    // A file loaded with LoadSessionFile keeps the save name default.orv rather than its own path,
    // so Save treats it as unnamed and asks.
    QCOMPARE(w.workspace().saveFileName(), QString("default.orv"));
    const QString target = app.file("out.orv");
    app.answers.saveFiles = {target};
    w.SaveBtnClick();
    QCOMPARE(app.answers.saveOffered, QStringList{"default.orv"});
    QCOMPARE(contents(target).size(), 65536);
    // Once saved, the chosen file becomes the save name, the only history entry and the file in
    // the title.
    QCOMPARE(w.workspace().saveFileName(), target);
    QCOMPARE(w.history().entries(), QStringList{target});
    QCOMPARE(ProgramTitle(w), "TRENVIK Pitdesk - " + target);

    // Saved and loaded again, the Celvo image is the same.
    w.LoadSessionFile(target);
    // The 65536-byte saved file must load as a Celvo again, with the same serial number as the
    // 16384-byte image it came from.
    QCOMPARE(w.document().deviceModel(), DeviceModel::Celvo);
    QCOMPARE(w.navigation().infoEntry(InfoItem::Serial)->text(), QString("Serial No:  815"));
  }

  // A rejected file leaves the open session, which is what Save writes.
  void afterAFailedLoadTheOpenSessionIsSaved() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    const QString good = app.writeFile("good.orv", SampleOrvaneImage());
    w.LoadSessionFile(good);
    const QByteArray before = contents(good);
    // A five-byte file is rejected. The good session stays open and Save stays enabled.
    w.LoadSessionFile(app.writeFile("wrong.orv", "short"));
    QVERIFY(w.commands().save->isEnabled());
    const QString kept = app.file("kept.orv");
    QVERIFY(w.SaveSessionFile(kept));
    QVERIFY(app.answers.errors.isEmpty());
    // Only the prefix is compared, because the saved file is longer than the opened one.
    QCOMPARE(contents(kept).left(before.size()), before);
  }

  void withoutASessionNothingIsSaved() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    const QString good = app.writeFile("good.orv", SampleOrvaneImage());
    const QByteArray before = contents(good);
    // Only a rejected load has happened, so there is no session to save.
    w.LoadSessionFile(app.writeFile("wrong.orv", "short"));
    // SaveSessionFile returns false, reports one error and leaves the target untouched.
    QVERIFY(!w.SaveSessionFile(good));
    QCOMPARE(app.answers.errors.size(), 1);
    QVERIFY(app.answers.errors.first().contains("no session to save"));
    QCOMPARE(contents(good), before);
    w.SaveAsBtnClick();  // refuses before asking for a name
    QVERIFY(app.answers.saveOffered.isEmpty());
    QCOMPARE(app.answers.errors.size(), 2);
  }

  void aSaveThatFailsIsReported() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("good.orv", SampleOrvaneImage()));
    app.answers.saveFiles = {app.file("no/such/folder/x.orv")};
    w.SaveAsBtnClick();
    QCOMPARE(app.answers.errors.size(), 1);
    // The failed path must not reach the history, whether the list is empty or starts with another
    // file.
    QVERIFY(w.history().entries().size() == 0 || !w.history().entries().first().contains("no/such"));
  }

  void theRecentFilesMenu() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    QStringList paths;
    // Six files are opened into a five-entry menu, so s&1.orv drops off. Each name contains &. The
    // menu text doubles it to && so it shows literally, while the single & in "&1" is the
    // shortcut.
    for (int i = 1; i <= 6; ++i) {
      paths << app.writeFile(QString("s&%1.orv").arg(i), SampleOrvaneImage());
      app.answers.openFiles = {paths.last()};
      w.OpenBtnClick();
    }
    const QList<QAction*>& entries = w.historyActions();
    QCOMPARE(entries.size(), 5);
    QCOMPARE(entries[0]->text(), QString("&1 s&&6.orv"));
    QCOMPARE(entries[4]->text(), QString("&5 s&&2.orv"));
    // The five entries are the last five actions of the File menu, in the same order.
    QCOMPARE(w.fileMenu()->actions().mid(w.fileMenu()->actions().size() - 5), entries);

    // The menu runs s&6, s&5, s&4, s&3, s&2, so entries[2] is s&4.orv, which is paths[3].
    // Triggering it moves it to the top and pushes s&6 to second.
    entries[2]->trigger();  // the third entry: s&4.orv
    QCOMPARE(w.history().entries().first(), paths[3]);
    QCOMPARE(w.history().entries()[1], paths[5]);
    QCOMPARE(w.workspace().saveFileName(), paths[3]);
    QCOMPARE(ProgramTitle(w), "TRENVIK Pitdesk - " + paths[3]);
    QCOMPARE(w.historyActions()[0]->text(), QString("&1 s&&4.orv"));

    // A file that is gone still moves to the top; the load says why.
    QFile::remove(paths[1]);
    // The list is now s&4, s&6, s&5, s&3, s&2, so entry 4 is s&2.orv (paths[1]), which was just
    // deleted.
    w.HistListClick(4);
    QCOMPARE(w.history().entries().first(), paths[1]);
    // The status line is HTML, so the & in the name appears as &amp;.
    QVERIFY(w.statusLine().line().contains("s&amp;2.orv"));
  }

  void aWrongFileStillGoesOnTheList() {
    AppFixture app;
    app.start();
    const QString wrong = app.writeFile("empty.orv", "");
    app.answers.openFiles = {wrong};
    app.main().OpenBtnClick();
    // The empty file fails to load but is still recorded in the history.
    QCOMPARE(app.main().history().entries(), QStringList{wrong});
    QCOMPARE(app.main().statusLine().line(), StatusLine::FormatLine("Wrong file!", 72));
  }

  void aFileNamedOnTheCommandLineOpensLikeFileOpen() {
    AppFixture app;
    app.start();
    const QString path = app.writeFile("cli.orv", SampleOrvaneImage());
    // Given a name relative to the current folder, the history records the absolute path.
    const QString relative = QDir::current().relativeFilePath(path);
    app.main().openFromCommandLine(relative);
    QCOMPARE(app.main().history().entries(), QStringList{QFileInfo(path).absoluteFilePath()});
    QCOMPARE(app.main().document().deviceModel(), DeviceModel::Orvane);
  }

  void damagedAndTruncatedFilesNeverCrash() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    // A fixed seed makes the noise the same on every run, so a failure can be reproduced.
    QRandomGenerator random(20240601);
    auto noise = [&](std::size_t size) {
      std::string s(size, '\0');
      for (char& c : s) c = char(random.bounded(256));
      return s;
    };
    std::string orvaneNoise = noise(32768);
    orvaneNoise[0x7F00] = 0x34;
    orvaneNoise[0x7F01] = 0x12;
    std::string celvoNoise = noise(16384);
    celvoNoise[0x3F00] = 0x12;
    celvoNoise[0x3F01] = 0x34;
    const std::string sample = SampleOrvaneImage();
    // The cases include sizes one byte below and above the 32768-byte Orvane sample, and the
    // sample shifted by one leading byte.
    const std::vector<std::pair<QString, std::string>> files = {
        {"empty", ""},
        {"one byte", "x"},
        {"truncated orvane", sample.substr(0, 20000)},
        {"orvane less one", sample.substr(0, 32767)},
        {"orvane plus one", sample + "x"},
        {"leading byte", "x" + sample},
        {"orvane noise", orvaneNoise},
        {"celvo noise", celvoNoise},
        {"noise 64k", noise(65536)},
        {"no signature", ImageBuilder(DeviceModel::Orvane).noSignature().bytes()},
    };
    // After each load, all 20 session links and the first four drivers of the split-times window
    // are visited. A damaged image must survive being shown, not only being loaded.
    for (const auto& [name, bytes] : files) {
      w.LoadSessionFile(app.writeFile(name + ".orv", bytes));
      for (int s = 1; s <= 20; ++s) w.NavBarLinkClick(s);
      for (int d = 1; d <= 4; ++d) app.splitTimes().selectDriver(d);
    }
    w.LoadSessionFile(app.folder->path());  // a folder, not a file
    QVERIFY(w.statusLine().line().contains("Could not read"));
    // A good file loaded last still fills the navigation fully, so no earlier damaged load left
    // state behind.
    w.LoadSessionFile(app.writeFile("good.orv", sample));
    QCOMPARE(w.document().deviceModel(), DeviceModel::Orvane);
    QCOMPARE(w.navigation().sessionEntry(1)->text(), QString("Session 1:  14/3-2006 18:50 MONZA"));
  }

  void quickSuccessiveOpensEndWithTheNewest() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    const QString orvane = app.writeFile("a.orv", SampleOrvaneImage());
    const QString celvo = app.writeFile("b.orv", SampleCelvoImage());
    // The ten loads alternate between the two files. The last one, i = 9, is odd and therefore the
    // Celvo.
    for (int i = 0; i < 10; ++i) w.LoadSessionFile(i % 2 ? celvo : orvane);
    QCOMPARE(w.document().deviceModel(), DeviceModel::Celvo);
    QCOMPARE(ProgramTitle(w), "TRENVIK Pitdesk - " + celvo);

    // A load that starts while another waits for pending events wins; the
    // waiting one gives way instead of overwriting it afterwards.
    QTimer::singleShot(0, &w, [&] { w.LoadSessionFile(orvane); });
    w.LoadSessionFile(celvo);
    QCOMPARE(w.document().deviceModel(), DeviceModel::Orvane);
    QCOMPARE(ProgramTitle(w), "TRENVIK Pitdesk - " + orvane);
    // The split-times window and the navigation groups show the Orvane too, so every view took the
    // newest load's data rather than a mix.
    QCOMPARE(app.splitTimes().sessionSpin()->maximum(), 3);
    QVERIFY(w.navigation().isGroupVisible(NavigationPanel::Drivers));
  }
};

QTEST_MAIN(FilesTest)
#include "files_test.moc"
