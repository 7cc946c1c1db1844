// Tools > Language: a running window switched to Danish and back, every
// visible text walked; the choice at the next start; a missing or broken
// language file. The user's own settings are never touched: QSettings
// writes into a temporary folder here.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>
#include <QtTest>

#include "app/charts/split_bars_chart.h"
#include "app/timer/device_messages.h"
#include "app/dialogs/dialog_title.h"
#include "app/dialogs/logo_dialog.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/report_preview.h"
#include "app/dialogs/owner_dialog.h"
#include "app/windows/split_times_window.h"
#include "app/windows/summary_popup.h"
#include "app/windows/status_line.h"
#include "app/update/update_wizard.h"
#include "app_fixture.h"
#include "language/language.h"
#include "language/language_switch.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;
using language::Language;
using language::LanguageSwitch;

namespace {

// Words a text may keep in Danish: the same in both languages, proper
// names, the fixed texts naming the Celvo and the sample image's track and
// drivers.
const QSet<QString> kSharedWords = {"Session", "Version", "Model",   "Multistart", "Standard", "XP",
                                    "Office",  "OK",      "Logo",    "Orvane",     "Celvo",    "Pitdesk",
                                    "TRENVIK", "Info",    "MONZA",   "Padborg",    "Timer",    "Anna",
                                    "Bo"};

// Where a control sits below its window: the same path names the same
// control in another instance of that window. Siblings are counted by
// class and name, so MDI children stay apart whichever is in front.
QString PathOf(const QObject* object, const QObject* top) {
  QStringList parts;
  for (const QObject* o = object; o && o != top; o = o->parent()) {
    int index = 0;
    if (const QObject* parent = o->parent())
      for (const QObject* sibling : parent->children()) {
        if (sibling == o) break;
        if (sibling->metaObject() == o->metaObject() && sibling->objectName() == o->objectName()) ++index;
      }
    parts.prepend(QStringLiteral("%1:%2:%3").arg(o->metaObject()->className(), o->objectName()).arg(index));
  }
  return parts.join('/');
}

// Every text the user can see in `top` and the windows it owns, by path.
QMap<QString, QString> VisibleTexts(QWidget* top) {
  QMap<QString, QString> texts;
  QList<QObject*> objects = top->findChildren<QObject*>();
  objects.prepend(top);
  for (QObject* o : objects) {
    const QString at = PathOf(o, top);
    auto add = [&](const QString& what, const QString& text) {
      if (!text.trimmed().isEmpty()) texts.insert(at + '#' + what, text);
    };
    if (auto* w = qobject_cast<QWidget*>(o); w && (w->isWindow() || qobject_cast<QDockWidget*>(w) ||
                                                   qobject_cast<QToolBar*>(w) || qobject_cast<QMdiSubWindow*>(w)))
      add("title", w->windowTitle());
    // The recent files are names, not texts.
    if (auto* a = qobject_cast<QAction*>(o); a && !a->isSeparator() && !a->objectName().startsWith("HistList")) {
      add("text", a->text());
      add("iconText", a->iconText());
    }
    if (auto* l = qobject_cast<QLabel*>(o)) add("label", l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(o)) add("button", b->text());
    if (auto* g = qobject_cast<QGroupBox*>(o)) add("group", g->title());
    if (auto* box = qobject_cast<QToolBox*>(o))
      for (int i = 0; i < box->count(); ++i) add(QString("item%1").arg(i), box->itemText(i));
    if (auto* list = qobject_cast<QListWidget*>(o))
      for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden()) add(QString("entry%1").arg(i), list->item(i)->text());
    // Trees: their headings (the records' lists), not the names below them.
    if (auto* tree = qobject_cast<QTreeWidget*>(o)) {
      if (!tree->isHeaderHidden())
        for (int c = 0; c < tree->columnCount(); ++c) add(QString("header%1").arg(c), tree->headerItem()->text(c));
      for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->childCount() > 0 || !tree->topLevelItem(i)->flags().testFlag(Qt::ItemIsSelectable))
          add(QString("heading%1").arg(i), tree->topLevelItem(i)->text(0));
    }
    if (auto* tab = qobject_cast<QTabWidget*>(o))
      for (int i = 0; i < tab->count(); ++i) add(QString("tab%1").arg(i), tab->tabText(i));
    if (auto* grid = qobject_cast<QTableWidget*>(o)) {
      for (int c = 0; c < grid->columnCount(); ++c)
        if (const QTableWidgetItem* h = grid->horizontalHeaderItem(c)) add(QString("header%1").arg(c), h->text());
      // The split-times table's first column: lap numbers and "Theo. best".
      if (grid->objectName() == "SplitTimesGrid")
        for (int r = 0; r < grid->rowCount(); ++r)
          if (const QTableWidgetItem* cell = grid->item(r, 0)) add(QString("row%1").arg(r), cell->text());
    }
  }
  return texts;
}

// The texts that stayed as they were in English and hold a word Danish
// does not share.
QStringList LeftInEnglish(const QMap<QString, QString>& english, const QMap<QString, QString>& danish) {
  static const QRegularExpression word(QStringLiteral("[^\\W\\d_]+"));
  QStringList left;
  for (auto it = english.begin(); it != english.end(); ++it) {
    if (danish.value(it.key()) != it.value()) continue;
    QString plain = it.value();
    plain.remove('&');
    for (auto match = word.globalMatch(plain); match.hasNext();)
      if (!kSharedWords.contains(match.next().captured())) {
        left << it.key() + " = " + it.value();
        break;
      }
  }
  return left;
}

void SwitchTo(MainWindow& w, Language language) {
  (language == Language::Danish ? w.commands().danish : w.commands().english)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
    LanguageSwitch::program().setFolders({QStringLiteral(PITDESK_LANGUAGE_DIR)});
  }

  void cleanup() {
    QString error;
    LanguageSwitch::program().setFolders({QStringLiteral(PITDESK_LANGUAGE_DIR)});
    QVERIFY(LanguageSwitch::program().switchTo(Language::English, &error));
    QVERIFY(language::RememberLanguage(Language::English, &error));
  }

  void aRunningWindowSwitchesEveryTextToDanishAndBack() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.openFromCommandLine(app.writeFile("monza.orv", SampleOrvaneImage()));
    w.NavBarLinkClick(1);  // the summary popup
    w.LapChartMenuClick();
    w.LibraryMenuClick();
    // The Toolbox builds a page when it is first shown: each is shown once,
    // so that the texts of every page are compared.
    for (int group = NavigationPanel::GroupCount - 1; group >= 0; --group)
      w.navigation().setActiveGroup(NavigationPanel::Group(group));
    QVERIFY(w.commands().english->isChecked());
    const QMap<QString, QString> english = VisibleTexts(&w);
    QVERIFY(english.contains("QDockWidget:Toolbox:0#title"));

    SwitchTo(w, Language::Danish);
    QVERIFY(w.commands().danish->isChecked());
    QVERIFY(!w.commands().english->isChecked());
    QVERIFY(w.commands().styles[4]->isChecked());  // the look is left alone
    const QMap<QString, QString> danish = VisibleTexts(&w);
    const QStringList left = LeftInEnglish(english, danish);
    QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
    QCOMPARE(w.commands().open->text(), QString("&Åbn"));
    QCOMPARE(w.navigation().driverGrid()->horizontalHeaderItem(0)->text(), QString("Navn"));
    QCOMPARE(app.splitTimes().splitTimesGrid()->horizontalHeaderItem(0)->text(), QString("Omgang"));
    QVERIFY(w.summaryPopup().message().contains("Oplysninger om session 1"));
    // A message of the core's own: a name the timer has no room for.
    w.navigation().driverGrid()->item(0, 0)->setText(QString(30, 'A'));
    w.UpdateDriversBtnClick();
    QCOMPARE(app.answers.errors, QStringList{QString("Navnet '%1' er længere end 25 tegn").arg(QString(30, 'A'))});
    // The status line's next message and a device message.
    w.LoadSessionFile(app.writeFile("wrong.orv", std::string(100, '\0')));
    QVERIFY(w.statusLine().line().contains("Forkert fil!"));
    QVERIFY(DeviceMessageText(device::ReadyMessage(DeviceModel::Orvane)).contains("er tilsluttet og klar til brug"));
    QCOMPARE(DeviceMessageText(device::ReadyMessage(DeviceModel::Celvo)),
             QString("Your <B>TRENVIK</B> Celvo is plugged in and ready to use"));  // a fixed text

    w.LoadSessionFile(app.file("monza.orv"));
    w.NavBarLinkClick(1);
    SwitchTo(w, Language::English);
    QVERIFY(w.commands().english->isChecked());
    const QMap<QString, QString> back = VisibleTexts(&w);
    QStringList changed;
    for (const QString& key : QSet<QString>(english.keyBegin(), english.keyEnd()) | QSet<QString>(back.keyBegin(), back.keyEnd()))
      if (english.value(key) != back.value(key)) changed << key + ": " + english.value(key) + " -> " + back.value(key);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
  }

  // A dialog made while Danish is spoken: the update wizard.
  void aDialogOpenedInDanishSpeaksDanish() {
    const QMap<QString, QString> english = VisibleTexts(std::make_unique<UpdateWizard>(update::UpdateConfig{}).get());
    QString error;
    QVERIFY(LanguageSwitch::program().switchTo(Language::Danish, &error));
    const QMap<QString, QString> danish = VisibleTexts(std::make_unique<UpdateWizard>(update::UpdateConfig{}).get());
    const QStringList left = LeftInEnglish(english, danish);
    QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
    QVERIFY(danish.size() >= english.size() - 1);  // "-" may have no counterpart
    // The updater's own messages: no server address is refused at once.
    QTemporaryDir folder;
    UpdateWizard wizard(update::UpdateConfig{.logFile = folder.filePath("WUPDATE.LOG")});
    wizard.check();
    const QString status = wizard.findChild<QLabel*>("status")->text();
    QVERIFY2(status.startsWith("Opdateringen blev afvist") && status.contains("Opdateringsserverens adresse"),
             qPrintable(status));
  }

  // The fixed-size dialogs grow with their title, so that no window
  // manager cuts "Opsætning af ejer..." short.
  void theDialogsMakeRoomForTheirDanishTitles() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    SwitchTo(w, Language::Danish);
    for (QDialog* dialog : {static_cast<QDialog*>(w.findChild<OwnerDialog*>()),
                            static_cast<QDialog*>(w.findChild<LogoDialog*>())}) {
      QVERIFY(dialog);
      dialog->show();
      QVERIFY2(dialog->windowTitle().startsWith("Opsætning af"), qPrintable(dialog->windowTitle()));
      QVERIFY2(dialog->width() >= TitleBarWidth(*dialog, dialog->windowTitle()),
               qPrintable(QString("%1: %2").arg(dialog->objectName()).arg(dialog->width())));
      dialog->hide();
    }
  }

  // The names the save dialogs propose are Danish too.
  void theExportsProposeDanishFileNames() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    SwitchTo(w, Language::Danish);
    app.answers.openFiles = {app.writeFile("monza.orv", SampleOrvaneImage())};
    w.OpenBtnClick();
    app.answers.inDialog = [](QDialog& dialog) {
      if (auto* preview = qobject_cast<ReportPreview*>(&dialog)) preview->savePdfAction()->trigger();
      return false;
    };
    for (QAction* command : {w.commands().exportTimes, w.commands().exportCsv, w.commands().reportBtn})
      command->trigger();  // each dialog cancelled
    QCOMPARE(app.answers.exportOffered,
             QStringList({app.file("monza_Tider.xls"), app.file("monza_Omgange.csv"), app.file("monza_Rapport.pdf")}));
  }

  // The lap chart's hover texts and split bars name the splits as the grid
  // heads them.
  void theChartsNameTheSplitsInDanish() {
    AppFixture app;
    app.start();
    SwitchTo(app.main(), Language::Danish);
    QCOMPARE(SplitName(2), QString("Mellemtid 2"));
    QCOMPARE(SplitName(0), QString("Sidste mellemtid"));
  }

  void theChoiceIsRememberedForTheNextStart() {
    {
      AppFixture app;
      app.start();
      SwitchTo(app.main(), Language::Danish);
      app.close();
    }
    QCOMPARE(QSettings("Trenvik", "Pitdesk").value("Language/LocalizerExt").toString(), QString("DAN"));
    QString error;
    QVERIFY(LanguageSwitch::program().switchTo(Language::English, &error));  // as a new process starts

    AppFixture again;
    ApplyRememberedLanguage(UserDialogs{.reportError = [](QWidget*, const QString& m) { QFAIL(qPrintable(m)); }});
    again.start();
    QVERIFY(again.main().commands().danish->isChecked());
    QCOMPARE(again.main().fileMenu()->title(), QString("&Filer"));

    SwitchTo(again.main(), Language::English);
    QCOMPARE(QSettings("Trenvik", "Pitdesk").value("Language/LocalizerExt").toString(), QString("EXE"));
    // A window made in Danish: its MDI window menu comes back in English too.
    QCOMPARE(again.splitTimes().systemMenu()->actions().first()->text(), QString("&Restore"));
  }

  void aMissingOrBrokenFileIsReportedAndEnglishStays() {
    struct Case {
      const char* name;
      QByteArray file;  // empty: no file at all
    };
    const Case cases[] = {{"missing", {}}, {"broken", "this is not a Qt translation file"}};
    for (const Case& c : cases) {
      QString error;
      QVERIFY(language::RememberLanguage(Language::English, &error));
      QTemporaryDir folder;
      if (!c.file.isEmpty()) {
        QFile file(folder.filePath("Pitdesk.DAN.qm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(c.file);
      }
      LanguageSwitch::program().setFolders({folder.path()});
      AppFixture app;
      app.start();
      SwitchTo(app.main(), Language::Danish);
      QCOMPARE(app.answers.errors.size(), 1);
      QVERIFY2(app.answers.errors[0].contains("Danish") &&
                   app.answers.errors[0].contains(folder.filePath("Pitdesk.DAN.qm")),
               c.name);
      QVERIFY2(app.main().commands().english->isChecked(), c.name);
      QCOMPARE(app.main().commands().open->text(), QString("&Open"));
      QCOMPARE(language::RememberedLanguage(), Language::English);

      // Danish chosen earlier: the start says so and goes on in English.
      QVERIFY(language::RememberLanguage(Language::Danish, &error));
      QStringList errors;
      ApplyRememberedLanguage(UserDialogs{.reportError = [&](QWidget*, const QString& m) { errors << m; }});
      QCOMPARE(errors.size(), 1);
      QVERIFY2(errors[0].contains("Danish"), qPrintable(errors[0]));
      QCOMPARE(LanguageSwitch::program().current(), Language::English);
    }
  }

 private:
  QTemporaryDir settingsFolder_;
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
