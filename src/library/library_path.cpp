/*
 * Builds the default library path from XDG_DATA_HOME, or from HOME's .local/share, with the
 * program's own folders beneath.
 */
#include <cstdlib>

#include "library/library.h"

namespace pitdesk::library {

std::filesystem::path DefaultLibraryPath() {
  std::filesystem::path base;
  // An empty variable counts as unset; with neither variable usable, LibraryError is thrown.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".local" / "share";
  else
    throw LibraryError(Message{
        kLibraryContext,
        QT_TRANSLATE_NOOP("Library", "Cannot find the library's folder: neither XDG_DATA_HOME nor HOME is set"),
        {}});
  return base / "Trenvik" / "Pitdesk" / "library.sqlite";
}

}  // namespace pitdesk::library
