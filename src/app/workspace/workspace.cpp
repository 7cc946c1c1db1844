/*
 * Holds the open document and the state of what the user has done to it, and turns each change
 * into signals for the windows and commands. adoptDocument is the way in for every loaded image:
 * it clears pending changes, refills both name lists from the image's grids and ends a library
 * session. The Drivers and Tracks rows live in a two-entry array reached through nameList; typing
 * marks a list edited, sorting reorders it without touching that flag, and writeNameList hands the
 * rows to upload::ApplyNameList and then counts the image as changed. hasUnsavedEdits combines the
 * image flag with both list flags.
 */
#include "app/workspace/workspace.h"

#include <algorithm>
#include <utility>

#include "upload/value_order.h"

namespace pitdesk::app {
namespace {

// The rows a name grid of the decoded image holds, below its header row.
std::vector<upload::NameRow> RowsOf(const NameGrid& cells) {
  // Row 0 of the grid is its header, so rows 1 to kGridRows - 1 are taken, each from its first two
  // cells.
  std::vector<upload::NameRow> rows;
  for (int r = 1; r < kGridRows; ++r) rows.push_back({std::string(cells[r][0].view()), std::string(cells[r][1].view())});
  return rows;
}

}  // namespace

Workspace::Workspace(QObject* parent) : QObject(parent) {
  // Both lists start with exactly kListEntries rows, before any document is adopted.
  for (NameListState& list : nameLists_) list.rows.resize(upload::kListEntries);
}

Workspace::NameListState& Workspace::nameList(upload::NameList list) {
  // Drivers is entry 0; every other list value selects entry 1.
  return nameLists_[list == upload::NameList::Drivers ? 0 : 1];
}

const Workspace::NameListState& Workspace::nameList(upload::NameList list) const {
  return nameLists_[list == upload::NameList::Drivers ? 0 : 1];
}

void Workspace::fillNameListsFromImage() {
  const DecodedImage& decoded = document_.decoded();
  // Refilling clears the list's edited flag along with its rows.
  nameList(upload::NameList::Drivers) = {RowsOf(decoded.driverGrid), false};
  nameList(upload::NameList::Tracks) = {RowsOf(decoded.trackGrid), false};
}

void Workspace::adoptDocument(TimerDocument&& loaded) {
  // The rows are refilled only after the new document is in place, since they are read from it.
  document_.replaceWith(std::move(loaded));
  librarySession_.reset();
  imageEdited_ = false;
  fillNameListsFromImage();
  emit documentReplaced();
  // Both lists are announced, since both were refilled.
  for (upload::NameList list : {upload::NameList::Drivers, upload::NameList::Tracks}) emit nameListChanged(list);
  emit stateChanged();
}

void Workspace::adoptLibrarySession(TimerDocument&& loaded, qint64 id, const QString& library) {
  // adoptDocument resets librarySession_, so the id is set after it.
  adoptDocument(std::move(loaded));
  librarySession_ = id;
  librarySessionLibrary_ = library;
  // For id 42 the save name becomes "library-session-42".
  setSaveFileName(QStringLiteral("library-session-%1").arg(id));
  emit stateChanged();
}

void Workspace::leaveLibrarySession() {
  if (!librarySession_) return;
  librarySession_.reset();
  emit stateChanged();
}

void Workspace::setSaveFileName(const QString& name) {
  // An unchanged name emits nothing.
  if (name == saveFileName_) return;
  saveFileName_ = name;
  emit saveFileNameChanged(name);
}

void Workspace::setImageFromDevice(bool fromDevice) {
  imageFromDevice_ = fromDevice;
  emit stateChanged();
}

void Workspace::setDataOnView(bool on) {
  dataOnView_ = on;
  emit stateChanged();
}

void Workspace::markImageEdited() {
  imageEdited_ = true;
  // Turning dataOnView_ on keeps the data commands on for the change.
  dataOnView_ = true;  // Save stays on for the change, even with the timer gone
  emit stateChanged();
}

void Workspace::markSaved() {
  imageEdited_ = false;
  emit stateChanged();
}

bool Workspace::hasUnsavedEdits() const {
  return imageEdited_ || nameList(upload::NameList::Drivers).edited || nameList(upload::NameList::Tracks).edited;
}

const std::vector<upload::NameRow>& Workspace::nameRows(upload::NameList list) const { return nameList(list).rows; }

bool Workspace::nameListEdited(upload::NameList list) const { return nameList(list).edited; }

void Workspace::typeNameRows(upload::NameList list, std::vector<upload::NameRow> rows) {
  // Pads with empty rows or cuts the rows to exactly kListEntries.
  rows.resize(upload::kListEntries);
  NameListState& state = nameList(list);
  state.rows = std::move(rows);
  state.edited = true;
  dataOnView_ = true;  // as for a changed image
  emit nameListChanged(list);
  emit stateChanged();
}

void Workspace::sortNameList(upload::NameList list, SortColumn column) {
  std::vector<upload::NameRow>& rows = nameList(list).rows;
  // Only the order changes: the edited flag and dataOnView_ stay as they were.
  if (column == SortColumn::Name)
    upload::SortRows(rows);
  else
    upload::SortRowsByValue(rows);
  emit nameListChanged(list);
}

void Workspace::writeNameList(upload::NameList list) {
  NameListState& state = nameList(list);
  // Sorted by name first; the list shows the sorted order from now on.
  state.rows = upload::ApplyNameList(document_, list, state.rows);
  state.rows.resize(upload::kListEntries);
  state.edited = false;
  emit nameListChanged(list);
  // markImageEdited emits stateChanged and turns dataOnView_ on.
  markImageEdited();
}

void Workspace::select(int session, int driver) {
  // Selecting the pair already selected emits nothing.
  if (session == selectedSession_ && driver == selectedDriver_) return;
  selectedSession_ = session;
  selectedDriver_ = driver;
  emit selectionChanged(session, driver);
}

}  // namespace pitdesk::app
