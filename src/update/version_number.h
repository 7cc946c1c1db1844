#pragma once
// Program versions such as "1.0.10.0", compared part by part as numbers.
#include <QString>
#include <optional>
#include <vector>

namespace pitdesk::update {

// The numeric parts of `text`; nullopt unless it is 1 to 4 dot-separated
// decimal numbers.
std::optional<std::vector<unsigned>> ParseVersion(const QString& text);

// <0, 0 or >0 as a is older than, equal to or newer than b. Missing parts
// count as 0, so "1.2" equals "1.2.0.0". Both must parse (ParseVersion).
int CompareVersions(const QString& a, const QString& b);

}  // namespace pitdesk::update
