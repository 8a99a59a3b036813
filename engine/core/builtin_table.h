// Names the hand-over record resolves: engine functions callable by slot,
// and the built-in variables.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/api/handler_api.h"

namespace qs {

using BuiltinFn = Value (*)(Ctx&, std::span<const Value>);

// The function that calls the engine operation `name` with Value arguments, or null.
BuiltinFn find_builtin(std::string_view name);

// A built-in variable by name.
std::optional<Builtin> builtin_from_name(std::string_view name);

}  // namespace qs
