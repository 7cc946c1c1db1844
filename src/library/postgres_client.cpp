#include "library/postgres_client.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "library/database.h"

namespace pitdesk::library {
namespace {

[[noreturn]] void Unloadable(const char* reason) {
  throw LibraryError(
      Message{"ClubLibrary",
              QT_TRANSLATE_NOOP("ClubLibrary",
                                "The club library needs libpq (Debian package libpq5), which could not be loaded: %1"),
              {reason ? reason : "?"}});
}

}  // namespace

PostgresClient LoadPostgresClient(const char* library) {
  // Local: libpq's symbols are reached through the table only, and clash
  // with nothing else in the program.
  void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) Unloadable(::dlerror());
  PostgresClient client;
  // A library without one of the functions is not the libpq we need: it is
  // closed again, and nothing of it is used.
  const auto find = [&](auto& function, const char* name) {
    ::dlerror();
    void* symbol = ::dlsym(handle, name);
    if (!symbol) {
      const char* error = ::dlerror();
      const std::string reason = error ? error : std::string(library) + ": no " + name;
      ::dlclose(handle);
      Unloadable(reason.c_str());
    }
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
  };
#define PITDESK_LIBPQ_FIND(name) find(client.name, #name);
  PITDESK_LIBPQ_FUNCTIONS(PITDESK_LIBPQ_FIND)
#undef PITDESK_LIBPQ_FIND
  // The handle stays open for the life of the program.
  return client;
}

const PostgresClient& Postgres() {
  static const PostgresClient client = LoadPostgresClient();
  return client;
}

}  // namespace pitdesk::library
