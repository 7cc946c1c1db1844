/*
 * Predicts the text a number shows under a format code, for column fitting. DisplayedNumber strips
 * a trailing '%' and a leading "#,##", accepts only "0" or "0." followed by zeros, and falls back
 * to the General form with ten significant digits for anything else.
 */
#include "export/xls/displayed_number.h"

#include <cmath>
#include <cstdio>

namespace pitdesk::xls {

namespace {

constexpr int kGeneralDigits = 10;  // General shows about ten significant digits

std::string Fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

std::string General(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", kGeneralDigits, value);
  return buf;
}

std::string WithThousands(const std::string& fixed) {
  // A leading minus stays outside the grouping, so "-1234" gives "-1,234".
  const std::size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
  std::size_t end = fixed.find('.');
  if (end == std::string::npos) end = fixed.size();
  std::string out = fixed.substr(0, start);
  for (std::size_t i = start; i < end; ++i) {
    // A comma goes before each digit that starts a group of three counted back from the point:
    // "1234567.5" becomes "1,234,567.5".
    if (i > start && (end - i) % 3 == 0) out.push_back(',');
    out.push_back(fixed[i]);
  }
  return out + fixed.substr(end);
}

}  // namespace

std::string DisplayedNumber(double value, std::string_view code) {
  // Infinities and NaN skip format parsing.
  if (!std::isfinite(value)) return General(value);
  bool percent = false;
  if (!code.empty() && code.back() == '%') {
    percent = true;
    code.remove_suffix(1);
    // Scaling comes before formatting: 0.125 under "0.0%" gives "12.5%".
    value *= 100;
  }
  bool thousands = false;
  if (code.starts_with("#,##")) {
    thousands = true;
    code.remove_prefix(4);
  }
  // After "#,##" the rest must still begin with "0", so "#,##0.00" leaves "0.00".
  if (code.empty() || code[0] != '0') return General(value);
  code.remove_prefix(1);
  int decimals = 0;
  if (!code.empty()) {
    if (code[0] != '.') return General(value);
    // Each '0' after the point adds one decimal; any other character, as in "0.0#", falls back to
    // General.
    for (char c : code.substr(1)) {
      if (c != '0') return General(value);
      ++decimals;
    }
  }
  std::string text = Fixed(value, decimals);
  if (thousands) text = WithThousands(text);
  return percent ? text + "%" : text;
}

}  // namespace pitdesk::xls
