// The workspace on its own, without a window: what a load, typed rows, a
// sort and a write leave in it, and the signals the windows follow.
#include <gtest/gtest.h>

#include <vector>

#include "app/workspace/workspace.h"
#include "session/builder/image_builder.h"

namespace pitdesk::app {
namespace {

using upload::NameList;
using upload::NameRow;

// Loads the builder's bytes into a fresh document. A failed load is only recorded as a test
// failure, and the document is still returned, so the test goes on and fails on a later check.
TimerDocument Loaded(const ImageBuilder& builder) {
  TimerDocument document;
  EXPECT_EQ(document.loadBytes(builder.bytes()).status, LoadStatus::Loaded);
  return document;
}

// An Orvane image with drivers 1 and 2 and track 1. The tests below read the driver values 15 and
// 1234 back as "1.5" and "123.4", while the track's 7004 comes back unscaled as "7004".
TimerDocument OrvaneWithLists() {
  return Loaded(ImageBuilder(DeviceModel::Orvane).driver(1, "Bo", 15).driver(2, "anna", 1234).track(1, "Spa", 7004));
}

// Copies the leading count rows. count must not exceed nameRows(list).size(), or the copy runs
// past the end of the vector.
std::vector<NameRow> FirstRows(const Workspace& w, NameList list, std::size_t count) {
  const std::vector<NameRow>& rows = w.nameRows(list);
  return {rows.begin(), rows.begin() + std::ptrdiff_t(count)};
}

// Counts the signals the windows follow.
struct Signals {
  // Each lambda captures this, so a Signals is not to be copied or moved once built. The
  // connections have no context object to cut them.
  explicit Signals(Workspace& w) {
    QObject::connect(&w, &Workspace::documentReplaced, [this] { ++replaced; });
    QObject::connect(&w, &Workspace::nameListChanged, [this](NameList list) { lists.push_back(list); });
    QObject::connect(&w, &Workspace::stateChanged, [this] { ++state; });
    QObject::connect(&w, &Workspace::saveFileNameChanged, [this](const QString& name) { names << name; });
  }
  int replaced = 0;
  int state = 0;
  std::vector<NameList> lists;
  QStringList names;
};

TEST(WorkspaceTest, ALoadedImageBringsItsListsAndNothingPending) {
  Workspace w;
  // Before any load there is already a full list of empty rows, one per upload::kListEntries.
  EXPECT_EQ(w.nameRows(NameList::Drivers).size(), std::size_t(upload::kListEntries));  // empty rows before a load
  w.typeNameRows(NameList::Tracks, {{"Typed", "1"}});
  // The number given becomes part of the save name, checked just below.
  w.adoptLibrarySession(OrvaneWithLists(), 7);
  ASSERT_TRUE(w.librarySession());
  EXPECT_EQ(w.saveFileName(), QString("library-session-7"));
  EXPECT_FALSE(w.unnamed());

  Signals seen(w);
  // One replacement signal, then nameListChanged for Drivers and then for Tracks, in that order.
  w.adoptDocument(OrvaneWithLists());
  EXPECT_EQ(seen.replaced, 1);
  EXPECT_EQ(seen.lists, (std::vector<NameList>{NameList::Drivers, NameList::Tracks}));
  EXPECT_GE(seen.state, 1);
  EXPECT_FALSE(w.librarySession());  // a file replaces the library session
  EXPECT_FALSE(w.hasUnsavedEdits());  // the typed track rows went with the old image
  EXPECT_EQ(FirstRows(w, NameList::Drivers, 3), (std::vector<NameRow>{{"Bo", "1.5"}, {"anna", "123.4"}, {"", ""}}));
  EXPECT_EQ(FirstRows(w, NameList::Tracks, 1), (std::vector<NameRow>{{"Spa", "7004"}}));
}

TEST(WorkspaceTest, TypedRowsAreAChangeThatSortingKeepsAndWritingPutsIntoTheImage) {
  Workspace w;
  w.adoptDocument(OrvaneWithLists());
  EXPECT_FALSE(w.dataOnView());
  Signals seen(w);
  // A row with an empty name but a value counts as typed data too, and it keeps its value through
  // each sort.
  w.typeNameRows(NameList::Drivers, {{"Cy", "2"}, {"Bo", "10.5"}, {"", "9"}, {"anna", "123.4"}});
  EXPECT_TRUE(w.nameListEdited(NameList::Drivers));
  EXPECT_FALSE(w.nameListEdited(NameList::Tracks));
  EXPECT_TRUE(w.hasUnsavedEdits());
  EXPECT_TRUE(w.dataOnView());  // Save is offered for the change
  EXPECT_GE(seen.state, 1);

  // What the exports read follows each sort.
  w.sortNameList(NameList::Drivers, Workspace::SortColumn::Value);
  EXPECT_EQ(FirstRows(w, NameList::Drivers, 4),
            (std::vector<NameRow>{{"Cy", "2"}, {"", "9"}, {"Bo", "10.5"}, {"anna", "123.4"}}));
  // The name sort ignores case (anna, Bo, Cy) and puts the empty name last.
  w.sortNameList(NameList::Drivers, Workspace::SortColumn::Name);
  EXPECT_EQ(FirstRows(w, NameList::Drivers, 4),
            (std::vector<NameRow>{{"anna", "123.4"}, {"Bo", "10.5"}, {"Cy", "2"}, {"", "9"}}));
  EXPECT_TRUE(w.nameListEdited(NameList::Drivers));  // sorted, still not written
  EXPECT_FALSE(w.imageEdited());

  w.sortNameList(NameList::Drivers, Workspace::SortColumn::Value);
  seen.lists.clear();
  // The write sorts by name first, so it works on rows left in value order. Bo lands in slot 2
  // (slots count from 1), and "10.5" is stored in tenths as 105.
  w.writeNameList(NameList::Drivers);  // sorted by name on the way in
  EXPECT_EQ(seen.lists, std::vector<NameList>{NameList::Drivers});
  EXPECT_FALSE(w.nameListEdited(NameList::Drivers));
  EXPECT_TRUE(w.imageEdited());
  EXPECT_EQ(FirstRows(w, NameList::Drivers, 3),
            (std::vector<NameRow>{{"anna", "123.4"}, {"Bo", "10.5"}, {"Cy", "2"}}));
  EXPECT_EQ(w.document().decoded().DriverNames[2].str(), "Bo");
  EXPECT_EQ(w.document().decoded().DriverOdometers[2], 105);

  // markSaved clears the unsaved state, but the data stays on view.
  w.markSaved();
  EXPECT_FALSE(w.hasUnsavedEdits());
  EXPECT_TRUE(w.dataOnView());
}

TEST(WorkspaceTest, ARefusedWriteLeavesImageRowsAndChangesAsTheyWere) {
  const ImageBuilder orvane = ImageBuilder(DeviceModel::Orvane).driver(1, "Bo", 15);
  const struct {
    const char* what;
    ImageBuilder image;
    std::vector<NameRow> rows;
  } cases[] = {
      {"not a number", orvane, {{"Bo", "ten"}}},
      {"beyond the timer's range", orvane, {{"Bo", "7000"}}},
      {"a Celvo keeps no list", ImageBuilder(DeviceModel::Celvo), {{"Bo", "1"}}},
  };
  // Each case must throw EditError and leave the image bytes, the typed rows and both change flags
  // just as they were before the write.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace w;
    w.adoptDocument(Loaded(c.image));
    const ImageBuffer before = w.document().image();
    w.typeNameRows(NameList::Drivers, c.rows);
    // Copied before the write, so that rows changed by the write would not match.
    const std::vector<NameRow> typed = w.nameRows(NameList::Drivers);
    EXPECT_THROW(w.writeNameList(NameList::Drivers), upload::EditError);
    EXPECT_TRUE(w.document().image() == before);
    EXPECT_EQ(w.nameRows(NameList::Drivers), typed);
    EXPECT_TRUE(w.nameListEdited(NameList::Drivers));
    EXPECT_FALSE(w.imageEdited());
  }
}

TEST(WorkspaceTest, SaveNameSelectionAndOriginAreToldOnlyWhenTheyChange) {
  Workspace w;
  Signals seen(w);
  std::vector<std::pair<int, int>> selections;
  QObject::connect(&w, &Workspace::selectionChanged,
                   [&](int session, int driver) { selections.emplace_back(session, driver); });
  EXPECT_TRUE(w.unnamed());
  w.setSaveFileName("/tmp/a.orv");
  // The same name set a second time emits nothing. The reset then emits kDefaultSaveName, so
  // exactly two names are seen.
  w.setSaveFileName("/tmp/a.orv");
  w.resetSaveFileName();
  EXPECT_EQ(seen.names, (QStringList{"/tmp/a.orv", Workspace::kDefaultSaveName}));
  // (1, 1) is the selection a new workspace already holds, so no signal is sent for it.
  w.select(1, 1);  // as it stands
  w.select(3, 2);
  EXPECT_EQ(selections, (std::vector<std::pair<int, int>>{{3, 2}}));
  EXPECT_EQ(w.selectedSession(), 3);
  EXPECT_EQ(w.selectedDriver(), 2);
  EXPECT_FALSE(w.imageFromDevice());
  w.setImageFromDevice(true);
  EXPECT_TRUE(w.imageFromDevice());
}

}  // namespace
}  // namespace pitdesk::app
