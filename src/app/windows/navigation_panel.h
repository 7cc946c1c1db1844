#pragma once
// The grouped navigation of the "Toolbox" dock: Session Info with the twenty
// session entries, Drivers and Tracks with their grids and "&Update"
// buttons, the device-information group with its twelve items, and the
// records (best laps) of the image's sessions. It shows the decoded data as
// it stands. A group's page is built when it is first shown or asked for:
// what the pages show is kept here and in the workspace, so a page built
// late shows the same as one built at the start.
#include <QToolBox>
#include <array>
#include <optional>
#include <string>

#include "analysis/records.h"
#include "session/decoded_image.h"
#include "session/device_model.h"
#include "upload/name_lists.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableWidget;

namespace pitdesk::app {
class RecordsPanel;
class Workspace;
}

namespace pitdesk::app {

class NavigationPanel : public QToolBox {
  Q_OBJECT
 public:
  // The groups in their fixed order.
  enum Group { SessionInfo = 0, Drivers = 1, Tracks = 2, DeviceInfo = 3, Records = 4, GroupCount = 5 };

  // The Drivers and Tracks grids show the workspace's rows and forward what
  // the user types and sorts into it.
  explicit NavigationPanel(Workspace& workspace, QWidget* parent = nullptr);

  // Wide enough for a session entry with a long track name.
  QSize sizeHint() const override;

  // Captions, grid headers and session entries from a decoding. An item the
  // decoding did not set shows its design caption, so nothing of an earlier
  // image stays; the session list's highlight is dropped.
  void showDecoded(const DecodedImage& decoded);
  // One information item anew (the owner, after an upload).
  void showInfoCaption(InfoItem item, const std::optional<Caption>& caption);
  // Highlights the entry of the session the split-times window shows.
  void highlightSession(int slot);
  // The part of the view that depends on the timer model.
  void showModelView(DeviceModel model);
  // The "&Update" buttons follow whether an upload can run; one is also
  // switched off alone while its list is sent.
  void setUpdateButtonsEnabled(bool enabled);
  void setUpdateButtonEnabled(upload::NameList list, bool enabled);

  // The background of the Drivers and Tracks pages around their grids.
  void setGridPagesColor(const QColor& color);

  void setGroupVisible(Group group, bool visible);
  bool isGroupVisible(Group group) const;
  QWidget* groupPage(Group group) const { return pages_[group]; }
  QString groupCaption(Group group) const { return captions_[group]; }
  Group activeGroup() const;
  void setActiveGroup(Group group);
  // Whether the group's page has been built (shown or asked for).
  bool isPageBuilt(Group group) const { return built_[group]; }

  // The pages' parts, each built with its page when first asked for.
  QListWidget* sessionList();
  QListWidget* infoList();
  QListWidgetItem* sessionEntry(int slot);  // 1..20
  QListWidgetItem* infoEntry(InfoItem item);
  QTableWidget* driverGrid();
  QTableWidget* trackGrid();
  QPushButton* updateDriversButton();
  QPushButton* updateTracksButton();
  RecordsPanel& records();
  // Whether `grid` is the Drivers or Tracks grid; builds no page.
  bool isNameGrid(const QTableWidget* grid) const;

  // The active group and the groups' visibility, for Docking.ini.
  QString saveLayout() const;
  void restoreLayout(const QString& layout);

 signals:
  // A session entry was clicked; `slot` is the entry's session slot.
  void sessionEntryClicked(int slot);
  // An "&Update" button was pressed.
  void updateRequested(upload::NameList list);
  // A record was clicked: its session and driver.
  void recordClicked(int session, int driver);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct NamePage {
    QTableWidget* grid = nullptr;
    QPushButton* button = nullptr;
    bool buttonEnabled = false;  // a transfer command: needs an attached timer
  };

  void buildPage(Group group);
  void buildSessionPage();
  void buildNamePage(upload::NameList list);
  void buildInfoPage();
  void buildRecordsPage();
  NamePage& namePage(upload::NameList list) { return namePages_[static_cast<int>(list)]; }
  // The group whose page holds `list`'s grid.
  static Group groupOf(upload::NameList list) { return list == upload::NameList::Drivers ? Drivers : Tracks; }
  QTableWidget* nameGrid(upload::NameList list);
  QPushButton* updateButton(upload::NameList list);
  void setGroupCaption(Group group, const QString& caption);
  // Every text in the program's language; again after a language switch.
  void retranslate();
  void showInfoCaptions();
  void showModelItems();
  void showSessionCaptions();
  void showSessionEntries();
  void showHighlight();
  void showGridHeaders();
  QString deviceInfoCaption() const;

  Workspace& workspace_;
  std::array<QWidget*, GroupCount> pages_{};
  std::array<bool, GroupCount> built_{};
  std::array<QString, GroupCount> captions_{};
  std::array<QIcon, GroupCount> icons_{};
  QListWidget* sessionList_ = nullptr;
  QListWidget* infoList_ = nullptr;
  std::array<NamePage, 2> namePages_{};  // Drivers, Tracks
  RecordsPanel* records_ = nullptr;

  // What the items show, kept in English so that a language switch can
  // label them anew: the captions a decoding set (none: the design
  // caption), the grids' headers and the model the group caption names;
  // and which session entries show, the highlighted one and the records.
  InfoCaptions infoCaptions_;
  std::array<std::optional<Caption>, kMaxSlots + 1> sessionCaptions_{};
  std::array<bool, kMaxSlots + 1> sessionShown_{};
  int highlighted_ = 0;  // the highlighted session entry, 0: none
  std::array<std::array<std::string, 2>, 2> gridHeaders_{};  // Drivers, Tracks
  DeviceModel model_ = DeviceModel::None;
  analysis::Records shownRecords_;
};

}  // namespace pitdesk::app
