#include "engine_fixtures.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace pitdesk::library {

namespace {

// Runs one statement on the server's "pitdesk" database.
void OnServer(const std::string& sql) {
  PGconn* conn = PQconnectdb(TestServerAddress().c_str());
  PGresult* result = PQexec(conn, sql.c_str());
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  const std::string error = PQerrorMessage(conn);
  PQclear(result);
  PQfinish(conn);
  if (!ok) throw std::runtime_error(sql + ": " + error);
}

}  // namespace

std::string TestServerAddress(const std::string& database) {
  const char* folder = std::getenv("PITDESK_TEST_POSTGRES");
  if (!folder || !*folder) return {};
  return "postgresql:///" + database + "?host=" + folder + "&user=postgres";
}

TestLibrary::TestLibrary(Engine engine) {
  if (engine == Engine::SQLite || TestServerAddress().empty()) {
    // Without a server: a file all the same, for a fixture that is built
    // before the test skips.
    available_ = engine == Engine::SQLite;
    std::string pattern = (std::filesystem::temp_directory_path() / "pitdesk-test-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    location_ = (folder_ / "library.sqlite").string();
    return;
  }
  static std::atomic<int> count = 0;
  database_ = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++count);
  OnServer("CREATE DATABASE " + database_);
  location_ = TestServerAddress(database_);
}

TestLibrary::~TestLibrary() {
  library_.reset();
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  if (!database_.empty()) {
    try {
      OnServer("DROP DATABASE " + database_ + " WITH (FORCE)");
    } catch (const std::exception&) {
      // the server is stopped with its data at the end of the run
    }
  }
}

Library& TestLibrary::operator*() {
  if (!library_) library_ = std::make_unique<Library>(location_);
  return *library_;
}

std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace pitdesk::library
