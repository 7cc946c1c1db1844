#pragma once
// What the user has open and has done to it, apart from any window: the
// document, the name it is saved under, where it came from, the changes no
// file holds yet, the library session on view, the session and driver
// selected, and the Drivers and Tracks rows as the user typed and sorted
// them. The windows show it and forward edits into it; the exports, the
// reports and the commands read it. Qt Core only.
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "session/document.h"
#include "upload/name_lists.h"

namespace pitdesk::app {

class Workspace : public QObject {
  Q_OBJECT
 public:
  // The save name of an image that is in no file yet: Save asks for a name.
  static inline const QString kDefaultSaveName = QStringLiteral("default.orv");
  // The columns a name list sorts by.
  enum class SortColumn { Name = 0, Value = 1 };

  explicit Workspace(QObject* parent = nullptr);

  TimerDocument& document() { return document_; }
  const TimerDocument& document() const { return document_; }

  // A loaded image takes the open one's place: its name lists come from the
  // image's tables, no change is pending, and a library session on view ends.
  void adoptDocument(TimerDocument&& loaded);
  // A stored session takes the open one's place, read-only, named after its
  // library id for the exports and reports. `library` names the library it
  // is stored in: its server, empty for the file.
  void adoptLibrarySession(TimerDocument&& loaded, qint64 id, const QString& library = {});
  std::optional<qint64> librarySession() const { return librarySession_; }
  // The library the session on view is stored in (meaningful while there is one).
  const QString& librarySessionLibrary() const { return librarySessionLibrary_; }
  // A file is opened or received: the library session's read-only state ends.
  void leaveLibrarySession();

  // --- the name Save writes to
  QString saveFileName() const { return saveFileName_; }
  // True while the image is in no file of the user's (Save asks for a name).
  bool unnamed() const { return saveFileName_ == kDefaultSaveName; }
  void setSaveFileName(const QString& name);
  void resetSaveFileName() { setSaveFileName(kDefaultSaveName); }

  // --- where the image came from: set by a whole receive, for the rest of the run
  bool imageFromDevice() const { return imageFromDevice_; }
  void setImageFromDevice(bool fromDevice);

  // --- whether the loaded data is offered to the data commands: on after a
  // load or receive, off when the timer goes unless the image came from it
  // or holds changes; changes switch it on.
  bool dataOnView() const { return dataOnView_; }
  void setDataOnView(bool on);

  // --- changes no file holds yet
  bool imageEdited() const { return imageEdited_; }
  // The image was changed (owner, logo, a written name list).
  void markImageEdited();
  // A save wrote the image: the file holds every change made to it.
  void markSaved();
  // Rows typed and not written with "&Update", or an image changed and not saved.
  bool hasUnsavedEdits() const;

  // --- the Drivers and Tracks rows, in the order shown
  const std::vector<upload::NameRow>& nameRows(upload::NameList list) const;
  // Typed rows since the list was last filled or written.
  bool nameListEdited(upload::NameList list) const;
  // The user typed or pasted: the rows as they now stand (at most 24 are kept).
  void typeNameRows(upload::NameList list, std::vector<upload::NameRow> rows);
  // A click on a column's header: the rows in that column's order, the
  // edits what they were.
  void sortNameList(upload::NameList list, SortColumn column);
  // Sorts the rows by name and writes them into the image (which counts as
  // changed); throws upload::EditError, with the image and rows as they were.
  void writeNameList(upload::NameList list);

  // --- the session and driver the split times and the report are about
  int selectedSession() const { return selectedSession_; }
  int selectedDriver() const { return selectedDriver_; }
  void select(int session, int driver);

 signals:
  // The document was replaced by another image.
  void documentReplaced();
  void nameListChanged(upload::NameList list);
  void saveFileNameChanged(const QString& name);
  void selectionChanged(int session, int driver);
  // Something the commands depend on changed: the data on view, where the
  // image came from, pending changes, the library session.
  void stateChanged();

 private:
  struct NameListState {
    std::vector<upload::NameRow> rows;
    bool edited = false;
  };
  NameListState& nameList(upload::NameList list);
  const NameListState& nameList(upload::NameList list) const;
  void fillNameListsFromImage();

  TimerDocument document_;
  QString saveFileName_ = kDefaultSaveName;
  bool imageFromDevice_ = false;
  bool dataOnView_ = false;
  bool imageEdited_ = false;
  std::optional<qint64> librarySession_;
  QString librarySessionLibrary_;
  std::array<NameListState, 2> nameLists_;  // Drivers, Tracks
  int selectedSession_ = 1;
  int selectedDriver_ = 1;
};

}  // namespace pitdesk::app
