/*
 * Splits dotted version text into at most four decimal numbers and compares two versions part by
 * part, with missing parts counted as zero.
 */
#include "update/version_number.h"

#include <QStringList>
#include <stdexcept>

namespace pitdesk::update {

std::optional<std::vector<unsigned>> ParseVersion(const QString& text) {
  const QStringList parts = text.split(u'.');
  if (parts.isEmpty() || parts.size() > 4) return std::nullopt;
  std::vector<unsigned> numbers;
  for (const QString& part : parts) {
    // At most nine digits keeps toUInt below 2^32, so no part can overflow.
    if (part.isEmpty() || part.size() > 9) return std::nullopt;
    for (QChar c : part)
      if (c < u'0' || c > u'9') return std::nullopt;
    numbers.push_back(part.toUInt());
  }
  return numbers;
}

int CompareVersions(const QString& a, const QString& b) {
  const auto pa = ParseVersion(a);
  const auto pb = ParseVersion(b);
  // The message names a, unless only b failed to parse.
  if (!pa || !pb) throw std::invalid_argument("Not a version: " + (pa ? b : a).toStdString());
  for (std::size_t i = 0; i < 4; ++i) {
    const unsigned x = i < pa->size() ? (*pa)[i] : 0;
    const unsigned y = i < pb->size() ? (*pb)[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace pitdesk::update
