// obj_global_vars: the persistent keeper of the two global switches and the
// three global keys. Placed once in rm_title_screen, created on its first visit
// and carried into every later room (never duplicated, dropped by a restart).
//
// Fields: none of its own; it owns the globals autoplayon (P) and showreflines
// (T), both reals 0 or 1. Events: Create; Room Start (Other 4); Key press F10
// (121), T (84) and P (80).
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// One if-else: 1 becomes 0, 0 becomes 1; any other value would stay.
void toggle(Ctx& c, GlobalVar v) {
    if (takes_branch(action_if_variable(c, global_get(c, v), 1, 0))) {
        global_set(c, v, 0);
    } else if (takes_branch(action_if_variable(c, global_get(c, v), 0, 0))) {
        global_set(c, v, 1);
    }
}

// Create: guide lines hidden, autoplay off.
void gml_Object_obj_global_vars_Create_0(Ctx& c) {
    global_set(c, showreflines, 0);
    global_set(c, autoplayon, 0);
}

// Room Start: the intro chant never sounds on into another room.
void gml_Object_obj_global_vars_Other_4(Ctx& c) { action_end_sound(c, snd_K_R_V_); }

// F10: the game starts again at room 0.
void gml_Object_obj_global_vars_KeyPress_121(Ctx& c) { action_restart_game(c); }

// T: show or hide the guide lines.
void gml_Object_obj_global_vars_KeyPress_84(Ctx& c) { toggle(c, showreflines); }

// P: autoplay on or off.
void gml_Object_obj_global_vars_KeyPress_80(Ctx& c) { toggle(c, autoplayon); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_global_vars_Create_0),
    QS_HANDLER(gml_Object_obj_global_vars_Other_4),
    QS_HANDLER(gml_Object_obj_global_vars_KeyPress_121),
    QS_HANDLER(gml_Object_obj_global_vars_KeyPress_84),
    QS_HANDLER(gml_Object_obj_global_vars_KeyPress_80),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
