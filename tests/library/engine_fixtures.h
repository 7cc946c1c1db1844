#pragma once
// One library test on both engines: a SQLite file, and a database of its
// own on the tests' PostgreSQL server.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/library.h"

namespace pitdesk::library {

// A new, empty library of the engine for one test: a file in a folder of
// its own, or a database of its own on the tests' PostgreSQL server (the
// one tests/library/postgres_server.sh started in the folder
// PITDESK_TEST_POSTGRES names), dropped afterwards. available() is false
// when no server was started for the tests.
class TestLibrary {
 public:
  explicit TestLibrary(Engine engine);
  ~TestLibrary();
  bool available() const { return available_; }
  // Where the library is: a file's path or a server's address.
  const std::string& location() const { return location_; }
  Library& operator*();
  Library* operator->() { return &**this; }

 private:
  bool available_ = true;
  std::filesystem::path folder_;
  std::string database_;
  std::string location_;
  std::unique_ptr<Library> library_;
};

// The engine's name for test names.
std::string EngineName(const ::testing::TestParamInfo<Engine>& info);

// The tests' server, for a second connection: "" without one.
std::string TestServerAddress(const std::string& database = "pitdesk");

}  // namespace pitdesk::library
