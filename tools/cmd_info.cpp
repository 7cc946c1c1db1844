// pitdesk-cli info FILE [--json]: device information, tables and sessions.
#include <ostream>
#include <sstream>

#include "command.h"
#include "json.h"
#include "language/core_translator.h"
#include "load_file.h"
#include "session/texts.h"
#include "terminal_text.h"
#include "text_table.h"

namespace pitdesk::cli {
namespace {

// The keys must follow the order of captions.items, since index i of both is paired in WriteJson.
constexpr const char* kCaptionKeys[kInfoItems] = {
    "model", "version", "serial", "manufacture_date", "owner", "language",
    "speed", "temperature", "clock", "beep", "multistart", "led",
};

// JSON holds the English captions in every language: scripts read it.
std::optional<std::string> English(const std::optional<Caption>& caption) {
  // A missing caption becomes nullopt, which JsonStringOrNull writes as null.
  if (!caption) return std::nullopt;
  return caption->str();
}

void WriteGridJson(std::ostream& out, const NameGrid& grid) {
  out << '[';
  // Every one of the kGridRows rows is written as a two-string array, row 0 and empty rows
  // included.
  for (int r = 0; r < kGridRows; ++r)
    out << (r ? ", " : "") << '[' << JsonString(grid[r][0].view()) << ", " << JsonString(grid[r][1].view()) << ']';
  out << ']';
}

void WriteJson(std::ostream& out, const TimerDocument& doc, std::uint64_t fileSize) {
  const DecodedImage& d = doc.decoded();
  // The model is written as the enum's integer value, not its name.
  out << "{\"file_size\": " << fileSize << ", \"image_size\": " << doc.imageSize()
      << ", \"model\": " << static_cast<int>(doc.deviceModel()) << ", \"captions\": {";
  for (int i = 0; i < kInfoItems; ++i)
    out << (i ? ", " : "") << JsonString(kCaptionKeys[i]) << ": " << JsonStringOrNull(English(d.captions.items[i]));
  out << "}, \"driver_grid\": ";
  WriteGridJson(out, d.driverGrid);
  out << ", \"track_grid\": ";
  WriteGridJson(out, d.trackGrid);
  out << ", \"session_count\": " << static_cast<int>(d.SessionCount) << ", \"session_items\": [";
  // Slots are numbered from 1 to kMaxSlots, so sessionItems index 0 is never written.
  for (int s = 1; s <= kMaxSlots; ++s) {
    const SessionItem& item = d.sessionItems[s];
    out << (s > 1 ? ", " : "") << "{\"slot\": " << s << ", \"visible\": " << (item.visible ? "true" : "false")
        << ", \"caption\": " << JsonStringOrNull(English(item.caption)) << '}';
  }
  out << "]}\n";
}

void WriteGridText(std::ostream& out, std::string_view title, const NameGrid& grid, const Translator& translator) {
  // Row 0 holds the two column headers, translated in the title line. Entries are printed from row
  // 1.
  out << '\n' << Translate(translator, texts::kCaptionsContext, title) << " (" << Translate(translator, texts::kCaptionsContext, grid[0][0].view()) << " / "
      << Translate(translator, texts::kCaptionsContext, grid[0][1].view()) << "):\n";
  bool any = false;
  for (int r = 1; r < kGridRows; ++r) {
    // A row with both cells empty is skipped. The second cell is printed in brackets only when it
    // has text.
    if (grid[r][0].empty() && grid[r][1].empty()) continue;
    // Rows below 10 get a leading space so one- and two-digit numbers line up.
    out << "  " << (r < 10 ? " " : "") << r << "  " << TerminalText(grid[r][0].view());
    if (!grid[r][1].empty()) out << "  (" << TerminalText(grid[r][1].view()) << ')';
    out << '\n';
    any = true;
  }
  // When every row was empty, a single none line stands in for the list.
  if (!any) out << "  " << NoneText() << '\n';
}

void WriteText(std::ostream& out, const TimerDocument& doc) {
  const DecodedImage& d = doc.decoded();
  // With no signature there is nothing decoded to print, so only this line is written, before a
  // translator is made.
  if (doc.deviceModel() == DeviceModel::None) {
    out << "No timer signature found: the image was read but holds nothing to decode.\n";
    return;
  }
  const Translator translator = language::CoreTranslator();
  const bool orvane = doc.deviceModel() == DeviceModel::Orvane;
  out << Translate(translator, texts::kCaptionsContext, orvane ? texts::kOrvaneInfoGroup : texts::kCelvoInfoGroup)
      << ":\n";
  for (const auto& caption : d.captions.items)
    if (caption) out << "  " << TerminalText(caption->text(translator)) << '\n';
  // Only an Orvane prints the driver and track grids.
  if (orvane) {
    WriteGridText(out, texts::kDriversGroup, d.driverGrid, translator);
    WriteGridText(out, texts::kTracksGroup, d.trackGrid, translator);
  }
  out << '\n' << Translate(translator, "InfoCommand", QT_TRANSLATE_NOOP("InfoCommand", "Sessions:")) << ' '
      << static_cast<int>(d.SessionCount) << '\n';
  // Only slots that are visible and have a caption are listed. The count above is the image's own
  // session count.
  for (int s = 1; s <= kMaxSlots; ++s)
    if (d.sessionItems[s].visible && d.sessionItems[s].caption)
      out << "  " << TerminalText(d.sessionItems[s].caption->text(translator)) << '\n';
}

}  // namespace

int RunInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto files = Positionals(args, {});
  if (files.size() != 1) {
    err << "usage: pitdesk-cli info FILE [--json]\n";
    return kExitBadInput;
  }
  const bool json = HasFlag(args, "--json");
  TimerDocument doc;
  std::uint64_t fileSize = 0;
  // LoadForCommand fills fileSize, which only the JSON output uses. It also receives json so it
  // can report in the matching form.
  if (const int rc = LoadForCommand(doc, files[0], json, out, err, &fileSize); rc != kExitOk) return rc;
  if (json)
    WriteJson(out, doc, fileSize);
  else
    WriteText(out, doc);
  return kExitOk;
}

}  // namespace pitdesk::cli
