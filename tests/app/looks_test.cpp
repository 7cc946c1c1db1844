// Tools > Look & Feel: the parts each style command sets and the ones it
// leaves, the window colours, a stored style outside 0..5, the three check
// items for the toolbar buttons and the submenu that stays open.
#include <QMdiArea>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "app/platform/app_info.h"
#include "app/platform/ini_file.h"
#include "app/looks/look_painting.h"
#include "app/looks/look_style.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/split_times_window.h"
#include "app/looks/drawn_icon.h"
#include "app_fixture.h"

using namespace pitdesk::app;
using namespace pitdesk::app::testing;

// Registering LookState with Qt's meta-type system lets QTest::addColumn<LookState> and QFETCH
// carry it in a data row of the style test.
Q_DECLARE_METATYPE(pitdesk::app::LookState)

namespace {

// Indexes into w.commands().styles as these tests use them. Office, 4, is the entry that comes up
// checked both at first start and when the stored style is outside 0..5, so every index must match
// that array's order.
constexpr int kStandard = 0, kEnhanced = 1, kFlat = 2, kXP = 3, kOffice = 4, kLookAndFeel = 5;

// Looks the main window's File bar up by object name. It returns null when no child is named
// "FileBar", and every caller dereferences the result straight away.
QToolBar* fileBar(MainWindow& w) { return w.findChild<QToolBar*>("FileBar"); }
// Colour of the MDI workspace's background brush. It takes the first QMdiArea child, so it relies
// on the main window holding one.
QColor workspace(MainWindow& w) { return w.findChild<QMdiArea*>()->background().color(); }
// The Window role of the split-times window's palette, which Office alone sets to
// kOfficeTimesBackground.
QColor timesBackground(AppFixture& app) { return app.splitTimes().palette().color(QPalette::Window); }

// True only when the Drivers page and the Tracks page both fill their own background and that fill
// is kOfficeDock; either check failing on either page gives false. The style test expects true
// after every command, and the out-of-range test expects false.
bool gridPagesInOfficeColour(MainWindow& w) {
  for (auto group : {NavigationPanel::Drivers, NavigationPanel::Tracks}) {
    const QWidget* page = w.navigation().groupPage(group);
    if (!page->autoFillBackground() || page->palette().color(QPalette::Window) != kOfficeDock) return false;
  }
  return true;
}

// Counts pixels that are mostly opaque (alpha above 128) and clearly coloured (HSV saturation
// above 60 of 255). Grey and white have a saturation near 0, so a fully greyed button counts 0,
// while pure red, with a saturation of 255, counts.
int colouredPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 128 && c.hsvSaturation() > 60) ++count;
    }
  return count;
}

// Grabs the widget as it paints now, so two pictures can be compared pixel for pixel with ==.
QImage picture(QWidget* widget) { return widget->grab().toImage(); }

}  // namespace

class LooksTest : public QObject {
  Q_OBJECT
 private slots:
  // The program's pictures are drawn per size when first shown, kept, and
  // greyed by the style when disabled.
  void iconsAreDrawnAtTheSizeShownAndKept() {
    // Counts calls to the draw function, which shows when a size is drawn and when a kept image is
    // reused.
    int drawn = 0;
    const QIcon icon = IconOfSizes([&drawn](int size) {
      ++drawn;
      QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::red);
      return image;
    });
    // Building the icon draws nothing; drawing waits for the first pixmap request.
    QCOMPARE(drawn, 0);
    QCOMPARE(icon.pixmap(24).size(), QSize(24, 24));
    QCOMPARE(icon.pixmap(24).size(), QSize(24, 24));
    // Two requests at 24 ran the function once, so the second was served from the kept image.
    QCOMPARE(drawn, 1);
    const QIcon copy = icon;  // Qt's copies share what was drawn
    QCOMPARE(copy.pixmap(16).size(), QSize(16, 16));
    // A new size, 16, runs the function again even when asked through the copy, which brings the
    // count to 2.
    QCOMPARE(drawn, 2);
    const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    // The disabled picture comes from the kept 16 × 16 image without a further draw, and its
    // centre pixel is no longer pure red.
    QCOMPARE(drawn, 2);
    QVERIFY(disabled.pixelColor(8, 8) != QColor(Qt::red));
    // The icon lists 48 × 48 among its sizes although that size was never requested.
    QVERIFY(icon.availableSizes().contains(QSize(48, 48)));
  }

  // The few standard pictures the first window asks for are drawn by the
  // program's style, each one something to see at every size.
  void theStyleDrawsTheStandardPicturesTheStartNeeds() {
    // The application's installed style; every icon below is asked of this one instance.
    const QStyle& style = LookStyle::installed();
    for (auto picture : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                         QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarMenuButton}) {
      const QIcon icon = style.standardIcon(picture);
      // Equal cache keys from two calls show the icon is built once and then handed out again.
      QCOMPARE(style.standardIcon(picture).cacheKey(), icon.cacheKey());  // made once, not read anew
      for (int size : {16, 24}) {
        const QImage image = icon.pixmap(size).toImage();
        // Counts pixels with alpha above 128. At least size / 2 of them must be opaque, which is 8
        // at 16 px and 12 at 24 px, so a blank or near-blank picture fails.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
        QVERIFY2(opaque >= size / 2, qPrintable(QString("picture %1 at %2").arg(picture).arg(size)));
      }
    }
    const QImage right = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    const QImage down = style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16).toImage();
    // The horizontal and vertical extension arrows must be different pictures, not one image
    // served for both.
    QVERIFY(right != down);
  }

  // Each row gives the style commands triggered in order after a fresh start and the LookState
  // expected afterwards. Its four fields are the main bars, a second bar style, the controls and
  // the status bar.
  void styleCommandsSetTheirPartsAndKeepTheOthers_data() {
    QTest::addColumn<QList<int>>("styles");
    QTest::addColumn<LookState>("expected");
    using B = BarStyle;
    using C = ControlLook;
    using S = StatusBarStyle;
    // With no command triggered, every part keeps its design-time Office value.
    QTest::newRow("first start") << QList<int>{} << LookState{B::Office, B::Office, C::Office, S::Office};
    // Enhanced sets the main bars and turns the status bar Standard, but keeps the second bar and
    // the controls as Office left them.
    QTest::newRow("Office then Enhanced")
        << QList<int>{kOffice, kEnhanced} << LookState{B::Enhanced, B::Office, C::Office, S::Standard};
    QTest::newRow("Office then Flat") << QList<int>{kOffice, kFlat} << LookState{B::Flat, B::Flat, C::Flat, S::Flat};
    QTest::newRow("Standard") << QList<int>{kStandard}
                              << LookState{B::Standard, B::Standard, C::Standard, S::Standard};
    // XP after Flat leaves the controls Flat, because XP does not set the control look.
    QTest::newRow("Flat then XP") << QList<int>{kFlat, kXP} << LookState{B::XP, B::XP, C::Flat, S::XP};
    // Use Look & Feel likewise leaves the controls as Standard set them.
    QTest::newRow("Standard then Use Look & Feel")
        << QList<int>{kStandard, kLookAndFeel}
        << LookState{B::UseLookAndFeel, B::UseLookAndFeel, C::Standard, S::UseLookAndFeel};
    // Office after XP is expected to give a default-constructed LookState.
    QTest::newRow("XP then Office") << QList<int>{kXP, kOffice} << LookState{};
  }
  void styleCommandsSetTheirPartsAndKeepTheOthers() {
    QFETCH(QList<int>, styles);
    QFETCH(LookState, expected);
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    // Triggers each command as a menu pick would. Order matters because each later command keeps
    // the parts it doesn't set.
    for (int style : styles) w.commands().styles[style]->trigger();
    QCOMPARE(w.look(), expected);
    // The installed style must follow the controls field too, not only the window's own record of
    // the look.
    QCOMPARE(LookStyle::installed().controlLook(), expected.controls);
    // With no command run, the checked entry is the first-start default, Office.
    const int last = styles.isEmpty() ? kOffice : styles.back();
    QVERIFY(w.commands().styles[last]->isChecked());
    const bool office = last == kOffice;
    // Only when Office was last are the workspace and the split-times window painted in the fixed
    // Office colours. Any other style falls back to the window palette's Dark and Button roles.
    QCOMPARE(workspace(w), office ? kOfficeWorkspace : w.palette().color(QPalette::Dark));
    QCOMPARE(timesBackground(app), office ? kOfficeTimesBackground : w.palette().color(QPalette::Button));
    // The Drivers and Tracks pages keep the Office dock colour whichever style came last.
    QVERIFY(gridPagesInOfficeColour(w));
  }

  // What the table says is what is drawn: "En&hanced" after "&Office"
  // redraws the main window's bars and the status bar only; "&Flat" then
  // redraws the split-times bar and the controls too.
  void eachCommandRedrawsItsPartsOnly() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    // Indexes 0 to 3 below are the File bar, the split-times bar, the status bar and the session
    // spin box, a control.
    QWidget* parts[] = {fileBar(w), app.splitTimes().toolBar(), w.statusBar(), app.splitTimes().sessionSpin()};
    auto pictures = [&] {
      QList<QImage> list;
      for (QWidget* part : parts) list << picture(part);
      return list;
    };
    const QList<QImage> office = pictures();
    w.commands().styles[kEnhanced]->trigger();
    const QList<QImage> enhanced = pictures();
    // Enhanced repaints the File bar.
    QVERIFY(enhanced[0] != office[0]);
    // The split-times bar's own drawing, away from the handle and the
    // separators that take the window's new background colour.
    const QPoint inTimesBar(office[1].width() - 8, office[1].height() / 2);
    // A single pixel is compared, because the rest of the bar can pick up the window's new
    // background colour.
    QCOMPARE(enhanced[1].pixel(inTimesBar), office[1].pixel(inTimesBar));
    QVERIFY(enhanced[2] != office[2]);
    // The spin box is pixel-identical after Enhanced, since Enhanced leaves the control look
    // alone.
    QCOMPARE(enhanced[3], office[3]);
    w.commands().styles[kFlat]->trigger();
    const QList<QImage> flat = pictures();
    // Flat changes all four parts; a failure names the part by its objectName.
    for (int i = 0; i < 4; ++i) QVERIFY2(flat[i] != enhanced[i], qPrintable(parts[i]->objectName()));
  }

  void aStoredStyleOutsideTheRangeKeepsTheDesignLookWithoutItsColours() {
    AppFixture app;
    // Written before start so the start reads it. The current version stops the version question,
    // and Style 9 lies outside 0..5.
    IniFile ini;
    ini.setValue("Program", "Version", ProgramVersion());
    ini.setInteger("Setup", "Style", 9);
    QVERIFY(ini.save(app.paths.settingsFile));
    app.start();
    MainWindow& w = app.main();
    // Office is checked and the look is default, but the workspace takes palette Dark, the times
    // background is not the Office colour and the grid pages lose the dock colour.
    QVERIFY(w.commands().styles[kOffice]->isChecked());
    QCOMPARE(w.look(), LookState{});
    QCOMPARE(workspace(w), w.palette().color(QPalette::Dark));
    QVERIFY(timesBackground(app) != kOfficeTimesBackground);
    QVERIFY(!gridPagesInOfficeColour(w));
  }

  // First start: captions, 24 × 24 pictures, and grey pictures that take
  // their colours while pointed at, as they always have with Color Icons.
  void buttonPicturesAreGreyUntilPointedAtWithoutColorIcons() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    const Commands& c = w.commands();
    // The first-start state of the three check items the button pictures depend on.
    QVERIFY(c.showCaptions->isChecked() && c.largeIcons->isChecked() && !c.colorIcons->isChecked());
    QCOMPARE(fileBar(w)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(fileBar(w)->iconSize(), QSize(24, 24));
    QCOMPARE(app.splitTimes().toolBar()->iconSize(), QSize(24, 24));
    // Grey pictures apply to the split-times bar as well while Color Icons is off.
    QVERIFY(LookStyle::greyIcons(*app.splitTimes().toolBar()));

    // The Open command's button on the File bar; qobject_cast yields null if that widget is not a
    // QToolButton.
    auto* open = qobject_cast<QToolButton*>(fileBar(w)->widgetForAction(c.open));
    // Setting WA_UnderMouse fakes hovering without moving the real cursor; each call repaints the
    // button and grabs it.
    auto pointedAt = [open](bool hover) {
      open->setAttribute(Qt::WA_UnderMouse, hover);
      return picture(open);
    };
    // Not pointed at, the button has no saturated pixel at all, so it is fully grey.
    QCOMPARE(colouredPixels(pointedAt(false)), 0);
    // Kept so the hovered picture can be compared after Color Icons is switched on.
    const QImage greyPointedAt = pointedAt(true);
    c.colorIcons->trigger();
    // With Color Icons on, more than 20 coloured pixels show even without hovering, while the
    // hovered picture is identical to the one taken in grey mode.
    QVERIFY(colouredPixels(pointedAt(false)) > 20);
    QCOMPARE(pointedAt(true), greyPointedAt);
    QVERIFY(!LookStyle::greyIcons(*app.splitTimes().toolBar()));
  }

  void captionsAreTheMainWindowsAndIconSizesBothWindows() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    QToolBar* times = app.splitTimes().toolBar();
    // Saved so the test can show that Show Captions leaves the split-times bar's button style
    // untouched.
    const Qt::ToolButtonStyle timesCaptions = times->toolButtonStyle();
    w.commands().showCaptions->trigger();
    for (QToolBar* bar : w.findChildren<QToolBar*>())
      if (bar != times) QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(times->toolButtonStyle(), timesCaptions);
    w.commands().largeIcons->trigger();
    // Large Icons off sets 16 × 16 on every toolbar, the split-times bar included.
    for (QToolBar* bar : w.findChildren<QToolBar*>()) QCOMPARE(bar->iconSize(), QSize(16, 16));
  }

  void theStyleSubmenuStaysOpenWhileStylesAreTried() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    // Found by object name; the test dereferences it without a null check.
    auto* menu = w.findChild<QMenu*>("LookFeelSubMenu");
    // Pops the menu up at the global point (20, 20), then waits until it is exposed so the clicks
    // land on the drawn entries.
    menu->popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    for (int style : {kFlat, kXP}) {
      // Clicks the centre of the style entry's rectangle, given in the menu's own coordinates.
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w.commands().styles[style]).center());
      // A style entry leaves the menu open and its entry checked.
      QVERIFY(menu->isVisible());
      QVERIFY(w.commands().styles[style]->isChecked());
    }
    QCOMPARE(w.look().mainBars, BarStyle::XP);
    // Show Captions, a check item in the same menu, toggles off. The menu closes afterwards, which
    // QTRY_VERIFY waits for through the event loop.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w.commands().showCaptions).center());
    QVERIFY(!w.commands().showCaptions->isChecked());
    QTRY_VERIFY(!menu->isVisible());
  }
};

QTEST_MAIN(LooksTest)
#include "looks_test.moc"
