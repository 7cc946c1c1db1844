/*
 * Gathers a table's values column by column into one flat list; store then sends them as one COPY
 * text stream when the database copies and there is no tail, or else as INSERTs of up to
 * rowsPerStatement_ rows each. A statement is prepared for each row count on first use and kept,
 * so later stores only bind and step. The list is emptied whether store returns or throws.
 */
#include "library/row_batch.h"

#include <algorithm>
#include <stdexcept>

namespace pitdesk::library {
namespace {

// A text value as COPY's text format reads it: a backslash, and the tab,
// newline and return that end a value or a row, escaped.
void AppendCopyText(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      // A tab inside a value is written as a backslash and t, so it never ends the value early.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

// Bytes as the server's bytea reads them ("\x" and hex), its backslash
// escaped for COPY.
void AppendCopyBytes(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The literal is two backslashes and x: COPY turns the pair into one, leaving "\x" for bytea.
  // Each byte then adds its high four bits and its low four bits as hex digits.
  out += "\\\\x";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
}

}  // namespace

RowBatch::RowBatch(Database& db, std::string table, std::string columns, int columnCount, std::string tail,
                   std::size_t expectedRows)
    : db_(db),
      rowsPerStatement_(db.engine() == Engine::SQLite ? 1 : 64),
      head_("INSERT INTO " + table + " (" + columns + ") VALUES "),
      tail_(std::move(tail)),
      columnCount_(static_cast<std::size_t>(columnCount)) {
  // COPY takes no ON CONFLICT or RETURNING, so a batch with a tail always inserts.
  if (db.copies() && tail_.empty()) copy_ = "COPY " + table + " (" + columns + ") FROM STDIN";
  row_ = "(";
  for (std::size_t i = 0; i < columnCount_; ++i) row_ += i == 0 ? "?" : ", ?";
  row_ += ")";
  values_.reserve(expectedRows * columnCount_);
}

RowBatch& RowBatch::value(std::int64_t number) {
  values_.emplace_back(number);
  return *this;
}

RowBatch& RowBatch::value(std::string_view text) {
  values_.emplace_back(std::string(text));
  return *this;
}

RowBatch& RowBatch::value(const std::optional<std::int64_t>& number) { return number ? value(*number) : null(); }

RowBatch& RowBatch::value(const std::optional<std::string>& text) {
  return text ? value(std::string_view(*text)) : null();
}

RowBatch& RowBatch::blob(std::string bytes) {
  values_.emplace_back(Bytes{std::move(bytes)});
  return *this;
}

RowBatch& RowBatch::null() {
  values_.emplace_back(std::nullopt);
  return *this;
}

void RowBatch::clear() {
  values_.clear();
  // Resetting lets a statement that a failure left half stepped be bound again.
  for (auto& [rows, statement] : statements_) statement.reset();
}

Statement& RowBatch::statementFor(std::size_t rows) {
  auto it = statements_.find(rows);
  if (it == statements_.end()) {
    std::string sql = head_;
    for (std::size_t r = 0; r < rows; ++r) sql += (r == 0 ? "" : ", ") + row_;
    // On a server 150 rows go as 64, 64 and 22, preparing one statement for 64 rows and one for
    // 22.
    it = statements_.emplace(rows, db_.prepare(sql + tail_)).first;
  }
  return it->second;
}

void RowBatch::store(const std::function<void(const Statement&)>& eachRow) {
  struct Cleared {  // the rows gone however this ends; their room kept
    std::vector<Value>& values;
    ~Cleared() { values.clear(); }
  } cleared{values_};
  // Seven values with three columns throw here; the guard still empties the list.
  if (values_.size() % columnCount_ != 0) throw std::logic_error("RowBatch: a row is not whole");
  if (!copy_.empty()) {
    if (!values_.empty()) copy();
    return;
  }
  const std::size_t rows = values_.size() / columnCount_;
  for (std::size_t first = 0; first < rows; first += rowsPerStatement_) {
    const std::size_t count = std::min(rowsPerStatement_, rows - first);
    Statement& s = statementFor(count);
    const auto* v = &values_[first * columnCount_];
    for (std::size_t i = 0; i < count * columnCount_; ++i) {
      // Parameters count from 1 across the whole chunk: with three columns, the second row starts
      // at 4.
      const int index = static_cast<int>(i + 1);
      if (!v[i])
        s.bindNull(index);
      else if (const auto* number = std::get_if<std::int64_t>(&*v[i]))
        s.bind(index, *number);
      else if (const auto* text = std::get_if<std::string>(&*v[i]))
        s.bind(index, std::string_view(*text));
      else
        s.bindBlob(index, std::get<Bytes>(*v[i]).bytes.data(), std::get<Bytes>(*v[i]).bytes.size());
    }
    while (s.step())
      if (eachRow) eachRow(s);
    s.reset();
  }
}

void RowBatch::copy() {
  std::string rows;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const Value& v = values_[i];
    if (!v)
      rows += "\\N";
    else if (const auto* number = std::get_if<std::int64_t>(&*v))
      rows += std::to_string(*number);
    else if (const auto* text = std::get_if<std::string>(&*v))
      AppendCopyText(rows, *text);
    else
      AppendCopyBytes(rows, std::get<Bytes>(*v).bytes);
    // With three columns, values 0 and 1 end in a tab and value 2 in a newline.
    rows += (i + 1) % columnCount_ == 0 ? '\n' : '\t';
  }
  db_.copy(copy_, rows);
}

}  // namespace pitdesk::library
