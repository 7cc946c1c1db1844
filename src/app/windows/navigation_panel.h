#pragma once
// The grouped navigation of the "Toolbox" dock: Session Info with the twenty
// session entries, Drivers and Tracks with their grids and "&Update"
// buttons, the device-information group with its twelve items, and the
// records (best laps) of the image's sessions. It shows the decoded data as
// it stands.
#include <QToolBox>
#include <array>
#include <optional>
#include <string>

#include "session/decoded_image.h"
#include "session/device_model.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableWidget;

namespace pitdesk::app {
class NameListGrid;
class RecordsPanel;
}

namespace pitdesk::app {

class NavigationPanel : public QToolBox {
  Q_OBJECT
 public:
  // The groups in their fixed order.
  enum Group { SessionInfo = 0, Drivers = 1, Tracks = 2, DeviceInfo = 3, Records = 4, GroupCount = 5 };

  explicit NavigationPanel(QWidget* parent = nullptr);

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

  // The background of the Drivers and Tracks pages around their grids.
  void setGridPagesColor(const QColor& color);

  void setGroupVisible(Group group, bool visible);
  bool isGroupVisible(Group group) const;
  QWidget* groupPage(Group group) const { return pages_[group]; }
  QString groupCaption(Group group) const { return captions_[group]; }
  Group activeGroup() const;
  void setActiveGroup(Group group);

  QListWidget* sessionList() const { return sessionList_; }
  QListWidget* infoList() const { return infoList_; }
  QListWidgetItem* sessionEntry(int slot) const;  // 1..20
  QListWidgetItem* infoEntry(InfoItem item) const;
  QTableWidget* driverGrid() const { return DriverGrid_; }
  QTableWidget* trackGrid() const { return TrackGrid_; }
  NameListGrid& driverList() const { return *driverList_; }
  NameListGrid& trackList() const { return *trackList_; }
  QPushButton* updateDriversButton() const { return UpdateDriversBtn_; }
  QPushButton* updateTracksButton() const { return UpdateTracksBtn_; }
  RecordsPanel& records() const { return *records_; }

  // The active group and the groups' visibility, for Docking.ini.
  QString saveLayout() const;
  void restoreLayout(const QString& layout);

 signals:
  // A session entry was clicked; `slot` is the entry's session slot.
  void sessionEntryClicked(int slot);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* createSessionPage();
  QWidget* createGridPage(QTableWidget*& grid, QPushButton*& button, const QString& name,
                          const QString& buttonName);
  QWidget* createInfoPage();
  void setGroupCaption(Group group, const QString& caption);
  // Every text in the program's language; again after a language switch.
  void retranslate();
  void showInfoCaptions();
  void showSessionCaptions();
  void showGridHeaders();
  QString deviceInfoCaption() const;

  std::array<QWidget*, GroupCount> pages_{};
  std::array<QString, GroupCount> captions_{};
  std::array<QIcon, GroupCount> icons_{};
  QListWidget* sessionList_ = nullptr;
  QListWidget* infoList_ = nullptr;
  QTableWidget* DriverGrid_ = nullptr;
  QTableWidget* TrackGrid_ = nullptr;
  QPushButton* UpdateDriversBtn_ = nullptr;
  QPushButton* UpdateTracksBtn_ = nullptr;
  NameListGrid* driverList_ = nullptr;
  NameListGrid* trackList_ = nullptr;

  // What the items show, kept in English so that a language switch can
  // label them anew: the captions a decoding set (none: the design
  // caption), the grids' headers and the model the group caption names.
  InfoCaptions infoCaptions_;
  std::array<std::optional<Caption>, kMaxSlots + 1> sessionCaptions_{};
  std::array<std::array<std::string, 2>, 2> gridHeaders_{};  // Drivers, Tracks
  DeviceModel model_ = DeviceModel::None;

  RecordsPanel* records_ = nullptr;
};

}  // namespace pitdesk::app
