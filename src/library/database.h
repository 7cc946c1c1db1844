#pragma once
// The library's database, whichever engine holds it: the SQLite file of
// one laptop (SqliteDatabase) or a club's PostgreSQL server
// (PostgresDatabase). Statements are written once, with ? parameters;
// what the engines do differently lives in their two classes and in
// dialect.h. Every failure becomes a LibraryError carrying the engine's
// own message.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "session/message.h"

struct sqlite3;

namespace pitdesk::library {

// The context the library's own messages are marked under for the translators.
inline constexpr const char* kLibraryContext = "Library";

// Anything that keeps the library from being opened, read or written; what()
// is a sentence the user can be shown, in English; message() translates
// the marked ones.
class LibraryError : public MessageError {
 public:
  explicit LibraryError(const std::string& english) : MessageError(Message{"", english, {}}) {}
  explicit LibraryError(Message message) : MessageError(std::move(message)) {}
};

// The file is not a database or its pages are damaged (SQLITE_CORRUPT,
// SQLITE_NOTADB, a failed check). A locked or busy file is not damaged.
class LibraryDamaged : public LibraryError {
 public:
  using LibraryError::LibraryError;
};

// A transaction lost to another one at the same moment (a deadlock or a
// serialization failure on a server) and was rolled back: it may be tried
// again as it is.
class LibraryConflict : public LibraryError {
 public:
  using LibraryError::LibraryError;
};

enum class Engine { SQLite, PostgreSQL };

// Whether opening may create the file. Unwritable: a file nobody can
// write (neither it nor its folder is writable and no write-ahead log is
// there), read as it is without the shared-memory file a write-ahead log
// library would need to create in that folder.
enum class OpenMode { Existing, Create, Unwritable };

// One prepared statement of an engine. Parameters are numbered from 1,
// columns from 0.
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual void bindInteger(int index, std::int64_t value) = 0;
  virtual void bindText(int index, std::string_view text) = 0;
  virtual void bindBlob(int index, const void* data, std::size_t size) = 0;
  virtual void bindNull(int index) = 0;
  virtual bool step() = 0;
  virtual void reset() = 0;
  virtual bool isNull(int column) const = 0;
  virtual std::int64_t integer(int column) const = 0;
  virtual std::string text(int column) const = 0;
  virtual std::string blob(int column) const = 0;
};

class Statement {
 public:
  explicit Statement(std::unique_ptr<Cursor> cursor) : cursor_(std::move(cursor)) {}

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, const std::optional<std::int64_t>& value);
  Statement& bind(int index, const std::optional<std::string>& text);
  Statement& bindBlob(int index, const void* data, std::size_t size);
  Statement& bindNull(int index);
  // True while a row is ready; false when done.
  bool step() { return cursor_->step(); }
  // Runs a statement that returns no rows.
  void run();
  // Ready to run again; the parameters are cleared.
  void reset() { cursor_->reset(); }

  bool isNull(int column) const { return cursor_->isNull(column); }
  std::int64_t integer(int column) const { return cursor_->integer(column); }
  std::string text(int column) const { return cursor_->text(column); }
  std::optional<std::string> optionalText(int column) const;
  std::string blob(int column) const { return cursor_->blob(column); }

 private:
  std::unique_ptr<Cursor> cursor_;
};

class Database {
 public:
  virtual ~Database() = default;

  // Runs one or more statements that return nothing of interest.
  virtual void exec(std::string_view sql) = 0;
  Statement prepare(std::string_view sql);
  // Told the SQL of every statement prepared from now on.
  void observe(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }

  virtual Engine engine() const = 0;
  virtual bool readOnly() const = 0;
  // True once the connection to a server went away; a file is never lost.
  virtual bool lost() const { return false; }
  // The version of the tables; 0 for a new, empty library.
  virtual int storedVersion() = 0;
  // Inside a write transaction: the version the tables now have.
  virtual void setVersion(int version) = 0;
  // Starts a transaction that will write.
  virtual void beginWrite() = 0;
  // Inside a write transaction: waits for any other program bringing the
  // tables up to date at the same moment.
  virtual void lockForMigration() {}
  // Whether copy() stores rows (a server's COPY), faster than inserting
  // them there.
  virtual bool copies() const { return false; }
  // Runs `sql` (a COPY … FROM STDIN) with `rows`, in COPY's text format.
  virtual void copy(std::string_view sql, std::string_view rows);

 protected:
  virtual std::unique_ptr<Cursor> cursor(std::string_view sql) = 0;

 private:
  std::function<void(const std::string&)> observer_;
};

// A library file of SQLite.
class SqliteDatabase : public Database {
 public:
  // Opens the file for reading and writing; read-only when the file cannot
  // be written (readOnly()). Create makes a missing file. Throws LibraryError.
  explicit SqliteDatabase(const std::filesystem::path& path, OpenMode mode = OpenMode::Create);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  void exec(std::string_view sql) override;
  Engine engine() const override { return Engine::SQLite; }
  bool readOnly() const override;
  int storedVersion() override;
  void setVersion(int version) override;
  void beginWrite() override;
  sqlite3* handle() const { return db_; }

 protected:
  std::unique_ptr<Cursor> cursor(std::string_view sql) override;

 private:
  sqlite3* db_ = nullptr;
};

// A write transaction on construction; rolled back unless commit() was called.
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
