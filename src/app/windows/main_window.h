#pragma once
// The main window: an MDI frame whose only child is the split-times window,
// the menus and toolbars, the "Toolbox" dock with the navigation panel and
// the status bar. What the user has open lives in the Workspace it owns; the
// windows show it and every command's state is derived from it. The
// settings, the recent files and the status line each live in their own
// object.
#include <QActionGroup>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/platform/app_paths.h"
#include "app/platform/history.h"
#include "app/looks/looks.h"
#include "app/windows/splash_window.h"
#include "app/platform/settings.h"
#include "app/dialogs/user_dialogs.h"
#include "app/workspace/workspace.h"
#include "language/language.h"
#include "session/document.h"
#include "upload/name_lists.h"
#include "upload/segment.h"

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QTableWidget;
class QToolBar;

namespace pitdesk::device {
struct PollOutcome;
}  // namespace pitdesk::device

namespace pitdesk::report {
enum class ReportKind;
}  // namespace pitdesk::report

namespace pitdesk::library {
struct ImportSource;
struct SessionRow;
}  // namespace pitdesk::library

namespace pitdesk::app {

class DeviceConnection;
class LapChartWindow;
class LibraryStore;
class LibraryWindow;
class LogoDialog;
class NavigationPanel;
class OwnerDialog;
class SplitTimesWindow;
class StatusLine;
class SummaryPopup;
class TimerController;
enum class TimerJob;
struct TimerResult;

// One QAction per command, shared by its menu entry and toolbar button.
struct Commands {
  QAction* open = nullptr;
  QAction* save = nullptr;
  QAction* saveAs = nullptr;
  QAction* report = nullptr;  // the Report submenu's action (never shown)
  QAction* reportBtn = nullptr;
  QAction* exit = nullptr;
  QAction* receive = nullptr;  // OrvaneBtn and Transfer > Receive
  QAction* updateOrvane = nullptr;
  QAction* copy = nullptr;
  QAction* paste = nullptr;
  QAction* exportTimes = nullptr;
  QAction* exportDrivers = nullptr;
  QAction* exportTracks = nullptr;
  QAction* splitTimes = nullptr;
  QAction* toolbox = nullptr;
  QAction* timing = nullptr;
  QAction* lapChart = nullptr;  // View > Lap Chart, the same window as Timing
  QAction* reportSplitTimes = nullptr;
  QAction* reportDrivers = nullptr;
  QAction* reportTracks = nullptr;
  QAction* exportCsv = nullptr;
  QAction* logo = nullptr;
  QAction* owner = nullptr;
  QAction* showCaptions = nullptr;
  QAction* largeIcons = nullptr;
  QAction* colorIcons = nullptr;
  std::array<QAction*, 6> styles{};  // by style index: Standard .. Use Look & Feel
  QAction* danish = nullptr;
  QAction* english = nullptr;
  QAction* cascade = nullptr;
  QAction* tileHorizontally = nullptr;
  QAction* tileVertically = nullptr;
  QAction* minimizeAll = nullptr;
  QAction* restoreAll = nullptr;
  QAction* help = nullptr;
  QAction* about = nullptr;
  QAction* updatePitdesk = nullptr;
  QAction* timerAccess = nullptr;  // Help > Set up timer access...
  // The season library (main_window_library.cpp).
  QAction* library = nullptr;            // View > Library
  QAction* importIntoLibrary = nullptr;  // File > Import into Library...
  QAction* autoImport = nullptr;         // File > Import into Library Automatically (checkable)
};

// Where a loaded file came from, which decides what goes into the library.
enum class LoadOrigin {
  File,           // opened: imported as that file
  Received,       // a whole image from the timer: imported as a receive
  PartlyReceived  // a cut-off transfer's partial file: not imported
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kStartupMs = 1500;
  static constexpr int kPollMs = 1000;

  MainWindow(AppPaths paths, UserDialogs dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up step 4: the split-times window joins the MDI area.
  void attachSplitTimes(SplitTimesWindow* window);
  // The logo and owner dialogs, created right after it; their commands and
  // the two "&Update" buttons are wired here.
  void attachTimerDialogs(LogoDialog* logo, OwnerDialog* owner);
  // The timer link (real USB or a simulated timer, which adds the
  // "Simulated timer" menu), run by a TimerController. Without one the poll
  // never finds a timer.
  void attachDevice(std::unique_ptr<DeviceConnection> device);
  DeviceConnection* device() const;
  TimerController* timerController() const { return timer_; }

  // --- state and parts, for the other windows and the tests
  Workspace& workspace() { return workspace_; }
  const Workspace& workspace() const { return workspace_; }
  TimerDocument& document() { return workspace_.document(); }
  const Commands& commands() const { return commands_; }
  StatusLine& statusLine() { return *statusLine_; }
  NavigationPanel& navigation() { return *navigation_; }
  SplitTimesWindow& splitTimes() { return *splitTimes_; }
  // The lap chart, created when first asked for; null until then.
  LapChartWindow* lapChartWindow() const { return lapChart_; }
  SummaryPopup& summaryPopup() { return *summaryPopup_; }
  History& history() { return history_; }
  QMenu* fileMenu() const { return fileMenu_; }
  QMenu* transferMenu() const { return TransferMenu_; }
  const QList<QAction*>& historyActions() const { return historyActions_; }
  QProgressBar* progressBar() const { return Progress_; }
  QLabel* byteCountPanel() const { return byteCountPanel_; }
  QDockWidget* toolboxDock() const { return toolboxDock_; }
  QTimer& startupTimer() { return OpstartTimer_; }
  QTimer& pollTimer() { return Timer1Sec_; }
  SplashWindow* splash() const { return splash_; }
  // The session file the image was opened from or saved to, received.orv
  // for a received image not saved yet. The save dialogs of the exports,
  // the reports and the logo refuse it.
  QString openSessionFile() const {
    return workspace_.unnamed() ? paths_.receivedFile : workspace_.saveFileName();
  }
  const AppPaths& paths() const { return paths_; }
  bool imageFromDevice() const { return workspace_.imageFromDevice(); }
  // How the bars, the controls and the status bar are drawn just now.
  const LookState& look() const { return look_; }

  // --- status line and command availability
  void ShowStatus(const QString& message, int picture, quint16 seconds);
  // Data commands on, and the view for the current model.
  void EnableMenu();
  // Data commands off, unless an image came from the timer in this run or
  // holds changes.
  void DisableMenu();
  // Whether a known timer is attached and free for a transfer, as the timer
  // controller has it: the transfer commands (receive, the Transfer menu,
  // Logo, Owner and the two "&Update" buttons) follow it.
  bool transferCommandsEnabled() const;
  // Every command's enabled state from the workspace, the timer's state and
  // the grid that has the keyboard focus.
  void updateCommands();
  // Back to "TRENVIK Pitdesk" (the timer is gone).
  void resetTitle();

  // --- files
  // Only a file that loads replaces the open session; a rejected or
  // unreadable one leaves it as it was, with the reason in the status line.
  // True when the file was loaded.
  bool LoadSessionFile(const QString& path, LoadOrigin origin = LoadOrigin::File);
  // Returns false when nothing was written (no image, or an error the user
  // was told about).
  bool SaveSessionFile(const QString& path);
  void AddToHistory(const QString& path);
  // Opens a file named on the command line as File > Open would.
  void openFromCommandLine(const QString& path);
  // File > Open's steps for a chosen file: the question about unsaved
  // changes, the recent-file list, the load, and the save name of a file
  // that loaded. False when the user kept the open session.
  bool openSessionFile(const QString& path);
  // A later start of Pitdesk handed over `path` (empty: nothing to open):
  // opened as from the command line, and the window comes to the front.
  void openFromOtherStart(const QString& path);

 public slots:
  void OpenBtnClick();
  void SaveBtnClick();
  void SaveAsBtnClick();
  void HistListClick(int position);  // 0-based position in the list
  void NavBarLinkClick(int slot);
  void SplitTimesMenuClick();

  // The analysis (main_window_analysis.cpp): Timing and View > Lap Chart
  // show the lap chart; a record clicked in the Toolbox shows its session
  // and driver; File > Report opens the print preview of a report.
  void LapChartMenuClick();
  void RecordClick(int session, int driver);
  void ReportClick(report::ReportKind kind);
  // Edit > Export > Export CSV: every lap of the recorded sessions.
  void ExportCsvMenuClick();
  // Help > About: the splash window in its about role.
  void AboutMenuClick();
  // Tools > Language: the whole program switches at once and the choice is
  // remembered for the next start. A language whose file is missing or
  // broken is reported and English stays.
  void DanishMenuClick();
  void EnglishMenuClick();

  // Tools > Look & Feel (main_window_looks.cpp). The check items switch
  // the settings' option; these apply it.
  void ShowCaptionsClick();
  void LargeIconsMenuClick();
  void ShowColorClick();

  // The one-second device poll, started 1500 ms after creation. Each tick
  // runs on a worker thread (the USB queries and the clock set block);
  // its outcome is applied when it arrives.
  void Timer1SecTimer();
  // Transfer > Receive and the Receive button: the timer's memory into
  // "received.orv" on a worker thread, then loaded.
  void OrvaneBtnClick();
  // The times, drivers and tracks exports (Edit > Export and the split-times
  // window's export button).
  void ExportTimesMenuClick();
  void DriversMenuClick();
  void TrackMenuClick();
  // The two "&Update" buttons: the grid sorted by name and written into the
  // image, then sent when a timer is attached.
  void UpdateDriversBtnClick();
  void UpdateTracksBtnClick();
  // Tools > Owner and Tools > Logo: received first when nothing came from
  // the timer in this run, then the dialog, the image and the one segment.
  void OwnerMenuClick();
  void LogoMenuClick();
  // Edit > Copy to Clipboard (Ctrl+Insert, Ctrl+C) and Edit > Paste
  // (Shift+Insert, Ctrl+V): the focused grid's cells as a spreadsheet
  // takes them, and tab-separated rows into the Drivers or Tracks grid.
  void CopyMenuClick();
  void PasteMenuClick();
  // Help > Help (F1): the manual at the page of the focused window.
  void HelpMenuClick();

  // The season library (main_window_library.cpp). View > Library shows the
  // Library window; File > Import into Library... stores many files at
  // once. openLibrarySession shows a stored session as if its image were
  // loaded, read-only (no Save, no uploads) until a file is opened or
  // received; the Library window's views call it.
  void LibraryMenuClick();
  void ImportIntoLibraryClick();
  void openLibrarySession(qint64 id);

 public:
  LibraryStore& libraryStore() { return *libraryStore_; }
  // Created when first asked for; null until then.
  LibraryWindow* libraryWindow() const { return libraryWindow_; }

 protected:
  // Status tips would show as a temporary message over the status bar and
  // hide its panels: the status line is the program's own. The area behind
  // the toolbars is painted in the bars' look.
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A file dragged from the file manager opens as File > Open would.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The grid of this window that has the keyboard focus, if any.
  QTableWidget* focusedGrid() const;
  bool focusedGridTakesPaste() const;
  // The manual's window once opened; its pages in the language chosen.
  class HelpWindow* helpWindow_ = nullptr;
  QString manualLanguage() const;

  // FormCreate, in order
  void createSplash();
  void createActions();
  void createMenus();
  void createToolBars();
  void createCentralArea();
  void createDockWindows();
  void createStatusBar();
  // Every text of the menus, toolbars and dock, in the program's language;
  // again after each language switch.
  void retranslate();
  void restoreBarLayout();
  void restoreDockingLayout();
  void readMainPlacement();
  void loadHistory();
  void startStartupTimer();

  // FormShow, in order
  void FormShow();
  void checkLanguageEntry();
  void applyLookSettings();
  void applyTimesPlacement();
  void askVersionQuestion();

  // FormClose, in order
  void saveBarLayout(IniFile& ini) const;
  void saveDockingLayout() const;
  void saveSettings(IniFile& ini);

  void OpstartTimerTimer();
  // Look & Feel (main_window_looks.cpp)
  // The style command `index`, 0 Standard .. 5 Use Look & Feel.
  void applyStyle(int index);
  void SetStyleColors(int index);
  // Hands the current look to the bars, the status bar and the controls.
  void showLook();
  void paintDockArea();
  void resetBarsToDesign();
  void resetToolboxPlacement();
  void rebuildHistoryMenu();
  void showDecodedImage();
  // The lap chart window, created and joined to the MDI area on first use.
  LapChartWindow& lapChart();
  // Shows one of the program's own MDI children in front. The first time
  // it takes the place `remembered` from an earlier run, or the workspace's
  // corner, and is no larger than the workspace, so none opens partly out
  // of sight.
  void showInWorkspace(QMdiSubWindow& child, const std::optional<WindowPlacement>& remembered);
  void setTitleFor(const QString& path);
  void applyPollOutcome(const device::PollOutcome& outcome);
  // The timer controller's job reports: the progress bar, panel 0 and the
  // end of a receive or an upload.
  void showLinkOpened(TimerJob job);
  void showTimerProgress(TimerJob job, quint32 done, quint32 total);
  void timerJobEnded(TimerJob job, const TimerResult& result);
  void receiveEnded(const TimerResult& result);
  void uploadEnded(const TimerResult& result);
  void switchLanguage(language::Language language);
  // Starts (or queues behind a poll tick) a receive; false when none will run.
  bool startReceive();
  // After a receive, whatever its end: what Owner or Logo asked for.
  void finishReceive();

  // The season library (main_window_library.cpp)
  void createLibraryCommands();
  void retranslateLibrary();
  LibraryWindow& libraryWindowCreated();
  void showLibraryTitle(const library::SessionRow& row);
  // After a load: the image's sessions into the library, when the setting
  // asks for it; the status line tells the outcome.
  void importLoadedImage(LoadOrigin origin, const QString& path);
  // The library was switched (another server, or back to the file): a
  // session of the one before goes, the view left empty.
  void libraryLocationChanged();
  // True, with the reason in the status line, while a library session is shown.
  bool refuseSaveOfLibrarySession();

  // Uploads (main_window_upload.cpp)
  enum class UploadFeedback { Quiet, ProgressAndDone };
  void updateNameList(upload::NameList list);
  bool writeNameList(upload::NameList list);
  void receiveFirst(std::function<void()> then);
  void showOwnerDialog();
  void showLogoDialog();
  // Sends `segments` of the image, or queues them behind a poll tick that
  // holds the link; `begun` runs once the upload has sent CmdBegin.
  void sendBlocks(std::vector<upload::Segment> segments, UploadFeedback feedback,
                  std::function<void()> begun = {});
  // The commands follow the workspace (the Toolbox's Drivers and Tracks
  // grids show its rows themselves).
  void connectWorkspace();
  // Why changes that no file holds could be lost.
  enum class DropReason { Close, Replace };
  // The one question before changes no file holds are lost, for closing and
  // for every path that replaces the open session: Save / Discard / Cancel.
  // True when the caller may go on (nothing to lose, Discard, or saved).
  bool askAboutUnsavedEdits(DropReason reason);
  // The rows typed in the Drivers and Tracks grids into the image, without
  // a transfer; false, with the user told why, when a row is refused.
  bool writeTypedRows();

  AppPaths paths_;
  UserDialogs dialogs_;
  Settings settings_;
  Workspace workspace_;
  History history_;
  int styleIndex_ = 4;
  LookState look_;  // the design look until a style command runs
  bool shownOnce_ = false;
  bool versionQuestionDue_ = false;  // shown, not yet painted: the question waits
  int loadGeneration_ = 0;

  Commands commands_;
  QActionGroup* styleGroup_ = nullptr;
  QActionGroup* languageGroup_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* ReportMenu_ = nullptr;
  QMenu* TransferMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* exportMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QMenu* toolsMenu_ = nullptr;
  QMenu* lookMenu_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  std::array<QAction*, 3> reportEntries_{};  // Split Times, Drivers, Tracks
  // The languages Pitdesk has no texts for: Dutch, French, German, Italian, Spanish.
  std::array<QAction*, 5> otherLanguages_{};
  QAction* historySeparator_ = nullptr;
  QList<QAction*> historyActions_;
  std::array<QToolBar*, 4> toolBars_{};  // File, Transfer, Window, View

  QMdiArea* mdiArea_ = nullptr;
  QDockWidget* toolboxDock_ = nullptr;
  NavigationPanel* navigation_ = nullptr;
  SplitTimesWindow* splitTimes_ = nullptr;
  LapChartWindow* lapChart_ = nullptr;
  SummaryPopup* summaryPopup_ = nullptr;
  QPointer<SplashWindow> splash_;

  QLabel* byteCountPanel_ = nullptr;
  QProgressBar* Progress_ = nullptr;
  StatusLine* statusLine_ = nullptr;

  QTimer OpstartTimer_;
  QTimer Timer1Sec_;
  TimerController* timer_ = nullptr;  // a child; its end waits for a running job
  // How the window shows the upload it asked for, running or waiting.
  UploadFeedback uploadFeedback_ = UploadFeedback::Quiet;
  std::function<void()> uploadBegun_;
  // What Owner or Logo does once their automatic receive has ended.
  std::function<void()> afterReceive_;
  LogoDialog* logo_ = nullptr;
  OwnerDialog* owner_ = nullptr;
  LibraryStore* libraryStore_ = nullptr;
  LibraryWindow* libraryWindow_ = nullptr;
};

}  // namespace pitdesk::app
