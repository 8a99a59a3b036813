// Shared helpers of the operations' bodies: the engine state behind a
// Ctx and the conversions the operations agree on.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/engine_state.h"

namespace qs::ops {

inline EngineState& state(Ctx& c) { return state_of(c.engine); }

// A real rounded to an integer, a half to the even neighbour.
inline std::int64_t round_to_int(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// A colour passed as a real.
inline std::uint32_t colour_of(double v) { return static_cast<std::uint32_t>(round_to_int(v)); }

// A stored float plus a double, added in double and rounded once.
inline float add_rounded(float stored, double amount) {
    return static_cast<float>(static_cast<double>(stored) + amount);
}

// Offsets (x, y) by self's position when the relative flag is set.
inline void offset(Ctx& c, double& x, double& y) {
    if (state(c).relative) {
        x += c.self.x;
        y += c.self.y;
    }
}

// Stops the game unless `index` is a valid index of a table of `count` entries.
inline void check_index(Ctx& c, const char* operation, const char* what, int index,
                        std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        state(c).fail(std::string(operation) + ": " + what + " index " + std::to_string(index) +
                      " does not exist");
    }
}

// The drawing font: the game's font of that index, or the engine's own.
inline const Font& current_font(const EngineState& s) {
    const int f = s.draw.font;
    if (f >= 0 && static_cast<std::size_t>(f) < s.data.fonts.size()) {
        return s.data.fonts[f];
    }
    return s.data.default_font;
}

}  // namespace qs::ops
