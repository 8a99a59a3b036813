// obj_end_line: the end-of-song marker. Placed far above the room above the
// song's last note, it falls with the notes; in every step in which its box
// (ten rows) overlaps the judging line it starts one black end fade.
//
// Fields: vertical speed 6. Events: Create; Collision with obj_sc1_line; Draw.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {

namespace {

// Create: fall straight down at the notes' 6 pixels per step.
void gml_Object_obj_end_line_Create_0(Ctx& c) { action_move(c, "010000000", 6); }

// Collision with the judging line: one more fade over the room.
void gml_Object_obj_end_line_Collision_28(Ctx& c) {
    action_create_object(c, obj_endline_fade, 0, 0);
}

// Draw: the dark green bar only while the guide lines show.
void gml_Object_obj_end_line_Draw_0(Ctx& c) {
    if (!takes_branch(action_if_variable(c, global_get(c, showreflines), 0, 0))) {
        draw_self(c);
    }
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_end_line_Create_0),
    QS_HANDLER(gml_Object_obj_end_line_Collision_28),
    QS_HANDLER(gml_Object_obj_end_line_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
