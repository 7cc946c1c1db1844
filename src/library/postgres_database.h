#pragma once
// The club library on a PostgreSQL server, through libpq. Passwords come
// from libpq's own places (~/.pgpass, PGPASSWORD, a service file), never
// from the address: one that holds a password is refused.
#include <memory>
#include <string>

#include "library/database.h"

struct pg_conn;
struct pg_result;

namespace pitdesk::library {

struct PostgresClient;

// Whether `location` names a server ("postgresql://…" or "postgres://…")
// rather than a file.
bool IsServerAddress(const std::string& location);

// Throws the LibraryError a connection would for an address that holds a
// password or cannot be read; for checking an address before it is kept.
void CheckServerAddress(const std::string& address);

class PostgresDatabase : public Database {
 public:
  // Loads libpq on first use and connects; throws LibraryError with a
  // sentence for libpq missing, a refused connection, a wrong or missing
  // password, a missing database, or an address that holds a password.
  explicit PostgresDatabase(const std::string& address);
  ~PostgresDatabase() override;

  void exec(std::string_view sql) override;
  bool readOnly() const override { return false; }
  bool lost() const override;
  Engine engine() const override { return Engine::PostgreSQL; }
  int storedVersion() override;
  void beginWrite() override;
  void setVersion(int version) override;
  void lockForMigration() override;
  bool copies() const override { return true; }
  void copy(std::string_view sql, std::string_view rows) override;
  // Where the library is, without any password: "user@host/db".
  const std::string& where() const { return where_; }
  pg_conn* connection() const { return conn_; }
  const PostgresClient& client() const { return pq_; }
  // A name for a statement prepared on the server, new on this connection.
  std::string newStatementName();
  // Throws the LibraryError for a failed result (cleared here).
  [[noreturn]] void fail(pg_result* result);

 protected:
  std::unique_ptr<Cursor> cursor(std::string_view sql) override;

 private:
  const PostgresClient& pq_;
  pg_conn* conn_ = nullptr;
  std::string where_;
  long statements_ = 0;
};

}  // namespace pitdesk::library
