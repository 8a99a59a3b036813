// Names the hand-over record resolves: engine functions callable by slot,
// built-in variables and the user-variable slots.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/api/handler_api.h"

namespace qs {

using BuiltinFn = Value (*)(Ctx&, std::span<const Value>);

// The function that calls the engine operation `name` with Value arguments, or null.
BuiltinFn find_builtin(std::string_view name);

// The user-variable slots and the global slots by name, in their fixed order.
inline constexpr std::array<std::string_view, user_var_count> user_var_names = {
    "soundname", "reflinecount", "reflinecount_counted", "introskipped",
    "startpaused", "sinx", "fadedin",
};
inline constexpr std::array<std::string_view, global_var_count> global_var_names = {
    "autoplayon", "showreflines", "titlesong",
};

// A built-in variable by name.
std::optional<Builtin> builtin_from_name(std::string_view name);
// A global slot by name.
std::optional<GlobalVar> global_from_name(std::string_view name);

}  // namespace qs
