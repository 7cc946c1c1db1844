#pragma once
// A growing BIFF8 record stream. Records are opened, filled with
// little-endian fields and closed; closing writes the record's length.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pitdesk::xls {

class BiffStream {
 public:
  void begin(std::uint16_t recordId);
  void end();
  // Closes the open record and opens a CONTINUE record in its place.
  void continueRecord();

  void u8(std::uint8_t v);
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void f64(double v);
  void bytes(const std::uint8_t* data, std::size_t n);
  void zeros(std::size_t n);
  void patchU32(std::size_t at, std::uint32_t v);

  // Data bytes written into the open record so far, and room left in it.
  std::size_t recordDataSize() const;
  std::size_t recordRoom() const;
  std::size_t recordStart() const { return recordStart_; }
  std::size_t size() const { return data_.size(); }
  const std::vector<std::uint8_t>& data() const { return data_; }
  std::vector<std::uint8_t>& data() { return data_; }

 private:
  std::vector<std::uint8_t> data_;
  std::size_t recordStart_ = 0;
  bool open_ = false;
};

}  // namespace pitdesk::xls
