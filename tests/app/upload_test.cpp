// The uploads through the window, against the simulated timer: the Drivers
// and Tracks "&Update" buttons, Tools > Owner and Tools > Logo, what the
// timer's memory holds afterwards, and the changes no file holds yet.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QStyleOptionViewItem>
#include <QTest>
#include <memory>

#include "app/dialogs/logo_dialog.h"
#include "app/grids/name_list_grid.h"
#include "app/windows/navigation_panel.h"
#include "app/dialogs/owner_dialog.h"
#include "app/windows/status_line.h"
#include "device/simulated_image.h"
#include "device_fixture.h"
#include "session/image.h"
#include "session/layout.h"
#include "session/text_encoding.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

std::string MemoryText(const device::SimulatedTimer& timer, std::size_t offset, std::size_t length) {
  const std::string memory = timer.memory();
  const std::string field = memory.substr(offset, length);
  return field.substr(0, field.find('\0'));
}

void SetCell(QTableWidget& grid, int row, int column, const QString& text) { grid.item(row, column)->setText(text); }

// Attached and received, as a user starts: the image is the timer's.
void AttachAndReceive(DeviceFixture& f) {
  f.tick();
  f.startReceive();
  QTRY_VERIFY(f.receiveEnded());
  QVERIFY(f.main().imageFromDevice());
}

bool UploadEnded(DeviceFixture& f) { return !f.main().device()->exchangeRunning() && f.main().pollTimer().isActive(); }

}  // namespace

class UploadTest : public QObject {
  Q_OBJECT
 private slots:
  void theDriversGoSortedIntoTheImageAndTheTimer() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    QTableWidget& grid = *w.navigation().driverGrid();
    const QStringList names = {"bob", "Alice", "", "carl"};
    for (int r = 0; r < grid.rowCount(); ++r) {
      SetCell(grid, r, 0, r < names.size() ? names[r] : QString());
      SetCell(grid, r, 1, r < names.size() ? QString::number(r + 1) : QString());
    }
    QVERIFY(w.workspace().nameListEdited(upload::NameList::Drivers));
    QVERIFY(w.workspace().hasUnsavedEdits());

    w.navigation().updateDriversButton()->click();
    // While it runs: one exchange at a time, the window stays live.
    QVERIFY(!w.transferCommandsEnabled());
    QVERIFY(!w.navigation().updateTracksButton()->isEnabled());
    QTRY_VERIFY(UploadEnded(f));
    QCOMPARE(w.statusLine().line(), StatusLine::FormatLine("Transfer complete", 74));
    QVERIFY(!w.progressBar()->isVisible());
    QVERIFY(w.navigation().updateDriversButton()->isEnabled());

    QCOMPARE(grid.item(0, 0)->text(), QString("Alice"));
    QCOMPARE(grid.item(1, 0)->text(), QString("bob"));
    QCOMPARE(grid.item(2, 0)->text(), QString("carl"));
    QCOMPARE(grid.item(3, 1)->text(), QString("3"));  // the empty name after every named row
    using layout::orvane::TableNameOffset;
    const std::size_t names0 = layout::orvane::kDriverNames;
    QCOMPARE(MemoryText(f.timer(), TableNameOffset(names0, 1), 21), std::string("Alice"));
    QCOMPARE(MemoryText(f.timer(), TableNameOffset(names0, 3), 21), std::string("carl"));
    const std::string memory = f.timer().memory();
    QCOMPARE(std::uint8_t(memory[layout::orvane::kOdometers]), std::uint8_t(20));  // Alice 2 km
    QCOMPARE(std::uint8_t(memory[layout::orvane::kOdometers + 6]), std::uint8_t(30));  // the empty name's 3 km

    // The grid's edits are in the image now, but no file holds them.
    QVERIFY(!w.workspace().nameListEdited(upload::NameList::Drivers));
    QVERIFY(w.workspace().hasUnsavedEdits());
    // A receive brings back exactly what was sent; it replaces the image,
    // which holds changes no file has, so it asks first.
    f.app.answers.unsaved = UnsavedChoice::Discard;
    f.startReceive();
    QTRY_VERIFY(f.receiveEnded());
    QCOMPARE(grid.item(0, 0)->text(), QString("Alice"));
    QCOMPARE(grid.item(0, 1)->text(), QString("2.0"));
    QVERIFY(!w.workspace().hasUnsavedEdits());
  }

  void theGridsSortByAHeaderClickAndLimitWhatIsTyped() {
    AppFixture app;
    app.start();
    QTableWidget& grid = *app.main().navigation().trackGrid();
    const QList<QPair<QString, QString>> rows = {{"monza", "5793"}, {"", "7"}, {"Aalborg", ""}, {"bogense", "800"}};
    for (int r = 0; r < rows.size(); ++r) {
      SetCell(grid, r, 0, rows[r].first);
      SetCell(grid, r, 1, rows[r].second);
    }
    emit grid.horizontalHeader()->sectionClicked(0);
    QCOMPARE(grid.item(0, 0)->text(), QString("Aalborg"));
    QCOMPARE(grid.item(1, 0)->text(), QString("bogense"));
    QCOMPARE(grid.item(2, 0)->text(), QString("monza"));
    QCOMPARE(grid.item(3, 1)->text(), QString("7"));  // empty names last, the value with its row
    emit grid.horizontalHeader()->sectionClicked(1);
    QCOMPARE(grid.item(0, 1)->text(), QString("7"));
    QCOMPARE(grid.item(1, 1)->text(), QString("800"));
    QCOMPARE(grid.item(2, 1)->text(), QString("5793"));

    QStyleOptionViewItem option;
    std::unique_ptr<QWidget> name(grid.itemDelegate()->createEditor(nullptr, option, grid.model()->index(0, 0)));
    std::unique_ptr<QWidget> value(grid.itemDelegate()->createEditor(nullptr, option, grid.model()->index(0, 1)));
    QCOMPARE(qobject_cast<QLineEdit*>(name.get())->maxLength(), 25);
    auto* number = qobject_cast<QLineEdit*>(value.get());
    QTest::keyClicks(number, "12a.5");
    QCOMPARE(number->text(), QString("12.5"));  // digits and one decimal point
  }

  void aValueTheTimerWouldReadBackWrongChangesNothing() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    const ImageBuffer before = w.document().image();
    const std::size_t writes = f.timer().writes().size();
    SetCell(*w.navigation().driverGrid(), 0, 1, "6553.5");
    w.navigation().updateDriversButton()->click();
    QCOMPARE(f.app.answers.errors.size(), 1);
    QVERIFY2(f.app.answers.errors[0].contains("6553.4"), qPrintable(f.app.answers.errors[0]));
    QVERIFY(w.document().image() == before);
    QCOMPARE(f.timer().writes().size(), writes);
    QVERIFY(w.navigation().updateDriversButton()->isEnabled());
  }

  void theTracksGoQuietly() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    const QString before = w.statusLine().line();
    QTableWidget& grid = *w.navigation().trackGrid();
    SetCell(grid, 0, 0, "Aabenraa");
    SetCell(grid, 0, 1, "1250");
    w.navigation().updateTracksButton()->click();
    QTRY_VERIFY(UploadEnded(f));
    QCOMPARE(w.statusLine().line(), before);  // no message for the tracks
    QCOMPARE(MemoryText(f.timer(), layout::orvane::kTrackNames, 21), std::string("Aabenraa"));
  }

  void aTimerPulledOutMidUploadIsSaidAndTheButtonsComeBack() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    f.timer().setFaults({.unplugAfter = 128});
    w.navigation().updateDriversButton()->click();
    QTRY_VERIFY(UploadEnded(f));
    QVERIFY2(w.statusLine().line().contains("pulled out during the upload: 128 of 576 bytes were sent"),
             qPrintable(w.statusLine().line()));
    QVERIFY(!w.progressBar()->isVisible());
    QVERIFY(!w.device()->exchangeRunning());  // the lock is free
    f.tick();  // the poll sees the timer gone
    QVERIFY(!w.navigation().updateDriversButton()->isEnabled());
    QVERIFY(w.commands().save->isEnabled());  // the edited image can still be saved
  }

  void theOwnerIsReceivedFirstThenUpperCasedForTheOrvane() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    f.tick();
    const std::string held = Cp1252ToUtf8(MemoryText(f.timer(), layout::orvane::kOwner, 25));
    QVERIFY(!held.empty());
    QString shown;
    f.app.answers.inDialog = [&shown](QDialog& d) {
      auto& owner = dynamic_cast<OwnerDialog&>(d);
      shown = owner.name();
      owner.ownerEdit()->setText("Jens Hansen");
      return true;
    };
    w.commands().owner->trigger();
    QTRY_VERIFY(UploadEnded(f) && !shown.isEmpty());
    QVERIFY(w.imageFromDevice());  // the automatic receive
    QCOMPARE(shown.toStdString(), held);  // the dialog showed what the timer held
    QCOMPARE(MemoryText(f.timer(), layout::orvane::kOwner, 26), std::string("JENS HANSEN"));
    QCOMPARE(w.navigation().infoEntry(InfoItem::Owner)->text(), QString("Owner:  JENS HANSEN"));
    QVERIFY(w.findChild<OwnerDialog*>()->upperCase());

    // Cancel: nothing changes, and nothing is received again.
    const std::size_t writes = f.timer().writes().size();
    f.app.answers.inDialog = {};
    w.commands().owner->trigger();
    QCOMPARE(f.timer().writes().size(), writes);
  }

  // The Logo dialog's Save refuses the open session file, which a bitmap
  // would replace.
  void theLogoIsNotSavedOverTheSessionFile() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    const QString session = f.app.file("kept.orv");
    f.app.answers.saveFiles = {session};
    w.SaveAsBtnClick();
    QFile file(session);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    QStringList errors;
    f.app.answers.inDialog = [&](QDialog& d) {
      auto& logo = dynamic_cast<LogoDialog&>(d);
      logo.chooseSaveFile = [&](QWidget*) { return session; };
      logo.reportError = [&](QWidget*, const QString& m) { errors << m; };
      logo.savePicture();
      return false;
    };
    w.commands().logo->trigger();
    QCOMPARE(errors, QStringList{session + " is the open session file. Choose another name so that it is not replaced."});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
  }

  void aClearedLogoGoesAsSevenWhiteBlocks() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    f.app.answers.inDialog = [](QDialog& d) {
      dynamic_cast<LogoDialog&>(d).clearLogo();
      return true;
    };
    w.commands().logo->trigger();
    QTRY_VERIFY(UploadEnded(f));
    const std::string logo = f.timer().memory().substr(layout::orvane::kLogo, 448);
    QCOMPARE(logo, std::string(448, '\0'));
    QCOMPARE(w.findChild<LogoDialog*>()->imageControl()->width(), 56);
  }

  // The timer on the cable is asked right before the blocks go: a Celvo
  // swapped in after the receive, or a Celvo file opened with the Orvane
  // still attached, gets nothing, and the user is told why.
  void anUploadGoesOnlyToATimerOfTheImagesModel_data() {
    QTest::addColumn<bool>("swapToCelvo");  // else: a Celvo file opened
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    const QString celvoAttached = DeviceFixture::line(
        device::MakeMessage(device::DeviceMessage::CelvoAttachedForOrvaneImage));
    const QString orvaneAttached = DeviceFixture::line(
        device::MakeMessage(device::DeviceMessage::OrvaneAttachedForCelvoImage));
    QTest::newRow("drivers to a swapped-in Celvo") << true << "drivers" << celvoAttached;
    QTest::newRow("tracks to a swapped-in Celvo") << true << "tracks" << celvoAttached;
    QTest::newRow("owner to a swapped-in Celvo") << true << "owner" << celvoAttached;
    QTest::newRow("logo to a swapped-in Celvo") << true << "logo" << celvoAttached;
    QTest::newRow("a Celvo file's logo to the Orvane") << false << "logo" << orvaneAttached;
    QTest::newRow("a Celvo file's owner to the Orvane") << false << "owner" << orvaneAttached;
  }
  void anUploadGoesOnlyToATimerOfTheImagesModel() {
    QFETCH(bool, swapToCelvo);
    QFETCH(QString, command);
    QFETCH(QString, message);
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    if (swapToCelvo)
      f.timer().setImage(SampleCelvoImage());  // between two ticks: the poll has not seen it
    else
      QVERIFY(w.LoadSessionFile(f.app.writeFile("celvo.orv", SampleCelvoImage())));
    const std::string before = f.timer().memory();
    const std::size_t writes = f.timer().writes().size();
    f.app.answers.inDialog = [](QDialog& d) {
      if (auto* owner = dynamic_cast<OwnerDialog*>(&d)) owner->ownerEdit()->setText("Jens");
      if (auto* logo = dynamic_cast<LogoDialog*>(&d)) logo->clearLogo();
      return true;
    };
    if (command == "drivers" || command == "tracks") {
      QTableWidget& grid = command == "drivers" ? *w.navigation().driverGrid() : *w.navigation().trackGrid();
      SetCell(grid, 0, 0, "Zoe");
      (command == "drivers" ? w.navigation().updateDriversButton() : w.navigation().updateTracksButton())->click();
    } else {
      (command == "owner" ? w.commands().owner : w.commands().logo)->trigger();
    }
    QTRY_VERIFY(UploadEnded(f));
    QCOMPARE(w.statusLine().line(), message);
    QCOMPARE(f.timer().memory(), before);
    QCOMPARE(f.timer().writes().size(), writes);  // not even the opening frame
    QVERIFY(w.workspace().hasUnsavedEdits());  // the change is in the image, for a save
    QVERIFY(w.transferCommandsEnabled());
  }

  // An upload that meets the presence poll's tick follows it, as a receive
  // does: only a transfer that really runs makes the timer busy.
  void anUploadChosenDuringAPollTickFollowsIt() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    SetCell(*w.navigation().trackGrid(), 0, 0, "Aabenraa");
    w.Timer1SecTimer();
    QCOMPARE(w.timerController()->busy(), TimerJob::Poll);  // until its outcome is delivered here
    w.navigation().updateTracksButton()->click();
    QVERIFY(!w.statusLine().line().contains("busy"));
    QTRY_VERIFY(w.timerController()->busy() != TimerJob::Poll && UploadEnded(f));
    QCOMPARE(MemoryText(f.timer(), layout::orvane::kTrackNames, 21), std::string("Aabenraa"));
    QVERIFY(!w.statusLine().line().contains("busy"));
  }

  // Without a timer image (the automatic receive brought nothing) OK says
  // why nothing changed.
  void theLogoDialogsOkWithoutAnImageSaysWhy() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    f.tick();
    f.timer().setFaults({.noAnswer = true});
    f.app.answers.inDialog = [](QDialog&) { return true; };
    w.commands().logo->trigger();
    QTRY_VERIFY(f.receiveEnded() && !f.app.answers.errors.isEmpty());
    QCOMPARE(f.app.answers.errors, QStringList{"There is no timer image to edit"});
    QVERIFY(!w.document().holdsImage());
  }

  void closingAsksAboutChangesNoFileHolds() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    f.app.answers.questions.clear();  // the start-up's own question
    w.close();  // nothing changed: no question
    QVERIFY(f.app.answers.questions.isEmpty());
    w.show();

    SetCell(*w.navigation().driverGrid(), 0, 0, "Zoe");
    f.app.answers.unsaved = UnsavedChoice::Cancel;
    QVERIFY(!w.close());
    QCOMPARE(f.app.answers.questions.size(), 1);
    QVERIFY(f.app.answers.questions[0].contains("Drivers list"));

    // Save: the typed edit goes into the image, then into the chosen file.
    f.app.answers.unsaved = UnsavedChoice::Save;
    f.app.answers.saveFiles << f.app.file("kept.orv");
    QVERIFY(w.close());
    TimerDocument saved;
    QCOMPARE(saved.load(f.app.file("kept.orv").toStdString()).status, LoadStatus::Loaded);
    bool found = false;
    for (int i = 1; i <= 24; ++i) found = found || saved.decoded().DriverNames[i] == "Zoe";
    QVERIFY(found);
  }
};

QTEST_MAIN(UploadTest)
#include "upload_test.moc"
