#pragma once
// Rows of one table stored many to a statement on a server, where a
// statement a row cost a round trip for every lap; rows that need no
// answer and meet no conflict go in one COPY there, which the server
// stores for about half the work of the same rows inserted. In a file,
// which SQLite reads in this process, a statement a row costs only a step,
// and binding many rows to one statement cost more than it saved. The
// statements are prepared once and kept for every image an import stores.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "library/database.h"

namespace pitdesk::library {

class RowBatch {
 public:
  // INSERT INTO `table` (`columns`) VALUES …, followed by `tail` (an ON
  // CONFLICT clause, say). Room for `expectedRows` is taken at once (its
  // pages as they are used): grown row by row, the values of an image's
  // laps were copied again and again into ever larger blocks.
  RowBatch(Database& db, std::string table, std::string columns, int columnCount, std::string tail = {},
           std::size_t expectedRows = 64);

  // The next value of the row being added, column by column.
  RowBatch& value(std::int64_t number);
  RowBatch& value(std::string_view text);
  RowBatch& value(const std::optional<std::int64_t>& number);
  RowBatch& value(const std::optional<std::string>& text);
  RowBatch& blob(std::string bytes);
  RowBatch& null();

  // Inserts the rows added since the last store (none left afterwards,
  // also when it throws); `eachRow` is given each row the statements
  // return (the tail's RETURNING).
  void store(const std::function<void(const Statement&)>& eachRow = {});
  // Forgets the rows added since the last store, and readies the kept
  // statements after a failure.
  void clear();

 private:
  Statement& statementFor(std::size_t rows);
  void copy();

  Database& db_;
  std::size_t rowsPerStatement_;
  std::string head_;
  std::string copy_;  // "COPY table (columns) FROM STDIN", where the rows are copied
  std::string row_;  // "(?, ?, …)"
  std::string tail_;
  std::size_t columnCount_;
  struct Bytes {
    std::string bytes;
  };
  using Value = std::optional<std::variant<std::int64_t, std::string, Bytes>>;
  std::vector<Value> values_;
  std::map<std::size_t, Statement> statements_;  // by number of rows
};

}  // namespace pitdesk::library
