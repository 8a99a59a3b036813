// The hand-over record: everything the game gives the engine at start.
//
// The engine resolves every name in it once: each handler name
// gml_Object_<object>_<event>_<number> binds that handler to the object's
// event, and the variable and engine-function names get the slots that
// call_builtin and the variable services use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/api/handler_api.h"

namespace qs {

struct HandlerEntry {
    const char* name;  // gml_Object_<object>_<event>_<number>
    Handler fn;
};

struct HandoverRecord {
    const std::uint8_t* game_data = nullptr;  // the packed game-data block
    std::size_t game_data_size = 0;
    int global_slots = 0;    // 3
    int instance_slots = 0;  // 7
    std::span<const HandlerEntry> handlers;
    std::span<const char* const> variable_names;
    std::span<const char* const> function_names;
};

}  // namespace qs
