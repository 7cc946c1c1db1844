#pragma once
// The order of a click on the value column's header in the Drivers and
// Tracks grids: numbers ascending, then texts that are no number, then
// empty cells. Stable, and each name stays with its value.
#include <vector>

#include "upload/name_lists.h"

namespace pitdesk::upload {

void SortRowsByValue(std::vector<NameRow>& rows);

}  // namespace pitdesk::upload
