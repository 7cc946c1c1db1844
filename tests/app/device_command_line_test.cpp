// pitdesk's command line and the timer link it chooses.
#include <QTemporaryDir>
#include <QtTest>

#include "app/timer/device_connection.h"
#include "app/startup.h"
#include "session/builder/image_builder.h"

using namespace pitdesk;
using namespace pitdesk::app;

class DeviceCommandLineTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row gives the arguments and the expected result. An empty error string means the
  // arguments are accepted.
  void parsesTheArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("simulate");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");  // empty: accepted
    QTest::newRow("nothing") << QStringList{} << false << "" << "" << "";
    QTest::newRow("a file") << QStringList{"a.orv"} << false << "" << "a.orv" << "";
    QTest::newRow("simulate") << QStringList{"--simulate"} << true << "" << "" << "";
    QTest::newRow("simulate an image") << QStringList{"--simulate=t.orv"} << true << "t.orv" << "" << "";
    QTest::newRow("simulate and a file") << QStringList{"--simulate", "a.orv"} << true << "" << "a.orv" << "";
    // After a standalone `--`, a word starting with dashes counts as the file name, not as an
    // option.
    QTest::newRow("file after --") << QStringList{"--", "--x.orv"} << false << "" << "--x.orv" << "";
    // An empty image name after `=` is an error rather than a plain `--simulate`, and
    // `--simulated` does not match as a prefix.
    QTest::newRow("empty image") << QStringList{"--simulate="} << false << "" << ""
                                 << "--simulate= needs the name of a session file";
    QTest::newRow("unknown option") << QStringList{"--simulated"} << false << "" << ""
                                    << "unknown option --simulated";
    QTest::newRow("two files") << QStringList{"a.orv", "b.orv"} << false << "" << ""
                               << "only one session file can be opened";
  }
  void parsesTheArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, simulate);
    QFETCH(QString, image);
    QFETCH(QString, file);
    QFETCH(QString, error);
    QString message;
    const auto options = ParseStartArguments(arguments, &message);
    QCOMPARE(message, error);
    // The parse result is present exactly when no message is set, so the fields are only compared
    // on success.
    QCOMPARE(bool(options), error.isEmpty());
    if (!options) return;
    QCOMPARE(options->simulate, simulate);
    QCOMPARE(options->simulateImage, image);
    QCOMPARE(options->fileToOpen, file);
  }

  void choosesTheTimerLink() {
    QTemporaryDir folder;
    AppPaths paths;
    // Only the settings path is set, and it lies inside the temporary folder.
    paths.settingsFile = folder.filePath("Pitdesk.ini");
    QString error;

    // Default options give a real link without a simulated timer. `simulate` alone generates an
    // Orvane timer that is already plugged in. An image file makes the simulated memory equal the
    // file's bytes, byte for byte.
    auto usb = CreateDeviceConnection({}, paths, &error);
    QVERIFY(usb && !usb->simulatedTimer());

    StartOptions simulate;
    simulate.simulate = true;
    auto generated = CreateDeviceConnection(simulate, paths, &error);
    QVERIFY(generated && generated->simulatedTimer());
    QCOMPARE(generated->simulatedTimer()->model(), DeviceModel::Orvane);
    QVERIFY(generated->simulatedTimer()->pluggedIn());

    const std::string celvo = GenerateCelvoImage({});
    QFile file(folder.filePath("celvo.orv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(celvo.data(), qint64(celvo.size()));
    file.close();
    simulate.simulateImage = file.fileName();
    auto fromFile = CreateDeviceConnection(simulate, paths, &error);
    QVERIFY(fromFile && fromFile->simulatedTimer());
    QCOMPARE(fromFile->simulatedTimer()->memory(), celvo);

    simulate.simulateImage = folder.filePath("missing.orv");
    // An unreadable image yields no connection, and the error begins with the image's path and ":
    // ".
    QVERIFY(!CreateDeviceConnection(simulate, paths, &error));
    QVERIFY2(error.startsWith(simulate.simulateImage + ": "), qPrintable(error));
  }
};

QTEST_MAIN(DeviceCommandLineTest)
#include "device_command_line_test.moc"
