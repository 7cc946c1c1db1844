#pragma once
// The file name an export proposes: the session file's name without its
// extension, followed by the workbook's suffix.
#include <string>
#include <string_view>

namespace pitdesk::exporting {

// "/races/monza.orv" + "_Times.xls" gives "/races/monza_Times.xls"; a name
// without extension is used whole ("/races/received" gives
// "/races/received_Times.xls"). Only the last path component is searched for
// the extension's dot.
std::string ExportFileName(std::string_view sessionFileName, std::string_view suffix);

}  // namespace pitdesk::exporting
