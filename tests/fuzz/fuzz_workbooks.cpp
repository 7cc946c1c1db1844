// Decodes the input (see fuzz_input.h), builds the times, drivers and
// tracks workbooks in memory and checks that each BIFF8 stream is well
// formed. Nothing is written to disk.
#include <string>

#include "biff_check.h"
#include "export/name_list_workbook.h"
#include "export/times_workbook.h"
#include "fuzz_input.h"

namespace {

using namespace pitdesk;

void CheckStream(const xls::Workbook& book, const char* which) {
  const auto fault = xls::BiffStreamFault(book.biffStream());
  if (fault) fuzz::Require(false, std::string("the ") + which + " workbook's stream: " + *fault);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitInput({data, size}, 0);
  if (!parts) return 0;
  const fuzz::DecodedInput in = fuzz::DecodeInput(*parts);
  const DecodedImage& decoded = in.decoded;

  xls::Workbook times;
  if (exporting::FillTimesWorkbook(times, decoded) > 0) CheckStream(times, "times");  // else nothing is exported

  xls::Workbook drivers;
  exporting::FillNameListWorkbook(drivers, exporting::EntriesOf(decoded.driverGrid), exporting::NameList::Drivers);
  CheckStream(drivers, "drivers");
  xls::Workbook tracks;
  exporting::FillNameListWorkbook(tracks, exporting::EntriesOf(decoded.trackGrid), exporting::NameList::Tracks);
  CheckStream(tracks, "tracks");
  return 0;
}
