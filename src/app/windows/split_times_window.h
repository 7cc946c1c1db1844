#pragma once
// The MDI child "Split Times": the tyre temperatures above, every lap with
// its splits below, and a toolbar with the session and driver selectors. It
// shows what the core's ShowSplitTimes builds, as it stands. Minimising hides
// it; View > Lap & Split Times brings it back. Until there is a session to
// show, a hint takes the grids' place; the grids are built when first needed.
#include <QMdiSubWindow>

#include "session/decode.h"

class QAction;
class QLabel;
class QStackedWidget;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QToolBar;

namespace pitdesk {
class TimerDocument;
}

namespace pitdesk::app {

class SplitTimesWindow : public QMdiSubWindow {
  Q_OBJECT
 public:
  static constexpr int kTyreGridHeight = 110;

  explicit SplitTimesWindow(const TimerDocument& document, QWidget* parent = nullptr);

  // After a decoding: the selector's range (0..0 with nothing recorded),
  // which may move the selected session, then a refill.
  void setSessionRange(SelectorRange range);
  // Refills both grids for the selected session and driver.
  void ShowSplitTimes();
  // The hint shows while the document holds no session.
  QLabel* emptyHint() const { return hint_; }
  void setTyreGridVisible(bool visible);

  // Sets the session selector as a user would; the selector keeps the value
  // within its range and only a change refills the window.
  void selectSession(int session);
  void selectDriver(int driver);
  // A window minimized by its own button stays hidden: QWidget::showMinimized
  // shows it again after the state change that hid it.
  void setVisible(bool visible) override;
  // Window > Minimize All: an icon in the workspace like the other windows,
  // where its own minimize button hides it.
  void minimizeToIcon();

  int selectedSession() const { return SelectedSession_; }
  int selectedDriver() const { return SelectedDriver_; }

  // The grids, built when first asked for.
  QTableWidget* splitTimesGrid();
  QTableWidget* tireTempGrid();
  QSpinBox* sessionSpin() const { return SessionSpin_; }
  QSpinBox* driverSpin() const { return DriverSpin_; }
  QToolBar* toolBar() const { return toolBar_; }
  // The toolbar's export button; the times export is wired to it.
  QAction* exportAction() const { return exportAction_; }

 signals:
  // The export button was pressed: the main window runs the times export.
  void exportTimesRequested();
  // The session shown changed (0: none).
  void sessionShown(int session);
  // The session and driver the selectors now stand on, after any change of them.
  void selectionChanged(int session, int driver);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void showSessionsOrHint();
  QToolBar* createToolBar();
  // The grids and the splitter between them, headers in place, once.
  void createGrids();
  // The headers of an empty window, or the grids filled for the model shown.
  void showGridTexts();
  // Every text in the program's language, the grids' headers included;
  // again after a language switch.
  void retranslate();
  // Both grids for the selected session and driver of a `model` image.
  void fill(DeviceModel model);
  void SessionSpinChange(int value);
  void SessionSpinExit();
  void DriverSpinChange(int value);
  void DriverSpinExit();
  void setDriverMaximum(int maximum);

  const TimerDocument& document_;
  int SelectedSession_ = 1;
  int SelectedDriver_ = 1;
  int columns_ = 5;
  DeviceModel shownModel_ = DeviceModel::None;  // the model the grids were last filled for
  bool asIcon_ = false;  // minimized by Minimize All: an icon, not hidden
  bool tyreGridVisible_ = true;

  QToolBar* toolBar_ = nullptr;
  QLabel* sessionCaption_ = nullptr;
  QLabel* driverCaption_ = nullptr;
  QSpinBox* SessionSpin_ = nullptr;
  QSpinBox* DriverSpin_ = nullptr;
  QAction* exportAction_ = nullptr;
  QSplitter* cxSplitter1_ = nullptr;
  QLabel* hint_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QTableWidget* TireTempGrid_ = nullptr;
  QTableWidget* SplitTimesGrid_ = nullptr;
};

}  // namespace pitdesk::app
