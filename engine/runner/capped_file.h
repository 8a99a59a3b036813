// Reading a whole file the runner was pointed at (game data, an input script)
// with a size cap that fits what it should hold, so that a directory, a device
// such as /dev/zero or a huge file is refused with one line instead of ending
// the process.
#pragma once

#include <cstddef>
#include <string>

namespace qs {

// Largest game-data block --data reads (the built-in one is a few MB).
inline constexpr std::size_t game_data_cap = std::size_t{64} << 20;
// Largest input script --input reads (a line is some 20 bytes).
inline constexpr std::size_t input_script_cap = std::size_t{64} << 20;

// Reads all of `path` into `out`; false with the reason in `error` (the
// system's, "is a directory" or "is larger than N bytes").
bool read_capped_file(const std::string& path, std::size_t cap, std::string& out,
                      std::string& error);

}  // namespace qs
