// The game's hand-over record: the packed game data, the variable-slot
// counts, the handler table and the names the engine resolves at start.
#pragma once

#include <span>

#include "engine/core/handover_record.h"

namespace qs {

// The record the engine starts the game from; the same object on every call.
const HandoverRecord& game_handover();

}  // namespace qs
