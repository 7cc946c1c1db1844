// Pitdesk.ini: the INI reader and writer, the typed settings with their
// defaults, and where the settings file is kept.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/platform/app_paths.h"
#include "app/platform/ini_file.h"
#include "app/platform/settings.h"

using namespace pitdesk::app;

// Checks how Pitdesk reads and writes its INI text, the typed settings with their defaults, and
// how the folder for its files is chosen. QTest runs each private slot in turn, feeding each row
// of a `_data` slot to the slot of the same name. The INI tests build an IniFile from text with
// parse or from disk with load, pass it through Settings::read or Settings::write, and compare the
// values or the text that comes back. The path tests build folders inside a QTemporaryDir and call
// AppPaths::choose. The slots share no state.
class SettingsTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row pairs the text written after "K=" with the integer expected. Because -1 is the
  // fallback passed to integer, every row expecting -1 is text the reader rejects: letters,
  // nothing at all, trailing characters, bad hex digits, or a number too large for int.
  void integersAreDecimalOrHex_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    // 0x1F is 1*16 + 15, which gives 31.
    QTest::newRow("hex") << "0x1F" << 31;
    QTest::newRow("hex upper") << "0X10" << 16;
    QTest::newRow("spaces") << " 12 " << 12;
    QTest::newRow("text") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("trailing junk") << "12x" << -1;
    QTest::newRow("bad hex") << "0xZZ" << -1;
    // This value is above 2147483647, the int maximum, so the reader falls back instead of
    // wrapping around.
    QTest::newRow("too large") << "99999999999" << -1;
  }
  void integersAreDecimalOrHex() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The value sits under a single key in a single section, so only the number parsing varies
    // between rows.
    const IniFile ini = IniFile::parse("[S]\nK=" + text + "\n");
    QCOMPARE(ini.integer("S", "K", -1), expected);
  }

  void missingFileGivesEveryDefault() {
    // A path that cannot exist leaves load with an empty file, so every field below comes from its
    // default.
    const Settings s = Settings::read(IniFile::load("/nonexistent/Pitdesk.ini"));
    QCOMPARE(s.version, QString("0.0.0.0"));
    QVERIFY(s.look.captions);
    QVERIFY(s.look.largeIcons);
    QVERIFY(!s.look.colorIcons);
    QCOMPARE(s.look.language, 9);
    QCOMPARE(s.look.style, std::optional<int>(4));
    QVERIFY(s.autoImport);
    // Both windows share one default: 800x600 at (100,100), maximized.
    for (const WindowPlacement& p : {s.mainWindow, s.timesWindow}) {
      QCOMPARE(p.bounds, QRect(100, 100, 800, 600));
      QCOMPARE(p.state, std::optional(StoredWindowState::Maximized));
    }
  }

  // Each bad value falls back to its own default without disturbing the values next to it in the
  // same section.
  void malformedValuesFallBack() {
    const Settings s = Settings::read(IniFile::parse(
        "[Setup]\nCaptions=yes\nLargeIcons=0\nColorIcons=0x1\nLanguage=danish\nStyle=9\n"
        "[Position Main]\nLeft=abc\nTop=0x20\nWidth=\nHeight=700\nWindowState=7\n"
        "[Position Times]\nWindowState=-1\n"));
    QVERIFY(s.look.captions);      // "yes" is not a number: the default
    QVERIFY(!s.look.largeIcons);
    QVERIFY(s.look.colorIcons);    // any integer other than 0 is true
    QCOMPARE(s.look.language, 9);
    QVERIFY(!s.look.style);        // 9 lies outside 0..5: no style is applied
    // Left=abc keeps 100, Top=0x20 is read as hex 32, the empty Width keeps 800, and Height=700 is
    // taken as written.
    QCOMPARE(s.mainWindow.bounds, QRect(100, 32, 800, 700));
    QVERIFY(!s.mainWindow.state);  // 7: the window keeps its design state
    // -1 is rejected in the same way as 7.
    QVERIFY(!s.timesWindow.state);
  }

  void namesIgnoreLetterCase() {
    // A lowercase section name and an uppercase key still match Setup and Style.
    const IniFile ini = IniFile::parse("[setup]\nSTYLE=2\n");
    QCOMPARE(Settings::read(ini).look.style, std::optional<int>(2));
  }

  void roundTripWritesOnesAndZeros() {
    Settings s;
    s.version = "1.2.3.4";
    // The values go in the order of look's fields: captions, largeIcons, colorIcons, language,
    // style.
    s.look = {false, true, true, 6, 1};
    s.mainWindow = {{10, 20, 640, 480}, StoredWindowState::Normal};
    s.timesWindow = {{5, 6, 300, 200}, StoredWindowState::Minimized};
    s.autoImport = false;
    s.libraryUrl = "postgresql://club@pits/season";
    IniFile ini;
    s.write(ini);
    QCOMPARE(ini.value("Library", "AutoImport"), std::optional<QString>("0"));
    QCOMPARE(ini.value("Setup", "Captions"), std::optional<QString>("0"));
    QCOMPARE(ini.value("Setup", "LargeIcons"), std::optional<QString>("1"));
    // The list is compared in order, so this also pins exactly five Setup keys in the order the
    // INI object returns them.
    QCOMPARE(ini.keys("Setup"),
             QStringList({"Captions", "ColorIcons", "LargeIcons", "Language", "Style"}));

    // Going through text() and parse proves that the serialized form, not just the in-memory
    // object, carries every value back.
    const Settings back = Settings::read(IniFile::parse(ini.text()));
    QCOMPARE(back.version, s.version);
    QCOMPARE(back.look.captions, false);
    QCOMPARE(back.look.colorIcons, true);
    QCOMPARE(back.look.language, 6);
    QCOMPARE(back.look.style, std::optional<int>(1));
    QCOMPARE(back.mainWindow.bounds, QRect(10, 20, 640, 480));
    QCOMPARE(back.mainWindow.state, std::optional(StoredWindowState::Normal));
    QCOMPARE(back.timesWindow.state, std::optional(StoredWindowState::Minimized));
    QCOMPARE(back.autoImport, false);
    QCOMPARE(back.libraryUrl, s.libraryUrl);
  }

  // The Left, Top, Width and Height already in the file must outlive a write from a maximized
  // window.
  void boundsAreWrittenOnlyInTheNormalState() {
    IniFile ini = IniFile::parse("[Position Main]\nLeft=1\nTop=2\nWidth=300\nHeight=400\n");
    Settings s;
    s.mainWindow = {{50, 50, 900, 900}, StoredWindowState::Maximized};
    s.write(ini);
    QCOMPARE(ini.integer("Position Main", "Width", 0), 300);
    QCOMPARE(ini.integer("Position Main", "Left", 0), 1);
    // The Maximized state is stored as 2, and it replaces only the WindowState key.
    QCOMPARE(ini.integer("Position Main", "WindowState", 0), 2);
    // The times window was never normal either: no bounds for it at all.
    QVERIFY(!ini.value("Position Times", "Left"));
  }

  // Unknown sections, and values containing '+', '/', '=', backslashes or commas, must come
  // through a read, write, text and parse cycle unchanged.
  void foreignSectionsAndOddValuesSurvive() {
    const QString text =
        "[Bars]\nState=AAAA+/==\n\n[Program]\nVersion=1.0.0.0\n\n[Other]\nPath=C:\\dir\\x\nList=a,b\n";
    IniFile ini = IniFile::parse(text);
    // Writing into the same IniFile that was read touches only the keys Settings owns.
    Settings::read(ini).write(ini);
    const IniFile back = IniFile::parse(ini.text());
    QCOMPARE(back.value("Bars", "State"), std::optional<QString>("AAAA+/=="));
    QCOMPARE(back.value("Other", "Path"), std::optional<QString>("C:\\dir\\x"));
    QCOMPARE(back.value("Other", "List"), std::optional<QString>("a,b"));
  }

  void saveIsReadBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Pitdesk.ini");
    IniFile ini;
    ini.setBoolean("Setup", "Captions", false);
    QVERIFY(ini.save(path));
    QCOMPARE(IniFile::load(path).boolean("Setup", "Captions", true), false);
    QString error;
    // Saving into a folder that does not exist fails and reports why through the optional error
    // pointer, rather than creating the folder.
    QVERIFY(!ini.save(dir.filePath("missing/folder/Pitdesk.ini"), &error));
    QVERIFY(!error.isEmpty());
  }

  // A writable program folder is used as it is, and a read-only one sends every file to the config
  // folder.
  void settingsMoveToTheConfigFolderWhenTheProgramFolderIsReadOnly() {
    QTemporaryDir dir;
    const QString program = dir.filePath("bin");
    const QString config = dir.filePath("config");
    QDir().mkpath(program);
    const AppPaths writable = AppPaths::choose(program, config);
    QVERIFY(!writable.inConfigFolder);
    // Every fixed-name file goes where Pitdesk.ini goes, never into the
    // folder the program was started from.
    QCOMPARE(writable.settingsFile, program + "/Pitdesk.ini");
    QCOMPARE(writable.historyFile, program + "/Pitdesk.his");
    QCOMPARE(writable.dockingFile, program + "/Docking.ini");
    QCOMPARE(writable.receivedFile, program + "/received.orv");
    QCOMPARE(writable.updateLogFile, program + "/WUPDATE.LOG");

    // This leaves the owner only read and execute rights. An account that ignores file modes would
    // still see the folder as writable, so the test skips rather than fails.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(program).isWritable()) QSKIP("running with permissions that ignore modes");
    const AppPaths readOnly = AppPaths::choose(program, config);
    // Write access is restored before any check can return early, so QTemporaryDir can still
    // delete the folder.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(readOnly.inConfigFolder);
    QCOMPARE(readOnly.settingsFile, config + "/Pitdesk.ini");
    QCOMPARE(readOnly.historyFile, config + "/Pitdesk.his");
    QCOMPARE(readOnly.dockingFile, config + "/Docking.ini");
    QCOMPARE(readOnly.receivedFile, config + "/received.orv");
    QCOMPARE(readOnly.updateLogFile, config + "/WUPDATE.LOG");
    // choose creates the config folder itself.
    QVERIFY(QFileInfo(config).isDir());
  }

  // Installed in a prefix the user may write to (~/.local, a test prefix):
  // the settings still go to the configuration folder, not into bin/.
  void installedProgramKeepsItsSettingsInTheConfigFolder() {
    // A share/pitdesk folder beside bin is what InstalledDataFolder finds, and its presence makes
    // choose use the config folder even though bin is writable.
    QTemporaryDir dir;
    const QString program = dir.filePath("prefix/bin");
    QDir().mkpath(program);
    QDir().mkpath(dir.filePath("prefix/share/pitdesk"));
    const QString config = dir.filePath("config");
    const AppPaths paths = AppPaths::choose(program, config);
    QVERIFY(paths.inConfigFolder);
    QCOMPARE(paths.settingsFile, config + "/Pitdesk.ini");
    QCOMPARE(InstalledDataFolder(program), dir.filePath("prefix/share/pitdesk"));
    // Given the prefix itself, the function finds no share/pitdesk beside it and returns an empty
    // string.
    QVERIFY(InstalledDataFolder(dir.filePath("prefix")).isEmpty());
  }

  // The same move without relying on file modes, which root ignores: a
  // program folder that is no folder at all cannot take the files either.
  void settingsMoveToTheConfigFolderWhenTheProgramFolderCannotTakeThem() {
    QTemporaryDir dir;
    // A regular file at the program-folder path cannot hold files, whatever the account's rights.
    const QString notAFolder = dir.filePath("pitdesk.bin");
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString config = dir.filePath("home/.config/Trenvik/Pitdesk");
    const AppPaths paths = AppPaths::choose(notAFolder, config);
    QVERIFY(paths.inConfigFolder);
    QCOMPARE(paths.settingsFile, config + "/Pitdesk.ini");
    QCOMPARE(paths.historyFile, config + "/Pitdesk.his");
    QCOMPARE(paths.dockingFile, config + "/Docking.ini");
    QVERIFY(QFileInfo(config).isDir());  // created, so the first close can write there
    // The folders made on the way are the user's alone.
    for (const QString& made : {dir.filePath("home/.config"), config})
      QCOMPARE(QFileInfo(made).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
               QFile::Permissions());
  }

  // A program folder any account may write to (a build in /tmp, a shared
  // folder) would have Pitdesk read what another account put there.
  void aFolderOpenToAllIsNotUsedForTheSettings() {
    QTemporaryDir dir;
    const QString program = dir.filePath("shared");
    QDir().mkpath(program);
    QFile::setPermissions(program, QFileDevice::Permissions(0x7777));  // rwx for all
    // Write access alone is not enough: a folder that other accounts can also write to is refused.
    const AppPaths paths = AppPaths::choose(program, dir.filePath("config"));
    QVERIFY(paths.inConfigFolder);
    QCOMPARE(paths.settingsFile, dir.filePath("config") + "/Pitdesk.ini");
  }
};

// Runs every slot under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(SettingsTest)
#include "settings_test.moc"
