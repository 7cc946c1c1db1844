/*
 * Runs the club library on a PostgreSQL server through the libpq functions that Postgres() loads,
 * refusing any address that holds a password before connecting. Statements go through
 * PostgresCursor, which renumbers the ? placeholders as $1, $2, …, keeps each bound value as text
 * (blobs as binary bytea), runs the statement with PQexecParams and, from its second run, as a
 * statement prepared on the server. Every failed result ends in fail(), which sorts it into a lost
 * connection, a conflict (LibraryConflict) or a plain LibraryError. A cursor holds a reference to
 * its PostgresDatabase and uses its connection, so it must not outlive it.
 */
#include "library/postgres_database.h"

#include <cstdlib>
#include <string_view>
#include <optional>
#include <vector>

#include "library/postgres_client.h"

namespace pitdesk::library {
namespace {

// Type given for blob parameters, which go in binary format; text and integer parameters pass type
// 0, so the server infers their type from the statement.
constexpr Oid kByteaOid = 17;
constexpr const char* kClubContext = "ClubLibrary";

// Our SQL's ? placeholders as libpq's $1, $2, …: none of our statements
// holds a ? in a literal.
std::string Numbered(std::string_view sql) {
  std::string out;
  int n = 0;
  // For example "x = ? AND y = ?" becomes "x = $1 AND y = $2", numbered in the order of the ?s,
  // which is the order the values are bound in.
  for (const char c : sql) {
    if (c == '?')
      out += "$" + std::to_string(++n);
    else
      out += c;
  }
  return out;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// libpq's messages end in a newline, which would otherwise end up inside the sentences built from
// them.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Bound values are kept until reset(); the first step() runs the statement and holds the whole
// result, whose rows are then read one per step.
class PostgresCursor : public Cursor {
 public:
  // The SQL is renumbered once here, so every run and the prepare use the same $n text.
  PostgresCursor(PostgresDatabase& db, std::string_view sql) : db_(db), pq_(db.client()), sql_(Numbered(sql)) {}
  ~PostgresCursor() override {
    pq_.PQclear(result_);
    // Best effort: a statement left on a connection that failed meanwhile
    // goes with the connection.
    if (!name_.empty() && !db_.lost()) pq_.PQclear(pq_.PQexec(db_.connection(), ("DEALLOCATE " + name_).c_str()));
  }

  // Integers go as decimal text in format 0 with type 0, for the server to read as the column's
  // type.
  void bindInteger(int index, std::int64_t value) override { set(index, std::to_string(value), 0, 0); }
  void bindText(int index, std::string_view text) override { set(index, std::string(text), 0, 0); }
  // Blob bytes go unescaped in binary format (1), typed bytea, so any byte, zero included, passes
  // as it is.
  void bindBlob(int index, const void* data, std::size_t size) override {
    set(index, std::string(static_cast<const char*>(data), size), 1, kByteaOid);
  }
  // Growing first makes a NULL at the highest index count toward the number of parameters; an
  // empty value is passed to libpq as a null pointer, which it sends as SQL NULL.
  void bindNull(int index) override {
    grow(index);
    values_[static_cast<std::size_t>(index - 1)].reset();
  }

  // The first step runs the statement and sets the row to -1, so the ++row_ lands on row 0; a
  // statement that returns no rows gives false at once.
  bool step() override {
    if (!result_) {
      execute();
      row_ = -1;
    }
    return ++row_ < pq_.PQntuples(result_);
  }

  // Clears the bindings as well as the result, so they must be bound again before the next step;
  // runs_ and name_ stay, so a statement already prepared on the server is reused.
  void reset() override {
    pq_.PQclear(result_);
    result_ = nullptr;
    values_.clear();
    formats_.clear();
    types_.clear();
  }

  // Reads the current row, so it is valid only after step() returned true.
  bool isNull(int column) const override { return pq_.PQgetisnull(result_, row_, column) == 1; }
  // Results are asked for in text format, so integers come back as decimal text; strtoll gives 0
  // for text that is not a number.
  std::int64_t integer(int column) const override {
    return std::strtoll(pq_.PQgetvalue(result_, row_, column), nullptr, 10);
  }
  std::string text(int column) const override {
    return std::string(pq_.PQgetvalue(result_, row_, column),
                       static_cast<std::size_t>(pq_.PQgetlength(result_, row_, column)));
  }
  // A bytea column arrives escaped as text; PQunescapeBytea decodes it into a buffer of its own,
  // freed with PQfreemem once the bytes are copied out, and returns null when it cannot decode.
  std::string blob(int column) const override {
    std::size_t size = 0;
    unsigned char* bytes =
        pq_.PQunescapeBytea(reinterpret_cast<const unsigned char*>(pq_.PQgetvalue(result_, row_, column)), &size);
    if (!bytes)
      throw LibraryError(Message{
          kClubContext, QT_TRANSLATE_NOOP("ClubLibrary", "Club library error: a stored block cannot be read"), {}});
    std::string out(reinterpret_cast<const char*>(bytes), size);
    pq_.PQfreemem(bytes);
    return out;
  }

 private:
  // Indexes are 1-based, and the vectors are sized to the highest index bound so far: binding 3
  // first gives three entries, where 1 and 2 stay NULL with format 0 and type 0.
  void grow(int index) {
    const auto n = static_cast<std::size_t>(index);
    if (values_.size() < n) {
      values_.resize(n);
      formats_.resize(n, 0);
      types_.resize(n, 0);
    }
  }
  void set(int index, std::string value, int format, Oid type) {
    grow(index);
    const auto i = static_cast<std::size_t>(index - 1);
    values_[i] = std::move(value);
    formats_[i] = format;
    types_[i] = type;
  }
  // The pointers point into values_' strings, which stay unchanged for the call.
  void execute() {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const auto& v : values_) {
      values.push_back(v ? v->data() : nullptr);
      lengths.push_back(v ? static_cast<int>(v->size()) : 0);
    }
    const int count = static_cast<int>(values.size());
    // A statement run again (an import's, image after image) is prepared
    // on the server at its second run, which then only binds and runs it.
    if (++runs_ == 2) prepare();
    result_ = name_.empty() ? pq_.PQexecParams(db_.connection(), sql_.c_str(), count, types_.data(), values.data(),
                                               lengths.data(), formats_.data(), 0)
                            : pq_.PQexecPrepared(db_.connection(), name_.c_str(), count, values.data(), lengths.data(),
                                                 formats_.data(), 0);
    const ExecStatusType status = pq_.PQresultStatus(result_);
    // result_ is nulled before fail(), which clears the result itself, so the destructor and
    // reset() do not clear it a second time.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      PGresult* failed = result_;
      result_ = nullptr;
      db_.fail(failed);
    }
  }

  // fail() does not return, so name_ is set only once the prepare has succeeded, and only then
  // does the destructor send DEALLOCATE.
  void prepare() {
    const std::string name = db_.newStatementName();
    PGresult* prepared =
        pq_.PQprepare(db_.connection(), name.c_str(), sql_.c_str(), static_cast<int>(types_.size()), types_.data());
    if (pq_.PQresultStatus(prepared) != PGRES_COMMAND_OK) db_.fail(prepared);
    pq_.PQclear(prepared);
    name_ = name;
  }

  PostgresDatabase& db_;
  const PostgresClient& pq_;
  std::string sql_;
  // Empty until the second run, when prepare() names the statement on the server.
  std::string name_;  // once prepared on the server
  int runs_ = 0;
  // One entry per parameter, from $1: a value (nullopt for NULL), its format (0 text, 1 binary)
  // and its type (0 for the server to infer).
  std::vector<std::optional<std::string>> values_;
  std::vector<int> formats_;
  std::vector<Oid> types_;
  PGresult* result_ = nullptr;
  // -1 before the first row, so that step()'s ++row_ reaches row 0.
  int row_ = -1;
};

// Whether the connection string names a password.
bool HoldsPassword(const std::string& address) {
  // libpq's own parser is used, so both URIs and "key=value" strings are checked; its error text
  // is allocated by libpq and freed with PQfreemem, and a null error with null options is taken as
  // out of memory.
  const PostgresClient& pq = Postgres();
  char* error = nullptr;
  PQconninfoOption* options = pq.PQconninfoParse(address.c_str(), &error);
  if (!options) {
    const std::string reason = error ? Trimmed(error) : "out of memory";
    pq.PQfreemem(error);
    throw LibraryError(Message{kClubContext,
                               QT_TRANSLATE_NOOP("ClubLibrary", "The club library's address %1 cannot be read: %2"),
                               {address, reason}});
  }
  bool password = false;
  // An empty password value does not count as one.
  for (PQconninfoOption* o = options; o->keyword; ++o)
    if (std::string(o->keyword) == "password" && o->val && *o->val) password = true;
  pq.PQconninfoFree(options);
  return password;
}

}  // namespace

// Only the two URI prefixes mark a server; any other location, a "key=value" string included, is
// not taken as one.
bool IsServerAddress(const std::string& location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

void CheckServerAddress(const std::string& address) {
  if (HoldsPassword(address))
    throw LibraryError(Message{kClubContext, QT_TRANSLATE_NOOP("ClubLibrary",
                                                            "The club library's address holds a password: leave it "
                                                            "out and give it through ~/.pgpass, the PGPASSWORD "
                                                            "variable or a service file (pg_service.conf), where "
                                                            "libpq finds it"),
                               {}});
}

// pq_ loads libpq first, so a missing libpq is reported before the address is read; the check then
// refuses a password before any connection is tried.
PostgresDatabase::PostgresDatabase(const std::string& address) : pq_(Postgres()) {
  CheckServerAddress(address);
  conn_ = pq_.PQconnectdb(address.c_str());
  const auto text = [](const char* s) { return std::string(s && *s ? s : "?"); };
  // Built before the status is checked, so that the refusal messages below can name it, e.g.
  // "club@localhost/laps", with "?" for any part libpq leaves empty.
  where_ = text(pq_.PQuser(conn_)) + "@" + text(pq_.PQhost(conn_)) + "/" + text(pq_.PQdb(conn_));
  if (pq_.PQstatus(conn_) == CONNECTION_OK) {
    // No JIT: the library's statements are a few index look-ups each, and
    // compiling one of them took the server longer than running it.
    exec("SET client_min_messages = warning; SET jit = off");
    return;
  }
  // Read before PQfinish, which frees the connection that owns the message.
  const std::string reason = Trimmed(pq_.PQerrorMessage(conn_));
  pq_.PQfinish(conn_);
  conn_ = nullptr;
  // The reason is sorted by libpq's message text, password first; a text that matches none of the
  // cases gets the general message at the end.
  if (Contains(reason, "password authentication failed") || Contains(reason, "no password supplied"))
    throw LibraryError(Message{kClubContext, QT_TRANSLATE_NOOP("ClubLibrary",
                                                            "The club library %1 refused the login: the password is "
                                                            "wrong or missing. Give it through ~/.pgpass, the "
                                                            "PGPASSWORD variable or a service file (%2)"),
                               {where_, reason}});
  if (Contains(reason, "Connection refused") || Contains(reason, "No such file or directory"))
    throw LibraryError(Message{kClubContext, QT_TRANSLATE_NOOP("ClubLibrary",
                                                            "Cannot reach the club library %1: nothing accepts "
                                                            "connections there; is the PostgreSQL server running? (%2)"),
                               {where_, reason}});
  if (Contains(reason, "does not exist"))
    throw LibraryError(Message{kClubContext, QT_TRANSLATE_NOOP("ClubLibrary",
                                                            "The club library %1 is not there: %2. Ask whoever runs "
                                                            "the server to create the database."),
                               {where_, reason}});
  throw LibraryError(Message{kClubContext, QT_TRANSLATE_NOOP("ClubLibrary", "Cannot connect to the club library %1: %2"),
                             {where_, reason}});
}

PostgresDatabase::~PostgresDatabase() { pq_.PQfinish(conn_); }

// Counts per connection: pitdesk_1, pitdesk_2, …, so no two cursors on one connection use the same
// name.
std::string PostgresDatabase::newStatementName() { return "pitdesk_" + std::to_string(++statements_); }

bool PostgresDatabase::lost() const { return pq_.PQstatus(conn_) != CONNECTION_OK; }

// SQLSTATE class 08 (connection exceptions) and 57P01 (the server shutting the session down) count
// as a lost connection, as does a connection no longer OK; 40P01 (deadlock) and 40001
// (serialization failure) become LibraryConflict. With no result, the connection's message is
// used.
void PostgresDatabase::fail(PGresult* result) {
  const char* state = pq_.PQresultErrorField(result, PG_DIAG_SQLSTATE);
  const std::string code = state ? state : "";
  const std::string reason = Trimmed(result ? pq_.PQresultErrorMessage(result) : pq_.PQerrorMessage(conn_));
  pq_.PQclear(result);
  if (pq_.PQstatus(conn_) != CONNECTION_OK || code.starts_with("08") || code == "57P01")
    throw LibraryError(Message{kClubContext, QT_TRANSLATE_NOOP("ClubLibrary",
                                                            "The connection to the club library %1 was lost: what "
                                                            "was being stored is not (%2). Try again when the server "
                                                            "is back."),
                               {where_, reason}});
  const Message message{kClubContext, QT_TRANSLATE_NOOP("ClubLibrary", "Club library error: %1"), {reason}};
  if (code == "40P01" || code == "40001") throw LibraryConflict(message);
  throw LibraryError(message);
}

// PQexec runs several statements separated by semicolons, as the constructor's SET pair relies on.
void PostgresDatabase::exec(std::string_view sql) {
  PGresult* result = pq_.PQexec(conn_, std::string(sql).c_str());
  const ExecStatusType status = pq_.PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(result);
  pq_.PQclear(result);
}

// The order is required by libpq: the COPY statement, then its data, its end, and every result it
// returns.
void PostgresDatabase::copy(std::string_view sql, std::string_view rows) {
  PGresult* started = pq_.PQexec(conn_, std::string(sql).c_str());
  if (pq_.PQresultStatus(started) != PGRES_COPY_IN) fail(started);
  pq_.PQclear(started);
  // The copy is ended either way; the result that ends it carries a
  // failed send, a lost connection or the server's refusal of a row.
  const bool sent = pq_.PQputCopyData(conn_, rows.data(), static_cast<int>(rows.size())) == 1;
  // Ending with an error message makes the server abort the copy, so its result then reports the
  // failure.
  pq_.PQputCopyEnd(conn_, sent ? nullptr : "the rows could not be sent");
  PGresult* result = pq_.PQgetResult(conn_);
  const ExecStatusType status = pq_.PQresultStatus(result);
  // Whatever else the copy returns is read, so the connection is ready
  // for the next statement.
  while (PGresult* more = pq_.PQgetResult(conn_)) pq_.PQclear(more);
  if (status != PGRES_COMMAND_OK) fail(result);
  pq_.PQclear(result);
}

std::unique_ptr<Cursor> PostgresDatabase::cursor(std::string_view sql) {
  return std::make_unique<PostgresCursor>(*this, sql);
}

// to_regclass gives NULL for a table that does not exist, so a new database reads as version 0
// without an error; the boolean comes back as the text "t" or "f", and an empty table also gives
// 0.
int PostgresDatabase::storedVersion() {
  Statement exists = prepare("SELECT to_regclass('library_version') IS NOT NULL");
  if (!exists.step() || exists.text(0) != "t") return 0;
  Statement version = prepare("SELECT version FROM library_version");
  return version.step() ? static_cast<int>(version.integer(0)) : 0;
}

void PostgresDatabase::beginWrite() { exec("BEGIN"); }

// Two programs that find the same old version bring it up one after the
// other: the second then finds it done.
void PostgresDatabase::lockForMigration() { exec("SELECT pg_advisory_xact_lock(7468312)"); }

// The table holds a single row: it is emptied and the version written again, inside the
// transaction begun by beginWrite().
void PostgresDatabase::setVersion(int version) {
  exec("CREATE TABLE IF NOT EXISTS library_version (version INTEGER NOT NULL)");
  exec("DELETE FROM library_version");
  exec("INSERT INTO library_version VALUES (" + std::to_string(version) + ")");
}

}  // namespace pitdesk::library
