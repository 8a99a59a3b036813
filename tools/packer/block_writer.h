// Writes game data as the packed block that load_game_data reads (layout in
// docs/data-format.md). Each picture becomes one texture page with one page
// item; each embedded sound with samples one WAV in AUDO.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/game_data.h"

namespace qs {

// The block holding `data`; nothing, with `error` set, if a picture or a sound cannot be encoded.
std::optional<std::vector<std::uint8_t>> write_game_data(const GameData& data, std::string& error);

}  // namespace qs
