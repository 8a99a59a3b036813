// obj_menu_controls_text: the song menu's red controls banner, which also
// sways the menu's logo layer (background slot 1) from side to side.
//
// Fields: sinx, the banner's step counter (0 at creation).
// Events: Create; Step; Draw.
#include "objects/object_support.h"

namespace qs {
namespace {

constexpr int logo_layer = 1;  // the background slot that sways
constexpr double colour_red = 255;

// Create: the sway starts from rest.
void gml_Object_obj_menu_controls_text_Create_0(Ctx& c) { variable_set(c, sinx, 0); }

// Step: count the step, then set the logo layer's horizontal speed to
// 2 sin(sinx / 52), sin in single precision.
void gml_Object_obj_menu_controls_text_Step_0(Ctx& c) {
    action_set_relative(c, 1);
    variable_add(c, sinx, 1);
    action_set_relative(c, 0);
    builtin_variable_set(
        c, Builtin::background_hspeed, sin(c, variable_get(c, sinx) / 52) * 2, logo_layer);
    action_set_relative(c, 1);
    action_set_relative(c, 0);
}

// Draw: the red bar, relative to the banner, and the controls text over it in
// white, absolute, in whatever font the last drawing left selected.
void gml_Object_obj_menu_controls_text_Draw_0(Ctx& c) {
    action_set_relative(c, 1);
    action_color(c, colour_red);
    action_draw_rectangle(c, 50, 7, 366, 25, 0);
    action_color(c, colour_white);
    action_set_relative(c, 0);
    action_draw_text(c, "Controls: QWER, 1234, or F1-F4", 75, 8);
    action_set_relative(c, 1);
    action_set_relative(c, 0);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_menu_controls_text_Create_0),
    QS_HANDLER(gml_Object_obj_menu_controls_text_Step_0),
    QS_HANDLER(gml_Object_obj_menu_controls_text_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
