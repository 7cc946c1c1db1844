// The status line: the exact line of each message, replacement, and the
// removal timer (driven directly, never waited for).
#include <QtTest>

#include "app/looks/status_icons.h"
#include "app/windows/status_line.h"

using namespace pitdesk::app;

// Each test builds a StatusLine on a plain host widget and fires its removal timer's timeout
// signal directly, so no test waits out the seconds a message is shown for.
class StatusLineTest : public QObject {
  Q_OBJECT
 private slots:
  // FormatLine starts every line with one space, then adds an IMG tag whose src is "idx:" plus the
  // picture index when one is given; with -1 only the space and the text remain, and markup in the
  // message, such as <B>, passes through unescaped.
  void lineFormat_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("line");
    QTest::newRow("picture") << "Transfer complete" << 74
                             << " <IMG src=\"idx:74\" align=\"Middle\"> Transfer complete";
    QTest::newRow("no picture") << "Hello" << -1 << " Hello";
    QTest::newRow("markup kept") << "Your <B>TRENVIK</B> Orvane is plugged in and ready to use" << 63
                                 << " <IMG src=\"idx:63\" align=\"Middle\"> Your <B>TRENVIK</B> "
                                    "Orvane is plugged in and ready to use";
  }
  void lineFormat() {
    QFETCH(QString, message);
    QFETCH(int, picture);
    QFETCH(QString, line);
    QCOMPARE(StatusLine::FormatLine(message, picture), line);
  }

  void aMessageShowsAndIsRemovedByItsTimer() {
    QWidget host;
    StatusLine status(&host);
    status.ShowStatus("Wrong file!", picture::kWrongFile, 5);
    // The expected line uses index 72, so this also holds picture::kWrongFile to that index.
    QCOMPARE(status.line(), StatusLine::FormatLine("Wrong file!", 72));
    // The label's plain text shows the image as the object replacement character U+FFFC; trimmed()
    // drops the leading space.
    QCOMPARE(status.label()->plainText().trimmed(), QString(QChar(0xFFFC)) + " Wrong file!");
    QVERIFY(status.removalTimer().isActive());
    QVERIFY(status.removalTimer().isSingleShot());
    // A seconds argument of 5 becomes a single-shot interval of 5 × 1000 = 5000 ms.
    QCOMPARE(status.removalTimer().interval(), 5000);

    // The empty braces build QTimer's private signal argument, which lets the test emit timeout
    // itself.
    emit status.removalTimer().timeout({});  // the time has run out
    QVERIFY(status.line().isEmpty());
    QVERIFY(!status.removalTimer().isActive());
  }

  void aSecondMessageReplacesTheFirstAndKeepsItsOwnTime_data() {
    QTest::addColumn<int>("firstSeconds");
    QTest::addColumn<int>("secondSeconds");
    QTest::newRow("receiving then complete") << 30 << 5;
    QTest::newRow("equal times") << 5 << 5;
    QTest::newRow("short then long") << 3 << 15;
  }
  void aSecondMessageReplacesTheFirstAndKeepsItsOwnTime() {
    QFETCH(int, firstSeconds);
    QFETCH(int, secondSeconds);
    QWidget host;
    StatusLine status(&host);
    // ShowStatus takes its seconds as quint16, hence the casts from the int columns.
    status.ShowStatus("Receiving data from Orvane", picture::kReceiving, quint16(firstSeconds));
    status.ShowStatus("Transfer complete", picture::kDone, quint16(secondSeconds));
    QCOMPARE(status.line(), StatusLine::FormatLine("Transfer complete", 74));
    QCOMPARE(status.removalTimer().interval(), secondSeconds * 1000);
    // A remaining time above (seconds − 1) × 1000 shows the timer was restarted for the second
    // message; for 3 then 15 that is more than 14000 of 15000 ms.
    QVERIFY(status.removalTimer().remainingTime() > (secondSeconds - 1) * 1000);
    emit status.removalTimer().timeout({});
    QVERIFY(status.line().isEmpty());
  }

  // StatusPicture(1) serves as the generic drawing: each listed index must be 16×16, differ from
  // it and have more than 30 pixels with any alpha.
  void everyStatusPictureIsDrawn() {
    const QImage generic = StatusPicture(1);
    for (int index : {63, 72, 73, 74, 75, 76}) {
      const QImage image = StatusPicture(index);
      QCOMPARE(image.size(), QSize(16, 16));
      QVERIFY2(image != generic, qPrintable(QString("picture %1 has no own drawing").arg(index)));
      int opaque = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
      QVERIFY(opaque > 30);
    }
  }
};

QTEST_MAIN(StatusLineTest)
#include "status_line_test.moc"
