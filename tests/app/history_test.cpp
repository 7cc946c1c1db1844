// The recent-file list and its CR LF file.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/platform/history.h"

using namespace pitdesk::app;

namespace {

// Returns a marker instead of empty bytes when the file can't be opened, so a missing file is
// never taken for an empty one.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class HistoryTest : public QObject {
  Q_OBJECT
 private slots:
  // CR LF ends one line, a lone CR or LF ends a line too, and LF then CR is two endings; a final
  // ending adds no empty entry, and an unended last line still counts.
  void linesEndAtCrLfOrEither_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("crlf") << QByteArray("/a.orv\r\n/b.orv\r\n") << QStringList({"/a.orv", "/b.orv"});
    QTest::newRow("lf") << QByteArray("/a\n/b\n") << QStringList({"/a", "/b"});
    QTest::newRow("cr") << QByteArray("/a\r/b") << QStringList({"/a", "/b"});
    QTest::newRow("empty first line") << QByteArray("\r\n/b\r\n") << QStringList({"", "/b"});
    QTest::newRow("lf cr is two ends") << QByteArray("/a\n\r/b") << QStringList({"/a", "", "/b"});
  }
  void linesEndAtCrLfOrEither() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QCOMPARE(History::parse(bytes), entries);
  }

  void sixFilesLeaveTheLastFiveNewestFirst() {
    QTemporaryDir dir;
    History h(dir.filePath("Pitdesk.his"));
    h.loadAtStart();
    // Starting from no file, six adds keep five entries newest first; /data/1.orv drops off, and
    // the file is rewritten with CR LF after every entry, the last one included.
    for (int i = 1; i <= 6; ++i) h.AddToHistory(QString("/data/%1.orv").arg(i));
    const QStringList expected = {"/data/6.orv", "/data/5.orv", "/data/4.orv", "/data/3.orv",
                                  "/data/2.orv"};
    QCOMPARE(h.entries(), expected);
    QCOMPARE(readAll(h.file()),
             QByteArray("/data/6.orv\r\n/data/5.orv\r\n/data/4.orv\r\n/data/3.orv\r\n/data/2.orv\r\n"));
  }

  void anEntryMovesUpAndTheOthersKeepTheirOrder() {
    QTemporaryDir dir;
    History h(dir.filePath("Pitdesk.his"));
    for (const char* p : {"/e", "/d", "/c", "/b", "/a"}) h.AddToHistory(p);
    // Adding "/a" last put it on top; re-adding "/c" lifts it there while the other four keep
    // their order.
    h.AddToHistory("/c");
    QCOMPARE(h.entries(), QStringList({"/c", "/a", "/b", "/d", "/e"}));
  }

  void comparisonIsExact() {
    QTemporaryDir dir;
    History h(dir.filePath("Pitdesk.his"));
    h.AddToHistory("/Data/A.orv");
    // Paths differing only in case stay two entries.
    h.AddToHistory("/data/a.orv");
    QCOMPARE(h.entries(), QStringList({"/data/a.orv", "/Data/A.orv"}));
  }

  void onlyTheLastDuplicateIsRemoved() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Pitdesk.his");
    writeAll(file, "/x\r\n/y\r\n/x\r\n/z\r\n");
    History h(file);
    h.loadAtStart();  // adds "/x": the later copy goes, the first moves to the top
    QCOMPARE(h.entries(), QStringList({"/x", "/x", "/y", "/z"}));
  }

  void eightLinesShrinkToFiveAtStart() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Pitdesk.his");
    // Mixed endings and an unended last line: loading keeps the first five lines and rewrites the
    // file with CR LF throughout.
    writeAll(file, "/1\r\n/2\n/3\r\n/4\r\n/5\r\n/6\r\n/7\r\n/8");
    History h(file);
    h.loadAtStart();
    QCOMPARE(h.entries(), QStringList({"/1", "/2", "/3", "/4", "/5"}));
    QCOMPARE(readAll(file), QByteArray("/1\r\n/2\r\n/3\r\n/4\r\n/5\r\n"));
  }

  void anEmptyFirstLineIsAnEntry() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Pitdesk.his");
    writeAll(file, "\r\n/b.orv\r\n");
    History h(file);
    h.loadAtStart();
    QCOMPARE(h.entries(), QStringList({"", "/b.orv"}));
  }

  void aMissingFileIsCreatedEmpty() {
    QTemporaryDir dir;
    History h(dir.filePath("Pitdesk.his"));
    h.loadAtStart();
    QVERIFY(h.entries().isEmpty());
    QVERIFY(QFile::exists(h.file()));
    QCOMPARE(readAll(h.file()), QByteArray());
  }

  void anUnwritableFileIsReportedButTheListStillChanges() {
    // The folder doesn't exist, so writing fails: AddToHistory returns false, yet the entry is
    // still added in memory.
    History h("/nonexistent/folder/Pitdesk.his");
    QVERIFY(!h.AddToHistory("/a"));
    QCOMPARE(h.entries(), QStringList({"/a"}));
  }
};

QTEST_GUILESS_MAIN(HistoryTest)
#include "history_test.moc"
