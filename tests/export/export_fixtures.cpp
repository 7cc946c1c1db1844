// Writes the workbooks and session files that readback_test.py checks with
// a real reader. Usage: export_fixtures OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "export/name_list_workbook.h"
#include "export/times_workbook.h"
#include "export/xls/workbook.h"
#include "session/builder/image_builder.h"
#include "session/document.h"

namespace fs = std::filesystem;
using namespace pitdesk;

namespace {

LapEntry Lap(int driver, int lap, std::uint16_t time, std::uint16_t speed = 0) {
  return {driver, 9, lap, time, speed};
}
LapEntry Split(int driver, int lap, int kind, std::uint16_t time) { return {driver, kind, lap, time, 0}; }

DriverInSession Driver(const std::string& name, int laps) {
  DriverInSession d;
  d.name = name;
  d.lapCount = laps;
  return d;
}

// Slot 1: drivers with k = 0, 7 and 8 and the special time and speed values.
SessionPlan EdgeSession() {
  SessionPlan s;
  s.slot = 1;
  s.trackName = "Monza";
  s.trackLength = 1250;
  s.envTemp = 215;
  s.trackTemp = 10000;  // no reading
  s.timeOfDay = 9 * 3600 + 5 * 60 + 7;
  s.dayNumber = DayNumberOf(2006, 3, 14);
  DriverInSession anna = Driver("Anna", 4);
  anna.bestLapNo = 1;
  anna.best[9] = 8345;
  anna.best[1] = 65534;
  anna.best[2] = 65535;
  anna.best[0] = 1;
  anna.tyreTemp[0] = 655;
  anna.tyreTemp[1] = 10000;
  anna.tyreTemp[2] = 0;
  anna.tyreTemp[3] = 1234;
  s.drivers.push_back(anna);
  s.entries.push_back(Lap(1, 1, 8345, 0));
  s.entries.push_back(Lap(1, 2, 0, 65535));
  s.entries.push_back(Lap(1, 3, 65534, 12345));
  s.entries.push_back(Lap(1, 4, 65535, 65534));

  DriverInSession bo = Driver("Børge Æskår", 2);  // Børge Æskår
  bo.bestLapNo = 2;
  for (int k = 0; k <= 9; ++k) bo.best[k] = static_cast<std::uint16_t>(1000 + k);
  s.drivers.push_back(bo);
  for (int lap = 1; lap <= 2; ++lap) {
    s.entries.push_back(Lap(2, lap, static_cast<std::uint16_t>(6000 + lap), static_cast<std::uint16_t>(9000 + lap)));
    for (int k = 0; k <= 7; ++k) s.entries.push_back(Split(2, lap, k, static_cast<std::uint16_t>(700 + 10 * lap + k)));
  }

  DriverInSession chr = Driver("Christoffer Vestergaar", 1);  // cut to 21 bytes by the timer
  s.drivers.push_back(chr);
  s.entries.push_back(Lap(3, 1, 7000, 5000));
  for (int k = 0; k <= 8; ++k) s.entries.push_back(Split(3, 1, k, static_cast<std::uint16_t>(800 + k)));
  return s;
}

// Slot 2: a session without drivers.
SessionPlan EmptySession() {
  SessionPlan s;
  s.slot = 2;
  s.trackName = "Empty";
  s.driverCount = 0;
  return s;
}

// Slot 4 (slot 3 unrecorded): DriverCount 6 claims more drivers than the
// record holds; k = 7 is the widest.
SessionPlan CrowdedSession() {
  SessionPlan s;
  s.slot = 4;
  s.trackName = "Crowd";
  s.driverCount = 6;
  for (int d = 1; d <= 4; ++d) {
    std::string name = "D";  // appended, not "D" + ...: g++ 12 -O3 warns wrongly on that
    name += std::to_string(d);
    s.drivers.push_back(Driver(name, 1));
    s.entries.push_back(Lap(d, 1, static_cast<std::uint16_t>(5000 + d), 4000));
  }
  for (int k = 0; k <= 7; ++k) s.entries.push_back(Split(4, 1, k, 500));
  return s;
}

// Celvo: lap counts 0, 300, 0, 256; driver 2 has one split kind.
std::string CelvoImage() {
  SessionPlan s;
  s.drivers = {Driver("", 0), Driver("", 300), Driver("", 0), Driver("", 256)};
  s.drivers[1].bestLapNo = 7;
  s.drivers[1].best[9] = 4321;
  for (int lap = 1; lap <= 44; ++lap) {
    s.entries.push_back(Lap(2, lap, static_cast<std::uint16_t>(4000 + lap)));
    s.entries.push_back(Split(2, lap, 1, static_cast<std::uint16_t>(2000 + lap)));
    s.entries.push_back(Split(2, lap, 0, static_cast<std::uint16_t>(2000 - lap)));
  }
  return ImageBuilder(DeviceModel::Celvo).session(s).bytes();
}

// 20 sessions with Windows-1252 accented names of full length.
std::string AccentedImage() {
  ImageBuilder b(DeviceModel::Orvane);
  for (int i = 1; i <= 24; ++i) {
    b.driver(i, "Jørgen Mærsk Ås " + std::to_string(i), static_cast<std::uint16_t>(1000 + i));
    b.track(i, "Bækkeløb ås " + std::to_string(i), static_cast<std::uint16_t>(900 + i));
  }
  for (int slot = 1; slot <= 20; ++slot) {
    SessionPlan s = GenerateSession(static_cast<std::uint32_t>(slot), slot, 3, 6, true);
    s.trackName = "Ærøskøbing Bane åæø " + std::to_string(slot);
    for (auto& d : s.drivers) d.name = "Søren Åkjær Bjørnstrøm";
    b.session(s);
  }
  return b.bytes();
}

// Grid rows as a user may leave them, edits and long typed names included.
exporting::NameListEntries Entries(std::initializer_list<std::pair<std::string, const char*>> rows) {
  exporting::NameListEntries entries{};
  int i = 0;
  for (const auto& [name, value] : rows) entries[i++] = {name, value};
  return entries;
}

// Longer than any name the timers store: the workbook gets it whole.
std::string TypedName() {
  std::string s;
  for (int i = 0; i < 20; ++i) s += "Kirsebærtræ ";
  return s;
}

// Many shared strings, some of them UTF-16 and long, so that the string
// table runs over several CONTINUE records; readback_test.py makes the same
// texts.
std::string StressText(int i) {
  static const char* kPieces[] = {"a", "é", "ω"};  // a, é, ω
  std::string s = std::to_string(i) + ":";
  for (int n = 0; n < i % 300; ++n) s += kPieces[i % 3];
  return s;
}

void WriteStressWorkbook(const fs::path& path) {
  xls::Workbook book;
  xls::Sheet& sheet = book.addSheet("Stræng");
  for (int i = 0; i < 3000; ++i) sheet.writeText(i % 7, i / 7, StressText(i));
  std::string longText;
  for (int i = 0; i < 20000; ++i) longText += (i % 2) ? "ω" : "x";
  sheet.writeText(8, 0, longText);
  sheet.writeInteger(9, 0, 536870911);   // largest RK integer
  sheet.writeInteger(9, 1, 536870912);   // needs a NUMBER record
  sheet.writeInteger(9, 2, -536870912);
  sheet.writeInteger(9, 3, -2147483647 - 1);
  book.addSheet();  // an empty sheet
  book.setFileName(path);
  book.write();
}

void Save(const std::string& bytes, const fs::path& path) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ExportImage(const std::string& bytes, const fs::path& dir, const std::string& name) {
  TimerDocument doc;
  doc.loadBytes(bytes);
  exporting::ExportTimes(doc.decoded(), dir / (name + "_Times.xls"));
  Save(bytes, dir / (name + ".orv"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_fixtures OUTDIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  try {
    ExportImage(ImageBuilder(DeviceModel::Orvane)
                    .session(EdgeSession())
                    .session(EmptySession())
                    .session(CrowdedSession())
                    .bytes(),
                dir, "orvane");
    ExportImage(CelvoImage(), dir, "celvo");
    ExportImage(AccentedImage(), dir, "accented");
    Save(ImageBuilder(DeviceModel::Orvane).bytes(), dir / "nothing.orv");

    exporting::ExportNameList(Entries({{"Anna", "123.4"}, {"Bo", "1500"}, {"", ""}, {"Carl", "12,5"},
                                       {"Dan", "abc"}, {"Æbe", " 7.25 "}, {TypedName(), "1"}}),
                              exporting::NameList::Drivers, dir / "grid_Drivers.xls");
    exporting::ExportNameList(Entries({{"Monza", "1250"}, {"Spa", "12.5"}, {"", ""}, {"Ring", "-3"},
                                       {"Big", "99999999999"}}),
                              exporting::NameList::Tracks, dir / "grid_Tracks.xls");
    WriteStressWorkbook(dir / "strings.xls");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "export_fixtures: %s\n", e.what());
    return 1;
  }
  return 0;
}
