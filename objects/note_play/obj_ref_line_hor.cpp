// obj_ref_line_hor: a numbered reference line. A column of them, 256 pixels
// apart on the background's tile tops, falls with the notes as a ruler. Each
// line numbers itself when it passes the counting strip obj_refcount_line at
// the top of the room, by counting at the score display; while showreflines
// is on it is drawn in magenta with its number in black above its left end.
//
// Fields: reflinecount (its number, 0 until counted), reflinecount_counted
// (0 until counted, then 1). Events: Create; Collision with obj_refcount_line;
// Draw. The miss line removes lines that land exactly on its row.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {

namespace {

// Create: fall with the notes, not yet numbered.
void gml_Object_obj_ref_line_hor_Create_0(Ctx& c) {
    action_move(c, "010000000", 6);
    variable_set(c, reflinecount, 0);
    variable_set(c, reflinecount_counted, 0);
}

// Collision with the counting strip: the first time only, count one more line
// at the score display and take that count as this line's number.
void gml_Object_obj_ref_line_hor_Collision_21(Ctx& c) {
    action_set_relative(c, 1);
    if (takes_branch(action_if_variable(c, variable_get(c, reflinecount_counted), 0, 0))) {
        variable_add(c, reflinecount_counted, 1);
        with(c, obj_score_display, [](Ctx& display) { variable_add(display, reflinecount, 1); });
        variable_add(c, reflinecount, instance_variable_get(c, obj_score_display, reflinecount));
    }
    action_set_relative(c, 0);
}

// Draw: while the guide lines show, the number in black 5 right of and 13
// above the line's start, then the line; the colour goes back to white.
void gml_Object_obj_ref_line_hor_Draw_0(Ctx& c) {
    action_set_relative(c, 1);
    if (!takes_branch(action_if_variable(c, global_get(c, showreflines), 0, 0))) {
        action_color(c, colour_black);
        action_draw_variable(c, variable_get(c, reflinecount), 5, -13);
        draw_self(c);
        action_color(c, colour_white);
    }
    action_set_relative(c, 0);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_ref_line_hor_Create_0),
    QS_HANDLER(gml_Object_obj_ref_line_hor_Collision_21),
    QS_HANDLER(gml_Object_obj_ref_line_hor_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
