#pragma once
// A short text stored inline, so that decoding a memory image fills its
// results without touching the heap. Texts longer than the capacity are cut
// at a UTF-8 character boundary; the capacities used are chosen so that no
// text the decoder produces is ever cut.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pitdesk {

template <std::size_t Capacity>
class FixedText {
  static_assert(Capacity < 256, "length is kept in one byte");

 public:
  FixedText() = default;
  FixedText(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose

  void assign(std::string_view s) {
    std::size_t n = std::min(s.size(), Capacity);
    // Never leave half of a multi-byte UTF-8 character behind.
    while (n < s.size() && n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    std::copy_n(s.data(), n, data_);
    size_ = static_cast<std::uint8_t>(n);
  }
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  void append(std::string_view s) {
    char joined[Capacity];
    std::size_t n = std::min(s.size(), Capacity - size_);
    std::copy_n(data_, size_, joined);
    std::copy_n(s.data(), n, joined + size_);
    assign(std::string_view(joined, size_ + n));
  }
  void clear() { size_ = 0; }

  std::string_view view() const { return {data_, size_}; }
  std::string str() const { return std::string(view()); }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  char data_[Capacity] = {};
  std::uint8_t size_ = 0;
};

// Room for every text the decoder makes: a 25-byte name in Windows-1252 takes
// at most 75 bytes of UTF-8, plus a caption prefix.
using Text = FixedText<120>;

}  // namespace pitdesk
