// The hand-over record: everything the game gives the engine at start.
//
// The engine resolves every name in it once: each handler name
// gml_Object_<object>_<event>_<number> binds that handler to the object's
// event, and the variable and engine-function names get the slots that
// call_builtin and the variable services use.
//
// The variable-name table opens with the game's user variables: first the
// names of the instance_slots per-instance slots, then those of the
// global_slots global slots, each in slot order (UserVar{0} is the first
// name, GlobalVar{0} the one after the last instance slot). The built-in
// variables the handlers use follow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/api/handler_api.h"

namespace qs {

struct HandlerEntry {
    const char* name;  // gml_Object_<object>_<event>_<number>
    Handler fn;
};

struct HandoverRecord {
    const std::uint8_t* game_data = nullptr;  // the packed game-data block
    std::size_t game_data_size = 0;
    int global_slots = 0;
    int instance_slots = 0;
    std::span<const HandlerEntry> handlers;
    std::span<const char* const> variable_names;
    std::span<const char* const> function_names;
};

// The global slot that `record` names `name`, if any.
std::optional<GlobalVar> find_global(const HandoverRecord& record, std::string_view name);

}  // namespace qs
