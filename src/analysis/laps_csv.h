#pragma once
// Every lap as one CSV row, for spreadsheets and scripts:
//   session,date,time,track,driver,lap,lap_time,split_1,...,split_8,split_last,speed
// UTF-8, a header row, CRLF line ends and quotes as RFC 4180 has them; "." as
// decimal point, ISO dates (yyyy-mm-dd) and times of day (hh:mm:ss), times in
// seconds with two decimals, empty cells where there is no value.
#include <filesystem>
#include <optional>
#include <string>

#include <string_view>

#include "analysis/lap_series.h"
#include "session/decoded_image.h"

namespace pitdesk::analysis {

struct LapsCsvText {
  std::string text;
  int laps = 0;  // rows below the header
};

// The rows of every recorded session in slot order, or of `slot` alone
// (none when it holds no recorded session); within a session driver by
// driver, lap by lap.
LapsCsvText LapsCsv(const DecodedImage& decoded, std::optional<int> slot = std::nullopt);

// The header row, line end included.
std::string LapsCsvHeader();

// Appends the rows of one session, `sessionCell` in the session column, and
// returns their number. LapsCsv and the library's CSV are made of these.
int AppendLapsCsvRows(std::string& out, const SessionSeries& session, std::string_view sessionCell,
                      std::string_view date, std::string_view time);

// Writes LapsCsv atomically to `path` and returns its number of laps.
// Throws FileWriteError; an existing file then stays as it was.
int WriteLapsCsv(const DecodedImage& decoded, const std::filesystem::path& path,
                 std::optional<int> slot = std::nullopt);

}  // namespace pitdesk::analysis
