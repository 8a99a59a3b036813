// obj_endline_fade: the black sheet over the whole room at the end of a song.
// It grows opaque by 0.025 per step and, once its alpha reaches 1, asks for the
// song menu.
//
// Fields: image_alpha, the engine's single-precision alpha. Forty additions of
// 0.025 to the stored float leave 0.9999995828, below 1, so the room change
// comes at the 41st Step, not the 40th.
// Events: Create; Step.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {

namespace {

// Create: transparent, at the room's corner, scaled from 32 x 32 to 416 x 640.
void gml_Object_obj_endline_fade_Create_0(Ctx& c) {
    builtin_variable_set(c, Builtin::image_alpha, 0);
    action_move_to(c, 0, 0);
    action_sprite_transform(c, 13, 20, 0, 0);
}

// Step: darken; at full black go to the song menu.
void gml_Object_obj_endline_fade_Step_0(Ctx& c) {
    action_set_relative(c, 1);
    builtin_variable_add(c, Builtin::image_alpha, 0.025);
    if (takes_branch(action_if_variable(c, builtin_variable_get(c, Builtin::image_alpha), 1, 4))) {
        action_another_room(c, rm_song_menu);
    }
    action_set_relative(c, 0);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_endline_fade_Create_0),
    QS_HANDLER(gml_Object_obj_endline_fade_Step_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
