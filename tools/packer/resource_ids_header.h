// Generates resource_ids.h: one named constant per resource, so the game's
// code never writes a bare resource index.
#pragma once

#include <string>

#include "engine/data/game_data.h"

namespace qs {

// The text of resource_ids.h for `data` (names and indices only are used).
std::string resource_ids_header(const GameData& data);

}  // namespace qs
