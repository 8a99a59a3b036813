// What every object file of the game includes: the handler API, the game's
// variable slots, and the few constants and helpers the handlers share.
//
// Each handler is named gml_Object_<object>_<event>_<number> after the object
// and event it is bound to, is written as the object's list of engine
// operations in order, and is listed once in its file's QS_REGISTER_HANDLERS
// table (objects/handler_registry.h).
#pragma once

#include "engine/api/handler_api.h"
#include "objects/game_variables.h"
#include "objects/handler_registry.h"

namespace qs {

// An if-action's result decides a branch when it is greater than 0.5.
inline bool takes_branch(double condition) { return condition > 0.5; }

// Colours (blue-green-red) and drawing settings the handlers pass.
inline constexpr double colour_white = 16777215;  // white
inline constexpr double colour_black = 0;         // black
inline constexpr int font_default = -1;           // no such font: the engine's default
inline constexpr int halign_left = 0;             // left alignment

}  // namespace qs
