/*
 * Strips the session file name's extension and appends the suffix. The dot is searched only after
 * the last '/', so "/a.b/run" keeps its whole name: its dot at 2 lies before nameStart 5.
 */
#include "export/export_file_name.h"

namespace pitdesk::exporting {

std::string ExportFileName(std::string_view sessionFileName, std::string_view suffix) {
  const auto slash = sessionFileName.find_last_of('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const auto dot = sessionFileName.rfind('.');
  std::string_view stem = sessionFileName;
  if (dot != std::string_view::npos && dot >= nameStart) stem = sessionFileName.substr(0, dot);
  return std::string(stem) + std::string(suffix);
}

}  // namespace pitdesk::exporting
