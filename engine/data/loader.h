// The loader of the packed game-data block: checks the whole block and only
// then hands back the game data, decoded (textures to RGBA, sounds to samples).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/data/game_data.h"

namespace qs {

// What the loader keeps of the pictures' pixels and of the sounds' samples.
// Every texture page and sound is checked either way, so a damaged block is
// refused alike. Drop leaves every picture its size but no pixels, every
// sound its channels and rate but no samples: for a run that draws nothing,
// or plays nothing, which then neither waits for nor holds that memory.
enum class Pixels { Keep, Drop };
enum class Samples { Keep, Drop };

// Reads and validates `block`. On any fault returns nothing and sets `error`
// to one line naming the chunk and what is wrong; never a partial result.
std::optional<GameData> load_game_data(std::span<const std::uint8_t> block, std::string& error,
                                       Pixels pixels = Pixels::Keep,
                                       Samples samples = Samples::Keep);

}  // namespace qs
