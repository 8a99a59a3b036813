// The game's handler table, gathered from the object files.
//
// Each object file lists its handlers once, at its end:
//
//     constexpr HandlerEntry handlers[] = {
//         QS_HANDLER(gml_Object_obj_p1_Create_0),
//         QS_HANDLER(gml_Object_obj_p1_Other_11),
//     };
//     QS_REGISTER_HANDLERS(handlers);
//
// The lists join into one table while the program starts, before main runs;
// the library is linked whole (objects/CMakeLists.txt) so that no file's list
// is dropped by the linker for being unreferenced.
#pragma once

#include <span>

#include "engine/core/handover_record.h"

namespace qs {

// Adds one object file's handlers to the game's table; made by QS_REGISTER_HANDLERS.
class HandlerRegistration {
public:
    explicit HandlerRegistration(std::span<const HandlerEntry> entries);
};

// Every registered handler, ordered by name so the table is the same on every
// build whatever order the files were linked in.
std::span<const HandlerEntry> game_handler_table();

}  // namespace qs

#define QS_HANDLER(name) \
    ::qs::HandlerEntry { #name, &name }

// Registers one object file's handler list.
#define QS_REGISTER_HANDLERS(table)                                \
    namespace {                                                    \
    const ::qs::HandlerRegistration handler_registration{(table)}; \
    }
