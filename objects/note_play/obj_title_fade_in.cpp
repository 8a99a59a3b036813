// obj_title_fade_in: the white sheet over the whole room with which song rooms,
// the song menu and the title screen fade in. It loses 0.05 of alpha per step
// and removes itself in its 20th Step.
//
// Fields: image_alpha, the engine's single-precision alpha: 20 additions of
// -0.05 to the stored float end at -0.000000156, the first value at or below
// 0, so the sheet is drawn in 19 frames.
// Events: Create; Step.
#include "objects/object_support.h"

namespace qs {

namespace {

// Create: wherever placed, cover the room from its corner (32 x 32 to 416 x 640).
void gml_Object_obj_title_fade_in_Create_0(Ctx& c) {
    action_move_to(c, 0, 0);
    action_sprite_transform(c, 13, 20, 0, 0);
}

// Step: fade; gone once the alpha is 0 or less.
void gml_Object_obj_title_fade_in_Step_0(Ctx& c) {
    action_set_relative(c, 1);
    builtin_variable_add(c, Builtin::image_alpha, -0.05);
    if (takes_branch(action_if_variable(c, builtin_variable_get(c, Builtin::image_alpha), 0, 3))) {
        action_kill_object(c);
    }
    action_set_relative(c, 0);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_title_fade_in_Create_0),
    QS_HANDLER(gml_Object_obj_title_fade_in_Step_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
