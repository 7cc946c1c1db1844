#include "terminal_text.h"

#include <cstdio>

namespace pitdesk::cli {
namespace {

void AppendEscaped(std::string& out, unsigned value) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02x", value & 0xFFu);
  out += hex;
}

// The length of the UTF-8 sequence at the start of `s`: 0 when the bytes are
// not one, -1 when `s` ends before the sequence is whole.
int SequenceLength(std::string_view s, unsigned& code) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned lead = b(0);
  int length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= s.size()) return -1;
    if ((b(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b(i) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
  const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// Escapes `text` into `out`; returns how many bytes were taken, which is
// less than the whole only when `text` ends inside a character and `whole`
// is false.
std::size_t Escape(std::string& out, std::string_view text, LineBreaks breaks, bool whole) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && !(c == '\n' && breaks == LineBreaks::Keep)) || c == 0x7F)
        AppendEscaped(out, c);
      else
        out += static_cast<char>(c);
      ++i;
      continue;
    }
    unsigned code = 0;
    const int length = SequenceLength(text.substr(i), code);
    if (length < 0 && !whole) return i;
    if (length <= 0) {
      AppendEscaped(out, c);  // a byte that is not UTF-8: 0x9b would be CSI to an 8-bit terminal
      ++i;
      continue;
    }
    if (code <= 0x9F)
      AppendEscaped(out, code);  // C1 control
    else
      out.append(text.substr(i, static_cast<std::size_t>(length)));
    i += static_cast<std::size_t>(length);
  }
  return i;
}

}  // namespace

std::string TerminalText(std::string_view text, LineBreaks breaks) {
  std::string out;
  out.reserve(text.size());
  Escape(out, text, breaks, true);
  return out;
}

TerminalStreamBuf::~TerminalStreamBuf() { drain(true); }

TerminalStreamBuf::int_type TerminalStreamBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_ += traits_type::to_char_type(c);
  if (c == '\n' && !drain(false)) return traits_type::eof();
  return c;
}

std::streamsize TerminalStreamBuf::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<std::size_t>(n));
  return drain(false) ? n : 0;
}

int TerminalStreamBuf::sync() { return drain(true) && target_->pubsync() == 0 ? 0 : -1; }

bool TerminalStreamBuf::drain(bool all) {
  std::string out;
  const std::size_t taken = Escape(out, pending_, LineBreaks::Keep, all);
  pending_.erase(0, taken);
  return target_->sputn(out.data(), static_cast<std::streamsize>(out.size())) ==
         static_cast<std::streamsize>(out.size());
}

}  // namespace pitdesk::cli
