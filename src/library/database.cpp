/*
 * Holds the engine-independent parts of the library's database access. prepare reports the SQL to
 * the observer, then wraps the engine's cursor in a Statement. Statement forwards binds to the
 * Cursor, turns empty optionals into NULL, and returns itself so calls can chain. Transaction
 * starts a write on construction and rolls it back on destruction unless commit succeeded.
 */
#include "library/database.h"

namespace pitdesk::library {

Statement Database::prepare(std::string_view sql) {
  // The observer is told before the cursor is made, so it also sees SQL whose preparation throws.
  if (observer_) observer_(std::string(sql));
  return Statement(cursor(sql));
}

Statement& Statement::bind(int index, std::int64_t value) {
  cursor_->bindInteger(index, value);
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  cursor_->bindText(index, text);
  return *this;
}

Statement& Statement::bind(int index, const std::optional<std::int64_t>& value) {
  return value ? bind(index, *value) : bindNull(index);
}

Statement& Statement::bind(int index, const std::optional<std::string>& text) {
  return text ? bind(index, std::string_view(*text)) : bindNull(index);
}

Statement& Statement::bindBlob(int index, const void* data, std::size_t size) {
  cursor_->bindBlob(index, data, size);
  return *this;
}

Statement& Statement::bindNull(int index) {
  cursor_->bindNull(index);
  return *this;
}

void Statement::run() {
  // Steps past any rows without reading them, then resets so the statement can run again.
  while (step()) {
  }
  reset();
}

std::optional<std::string> Statement::optionalText(int column) const {
  if (isNull(column)) return std::nullopt;
  return text(column);
}

// Engines that can copy override this; for the rest, copies() is false, and calling copy throws.
void Database::copy(std::string_view, std::string_view) {
  throw std::logic_error("this library's engine does not copy rows");
}

Transaction::Transaction(Database& db) : db_(db) { db_.beginWrite(); }

// A destructor must not throw, so a failed rollback is swallowed.
Transaction::~Transaction() {
  if (!open_) return;
  try {
    db_.exec("ROLLBACK");
  } catch (const LibraryError&) {
    // the connection is gone: the server rolled the transaction back
  }
}

void Transaction::commit() {
  // open_ is cleared only after COMMIT succeeds; if COMMIT throws, the destructor still attempts a
  // ROLLBACK.
  db_.exec("COMMIT");
  open_ = false;
}

}  // namespace pitdesk::library
