/*
 * Builds BIFF8 records in a byte vector. begin writes a four-byte header with a zero length and
 * marks the record open, the field writers append little-endian bytes, and end writes the length
 * back into the header. Only one record may be open at a time, so begin and end must alternate;
 * continueRecord lets a caller carry data on in a CONTINUE record.
 */
#include "export/xls/biff_stream.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "export/xls/limits.h"

namespace pitdesk::xls {

namespace {
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::size_t kHeaderSize = 4;
}  // namespace

void BiffStream::begin(std::uint16_t recordId) {
  if (open_) throw std::logic_error("BIFF record opened inside another record");
  // recordStart_ points at the record's id, so end finds the length field at +2 and +3.
  recordStart_ = data_.size();
  open_ = true;
  u16(recordId);
  u16(0);  // length, written by end()
}

void BiffStream::end() {
  if (!open_) throw std::logic_error("BIFF record closed twice");
  const std::size_t length = recordDataSize();
  // The length counts data bytes only, not the four header bytes.
  if (length > kMaxRecordData) throw std::logic_error("BIFF record longer than 8224 bytes");
  data_[recordStart_ + 2] = static_cast<std::uint8_t>(length);
  data_[recordStart_ + 3] = static_cast<std::uint8_t>(length >> 8);
  open_ = false;
}

void BiffStream::continueRecord() {
  end();
  begin(kContinue);
}

void BiffStream::u8(std::uint8_t v) { data_.push_back(v); }

void BiffStream::u16(std::uint16_t v) {
  data_.push_back(static_cast<std::uint8_t>(v));
  data_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void BiffStream::u32(std::uint32_t v) {
  u16(static_cast<std::uint16_t>(v));
  u16(static_cast<std::uint16_t>(v >> 16));
}

void BiffStream::f64(double v) {
  // Low 32 bits first, so the whole double comes out in little-endian byte order.
  const auto bits = std::bit_cast<std::uint64_t>(v);
  u32(static_cast<std::uint32_t>(bits));
  u32(static_cast<std::uint32_t>(bits >> 32));
}

void BiffStream::bytes(const std::uint8_t* p, std::size_t n) { data_.insert(data_.end(), p, p + n); }

void BiffStream::zeros(std::size_t n) { data_.insert(data_.end(), n, 0); }

void BiffStream::patchU32(std::size_t at, std::uint32_t v) {
  // Overwrites four bytes already written, low byte first; at() throws when they run past the end.
  for (int i = 0; i < 4; ++i) data_.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

std::size_t BiffStream::recordDataSize() const {
  // With no record open the size is 0, so recordRoom then reports the full limit.
  return open_ ? data_.size() - recordStart_ - kHeaderSize : 0;
}

std::size_t BiffStream::recordRoom() const { return kMaxRecordData - recordDataSize(); }

}  // namespace pitdesk::xls
