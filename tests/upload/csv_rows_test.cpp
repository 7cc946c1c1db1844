// Driver and track lists read from CSV text: quoting, line ends, the byte
// order mark, blank lines, and the lines that are refused.
#include "upload/csv_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pitdesk::upload {
namespace {

using Rows = std::vector<NameRow>;

TEST(CsvRows, ReadsRowsOfNameAndValue) {
  struct Case {
    std::string_view text;
    Rows rows;
  };
  const Case cases[] = {
      {"", {}},
      {"bob,12\nAlice,3.5\n", {{"bob", "12"}, {"Alice", "3.5"}}},
      {"bob,12\r\nAlice,3.5\r\n", {{"bob", "12"}, {"Alice", "3.5"}}},
      {"bob,12\nAlice,3.5", {{"bob", "12"}, {"Alice", "3.5"}}},
      {"\xEF\xBB\xBF" "bob,12", {{"bob", "12"}}},
      {"\n\nbob,1\n\n \t\r\nAlice,2\n\n", {{"bob", "1"}, {"Alice", "2"}}},
      {"\"Smith, John\",12", {{"Smith, John", "12"}}},
      {"\"say \"\"hi\"\"\",3", {{"say \"hi\"", "3"}}},
      {"\"\"\"\",\"\"", {{"\"", ""}}},
      {"bob,\" 12,5 \"", {{"bob", "12,5"}}},
      {"bob", {{"bob", ""}}},
      {"bob,", {{"bob", ""}}},
      {",5", {{"", "5"}}},
      // The name as written, blanks and all; blanks around the value go.
      {"  bob  , 12 \t", {{"  bob  ", "12"}}},
      // A quote inside an unquoted field is just a character.
      {"5\" wheel,1", {{"5\" wheel", "1"}}},
      {"Zoë,1\nÆrø,2", {{"Zoë", "1"}, {"Ærø", "2"}}},
      // 21 characters fit, counted as the timer stores them (é is one byte).
      {"Twenty-one characters,1\nTwenty-one charactér,2", {{"Twenty-one characters", "1"}, {"Twenty-one charactér", "2"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCsvRows(c.text), c.rows) << c.text;
}

TEST(CsvRows, RefusesLinesItCannotRead) {
  struct Case {
    std::string_view text;
    std::string message;
  };
  const Case cases[] = {
      {"a,1\nb,2\nc,3,4", "Line 3: a row holds a name and a value"},
      {"\n\na,1,", "Line 3: a row holds a name and a value"},
      {"\"a,b\",1,2", "Line 1: a row holds a name and a value"},
      {"\"open,1", "Line 1: a quoted field is not closed on its line"},
      {"a,1\n\"two\nlines\",1", "Line 2: a quoted field is not closed on its line"},
      {"\"a\"b,1", "Line 1: text follows a closing quote"},
      {"a,\"1\" ", "Line 1: text follows a closing quote"},
      {"ok,1\n\xC3(,2", "Line 2: the text is not valid UTF-8"},
      {"ok,1\r\nbad\xFF,2\r\n", "Line 2: the text is not valid UTF-8"},
      {"a\rb,1", "Line 1: a carriage return that does not end the line"},
      // The timer keeps 21 characters of a name (Windows-1252 bytes): a
      // longer one is refused, not cut.
      {"ok,1\n\n\"Twenty-two characters!\",2", "Line 3: the name 'Twenty-two characters!' has 22 characters; the timer keeps 21"},
      {"Twenty-five characters!!!,1", "Line 1: the name 'Twenty-five characters!!!' has 25 characters; the timer keeps 21"},
  };
  for (const Case& c : cases) {
    std::string message = "<no error>";
    try {
      ParseCsvRows(c.text);
    } catch (const EditError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message) << c.text;
  }
}

}  // namespace
}  // namespace pitdesk::upload
