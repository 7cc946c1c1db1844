#pragma once
// Text from session files, timers and the command line reaches the terminal
// as text: a control character in an owner's or driver's name, a track or a
// file name could otherwise move the cursor, retitle the terminal or hide
// what was printed. JSON output escapes by its own rules and bypasses this.
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace pitdesk::cli {

enum class LineBreaks { Escape, Keep };

// `text` with every C0 control, DEL, C1 control (U+0080 to U+009F) and byte
// that is not part of UTF-8 written as \xHH (\x1b for ESC, \x9d for U+009D);
// line feeds too unless `breaks` keeps them. The rest stays as it is.
std::string TerminalText(std::string_view text, LineBreaks breaks = LineBreaks::Escape);

// A stream buffer that passes what is written to `target` through
// TerminalText, keeping the line breaks the commands write themselves. It
// holds back an incomplete UTF-8 character until the rest arrives.
class TerminalStreamBuf final : public std::streambuf {
 public:
  explicit TerminalStreamBuf(std::streambuf* target) : target_(target) {}
  ~TerminalStreamBuf() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  // Writes out what is pending, up to an incomplete last character unless `all`.
  bool drain(bool all);

  std::streambuf* target_;
  std::string pending_;
};

}  // namespace pitdesk::cli
