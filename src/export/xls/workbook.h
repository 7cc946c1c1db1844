#pragma once
// An Excel 97 workbook being built: sheets in order, the fonts and number
// formats they use, and the file it is written to.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/xls/ole_file.h"
#include "export/xls/sheet.h"
#include "export/xls/style.h"

namespace pitdesk::xls {

class Workbook {
 public:
  // The default font is the workbook's font 0: Arial 10 unless told.
  explicit Workbook(Font defaultFont = {});

  void setFileName(std::filesystem::path path) { fileName_ = std::move(path); }
  const std::filesystem::path& fileName() const { return fileName_; }

  void removeAllSheets();
  // Appends an empty sheet, named "Sheet" + its position unless told.
  Sheet& addSheet();
  Sheet& addSheet(std::string name);
  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  Sheet& sheet(int index) { return *sheets_.at(index); }
  const Sheet& sheet(int index) const { return *sheets_.at(index); }

  const Font& defaultFont() const { return styles_.fonts().front(); }
  const StyleTable& styles() const { return styles_; }

  // The BIFF8 "Workbook" stream. Throws std::invalid_argument when the
  // workbook has no sheet or two sheets share a name.
  std::vector<std::uint8_t> biffStream() const;

  // Writes the workbook to fileName() (a compound file holding the stream).
  // The file appears only when complete. Throws WriteError.
  void write() const;

 private:
  StyleTable styles_;
  std::vector<std::unique_ptr<Sheet>> sheets_;
  std::filesystem::path fileName_;
};

}  // namespace pitdesk::xls
