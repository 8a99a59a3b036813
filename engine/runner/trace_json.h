// The headless runner's JSON Lines: one object per step, and the instance
// dumps. Numbers print with the fewest digits that read back to the same
// double, so a single-precision alpha shows as 0.949999988079071.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace qs {

// A JSON number (null for NaN and infinities).
std::string json_number(double v);
// A JSON string with its quotes.
std::string json_string(std::string_view text);

// The trace line of the step just run: step, room, room_step, score, lives,
// globals, events (with the fatal error last, if any) and presented.
std::string trace_step_line(const Engine& engine, long long step, const StepResult& result);
// The dump line: every live instance in instance order with its fields, then
// the room's background slots.
std::string trace_dump_line(const Engine& engine, long long step);

}  // namespace qs
