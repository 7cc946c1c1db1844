/*
 * Opens a SQLite file, runs SQL text and hands out SqliteCursor statements that bind, step and
 * read columns. Every failure goes through Fail, which turns SQLite's result code into
 * LibraryDamaged or a translated LibraryError. The busy timeout set at open lets a write wait for
 * another program's commit before the file is reported busy, and beginWrite takes the write lock
 * before the transaction reads.
 */
#include "library/database.h"

#include <sqlite3.h>

#include <cstdio>

namespace pitdesk::library {
namespace {

constexpr int kBusyMilliseconds = 5000;

// SQLite's failure as the error it is: damage, a file held too long by
// another program, a read-only file, or anything else with SQLite's words.
[[noreturn]] void Fail(sqlite3* db, const char* message = nullptr) {
  // A message passed in wins over the connection's; without a connection the reason is given as
  // out of memory.
  const std::string reason = message ? message : db ? sqlite3_errmsg(db) : "out of memory";
  // Masking keeps the primary code, which the cases match; a missing connection counts as out of
  // memory and lands in the default.
  switch (db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: throw LibraryDamaged(reason);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw LibraryError(Message{kLibraryContext,
                                 QT_TRANSLATE_NOOP("Library",
                                                   "The library is busy: another program has been writing to it for "
                                                   "more than %1 seconds (%2). Try again when it has finished."),
                                 {std::to_string(kBusyMilliseconds / 1000), reason}});
    case SQLITE_READONLY:
      throw LibraryError(Message{kLibraryContext,
                                 QT_TRANSLATE_NOOP("Library", "The library cannot be written: the file is read-only (%1)"),
                                 {reason}});
    default:
      throw LibraryError(
          Message{kLibraryContext, QT_TRANSLATE_NOOP("Library", "Library database error: %1"), {reason}});
  }
}

// "file:" URI of the path, its special characters escaped.
std::string FileUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(path).string()) {
    // These would be read as an escape, the query or the fragment of the URI; '%' becomes "%25".
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, OpenMode mode) {
  const int flags = mode == OpenMode::Unwritable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                    : SQLITE_OPEN_READWRITE | (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
  // immutable=1 tells SQLite the file cannot change, so it is read without locks.
  const std::string name = mode == OpenMode::Unwritable ? FileUri(path) + "?immutable=1" : path.string();
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // A handle can come back even when opening fails and must still be closed; closing a null one
    // does nothing.
    sqlite3_close(db_);
    db_ = nullptr;
    throw LibraryError(Message{kLibraryContext, QT_TRANSLATE_NOOP("Library", "Cannot open the library %1: %2"),
                               {path.string(), reason}});
  }
  // Another program's commit may hold the file for a moment.
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
  // With extended codes off, errcode gives primary codes, which Fail's cases name.
  sqlite3_extended_result_codes(db_, 0);
}

// The call gives -1 for a missing database, so only 1 counts as read-only.
bool SqliteDatabase::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::exec(std::string_view sql) {
  char* message = nullptr;
  // sqlite3_exec runs every statement in the text, as a migration step holds several; its
  // allocated message is copied before being freed.
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    Fail(db_, reason.c_str());
  }
}

namespace {

// One statement of SQLite; its failures as Fail tells them.
class SqliteCursor : public Cursor {
 public:
  SqliteCursor(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
      Fail(db);
  }
  ~SqliteCursor() override { sqlite3_finalize(stmt_); }

  void bindInteger(int index, std::int64_t value) override { check(sqlite3_bind_int64(stmt_, index, value)); }
  void bindText(int index, std::string_view text) override {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller may free them once the bind
    // returns, as RowBatch does after store.
    check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  void bindBlob(int index, const void* data, std::size_t size) override {
    check(sqlite3_bind_blob(stmt_, index, data, static_cast<int>(size), SQLITE_TRANSIENT));
  }
  void bindNull(int index) override { check(sqlite3_bind_null(stmt_, index)); }
  bool step() override {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_);
  }
  void reset() override {
    sqlite3_reset(stmt_);
    // Reset alone keeps the bound values; clearing makes every parameter NULL for the next use.
    sqlite3_clear_bindings(stmt_);
  }
  bool isNull(int column) const override { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  std::int64_t integer(int column) const override { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) const override {
    // A NULL column gives a null pointer, read as empty; the byte count keeps text holding a NUL
    // byte whole.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  std::string blob(int column) const override {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  void check(int rc) {
    if (rc != SQLITE_OK) Fail(db_);
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

std::unique_ptr<Cursor> SqliteDatabase::cursor(std::string_view sql) { return std::make_unique<SqliteCursor>(db_, sql); }

int SqliteDatabase::storedVersion() {
  Statement s = prepare("PRAGMA user_version");
  return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void SqliteDatabase::setVersion(int version) { exec("PRAGMA user_version = " + std::to_string(version)); }

// IMMEDIATE: the write lock at once, so that two writers never both read
// and then find they cannot write.
void SqliteDatabase::beginWrite() { exec("BEGIN IMMEDIATE"); }

}  // namespace pitdesk::library
