#pragma once
// A small RAII layer over the SQLite C library: one connection, prepared
// statements and transactions. Every SQLite failure becomes a LibraryError
// carrying SQLite's own message.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace pitdesk::library {

// Anything that keeps the library from being opened, read or written; what()
// is a sentence the user can be shown.
class LibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file is not a database or its pages are damaged (SQLITE_CORRUPT,
// SQLITE_NOTADB, a failed check). A locked or busy file is not damaged.
class LibraryDamaged : public LibraryError {
 public:
  using LibraryError::LibraryError;
};

// Whether opening may create the file. Unwritable: a file nobody can
// write (neither it nor its folder is writable and no write-ahead log is
// there), read as it is without the shared-memory file a write-ahead log
// library would need to create in that folder.
enum class OpenMode { Existing, Create, Unwritable };

class Statement;

class Database {
 public:
  // Opens the file for reading and writing; read-only when the file cannot
  // be written (readOnly()). Create makes a missing file. Throws LibraryError.
  explicit Database(const std::filesystem::path& path, OpenMode mode = OpenMode::Create);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs one or more statements that return nothing of interest.
  void exec(std::string_view sql);
  Statement prepare(std::string_view sql);
  // Told the SQL of every statement prepared from now on.
  void observe(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
  std::int64_t lastInsertId() const;
  // The text of SQLite's last error on this connection.
  std::string lastError() const;
  sqlite3* handle() const { return db_; }
  bool readOnly() const;

 private:
  sqlite3* db_ = nullptr;
  std::function<void(const std::string&)> observer_;
};

class Statement {
 public:
  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1 like SQLite's.
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, const std::optional<std::int64_t>& value);
  Statement& bind(int index, const std::optional<std::string>& text);
  Statement& bindBlob(int index, const void* data, std::size_t size);
  Statement& bindNull(int index);
  // True while a row is ready; false when done.
  bool step();
  // Runs a statement that returns no rows.
  void run();
  void reset();

  bool isNull(int column) const;
  std::int64_t integer(int column) const;
  std::string text(int column) const;
  std::optional<std::int64_t> optionalInteger(int column) const;
  std::optional<std::string> optionalText(int column) const;
  std::string blob(int column) const;

 private:
  Database* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE on construction; rolled back unless commit() was called.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  bool open_ = true;
};

}  // namespace pitdesk::library
