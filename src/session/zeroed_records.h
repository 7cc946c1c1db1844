#pragma once
// A fixed number of records on the heap, all zero bytes until written.
// They come from calloc, so pages nobody writes are never touched: the lap
// and split tables take 1.6 MB, and the program shows its window long
// before the first image fills them.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace pitdesk {

template <typename T, std::size_t N>
class ZeroedRecords {
  // calloc's zero bytes are a valid, empty T only for such plain records.
  static_assert(std::is_trivially_copyable_v<T> && std::is_aggregate_v<T>);

 public:
  ZeroedRecords() : recs_(allocate()) {}
  // Copies copy the records; a moved-from table would have none, so a move
  // copies too.
  ZeroedRecords(const ZeroedRecords& other) : recs_(allocate()) { copyFrom(other); }
  ZeroedRecords& operator=(const ZeroedRecords& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }

  T& operator[](std::size_t i) {
    written_ = true;
    return recs_[i];
  }
  const T& operator[](std::size_t i) const { return recs_[i]; }
  // Records never handed out for writing are still zero: their pages are
  // left untouched (the first image loaded into a new document).
  void reset() {
    if (written_) std::memset(static_cast<void*>(recs_.get()), 0, N * sizeof(T));
    written_ = false;
  }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };

  static T* allocate() {
    void* p = std::calloc(N, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void copyFrom(const ZeroedRecords& other) {
    if (!other.written_) return reset();
    std::memcpy(static_cast<void*>(recs_.get()), other.recs_.get(), N * sizeof(T));
    written_ = true;
  }

  std::unique_ptr<T[], Free> recs_;
  bool written_ = false;
};

}  // namespace pitdesk
