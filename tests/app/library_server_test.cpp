// The desktop program on a club library on the tests' PostgreSQL server
// (PITDESK_TEST_POSTGRES): the address from Pitdesk.ini and from the Library
// window's server field, the addresses the field refuses, a server that
// cannot be reached and a connection the server ended.
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "app/platform/ini_file.h"
#include "app/library/library_session_model.h"
#include "app/library/library_sessions_view.h"
#include "app/library/library_store.h"
#include "app/library/library_window.h"
#include "app/windows/main_window.h"
#include "app_fixture.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

QString Server() { return qEnvironmentVariable("PITDESK_TEST_POSTGRES"); }

QString Address(const QString& database, const QString& host = Server()) {
  return QStringLiteral("postgresql:///%1?host=%2&user=postgres").arg(database, host);
}

// Runs statements, one at a time, on the server's "pitdesk" database.
bool OnServer(const QStringList& statements) {
  QStringList args{"-q", "-v", "ON_ERROR_STOP=1", Address("pitdesk")};
  for (const QString& s : statements) args << "-c" << s;
  QProcess psql;
  psql.start("/usr/lib/postgresql/15/bin/psql", args);
  return psql.waitForFinished(60000) && psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
}

int SessionsIn(const QString& address) { return library::Library(address.toStdString()).sessionCount(); }

void Connect(LibraryWindow& window, const QString& address) {
  window.serverField()->setText(address);
  window.connectButton()->click();
}

}  // namespace

class LibraryServerTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (Server().isEmpty()) QSKIP("no PostgreSQL server was started for the tests");
  }

  void theWindowWorksOnTheClubLibraryAndSaysWhyItCannot() {
    QVERIFY(OnServer({"DROP DATABASE IF EXISTS desktop_club WITH (FORCE)", "CREATE DATABASE desktop_club"}));
    const QString club = Address("desktop_club");
    auto folder = std::make_shared<QTemporaryDir>();
    IniFile ini;
    ini.setValue("Library", "Url", club);
    QVERIFY(ini.save(folder->filePath("Pitdesk.ini")));
    AppFixture app(folder);
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    QCOMPARE(SessionsIn(club), 2);  // stored on the server, not in a file
    QVERIFY(!QFile::exists(app.paths.libraryFile));

    w.LibraryMenuClick();
    LibraryWindow& window = *w.libraryWindow();
    LibrarySessionsView& sessions = window.sessions();
    QCOMPARE(window.serverField()->text(), club);
    QVERIFY(sessions.table()->isVisible());
    QCOMPARE(sessions.model().rowCount(), 2);

    // Refused in the field: nothing changes, the reason is shown.
    const struct {
      QString address;
      const char* reason;
    } refused[] = {
        {QStringLiteral("postgresql://racer:right@/pitdesk?host=%1").arg(Server()), "holds a password"},
        {app.file("other.sqlite"), "starts with postgresql://"},
    };
    for (const auto& [address, reason] : refused) {
      Connect(window, address);
      QVERIFY2(window.serverProblem()->isVisible(), reason);
      QVERIFY2(window.serverProblem()->text().contains(reason), qPrintable(window.serverProblem()->text()));
      QVERIFY(!window.serverProblem()->text().contains("right@"));
      QCOMPARE(w.libraryStore().server(), club);
      QCOMPARE(sessions.model().rowCount(), 2);
    }

    // The server ends the connection: the next read says so, the one after
    // connects anew.
    QVERIFY(OnServer({"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = 'desktop_club'"}));
    sessions.reload();
    QVERIFY(sessions.problemLabel()->isVisible());
    QVERIFY2(sessions.problemLabel()->text().contains("was lost"), qPrintable(sessions.problemLabel()->text()));
    sessions.reload();
    QVERIFY(sessions.table()->isVisible());
    QCOMPARE(sessions.model().rowCount(), 2);

    // A server that is not there: told once, and the window stays usable.
    Connect(window, Address("desktop_club", app.file("nothing-here")));
    QVERIFY(!window.serverProblem()->isVisible());
    QVERIFY(sessions.problemLabel()->isVisible());
    QVERIFY2(sessions.problemLabel()->text().contains("Cannot reach the club library"),
             qPrintable(sessions.problemLabel()->text()));
    QCOMPARE(app.answers.errors.size(), 1);
    QVERIFY(window.serverField()->isEnabled() && window.connectButton()->isEnabled());
    Connect(window, club);
    QCOMPARE(sessions.model().rowCount(), 2);

    // Empty: the library on this computer, which is not there yet.
    Connect(window, QString());
    QVERIFY(sessions.problemLabel()->isVisible());
    QVERIFY2(sessions.problemLabel()->text().contains("No library at"), qPrintable(sessions.problemLabel()->text()));
    app.close();
    QCOMPARE(IniFile::load(folder->filePath("Pitdesk.ini")).value("Library", "Url"), std::optional<QString>(""));
  }
};

QTEST_MAIN(LibraryServerTest)
#include "library_server_test.moc"
