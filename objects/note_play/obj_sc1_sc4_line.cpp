// obj_sc1_line, obj_sc2_line, obj_sc3_line, obj_sc4_line: the judging line
// (y 544) and the inner, middle and outer band lines (two instances each, 32,
// 36 and 40 pixels above and below it). They never move and hold no state.
//
// Fields: none of their own. Events: Draw (all four, one body); Key press of
// the twelve lane keys (the judging line only, one body per lane).
//
// The lines are overlap targets for the hit whether drawn or not; they are
// drawn only while the global showreflines is not 0.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// Draw: the line only while the guide lines show.
void guide_line_draw(Ctx& c) {
    if (!takes_branch(action_if_variable(c, global_get(c, showreflines), 0, 0))) {
        draw_self(c);
    }
}

// Key press of a lane key: when some note of the lane overlaps the judging line
// where it stands, every live note of the lane runs its hit; each decides by
// its own position, so notes off the line are left alone.
void lane_key_press(Ctx& c, int note_object, int user_event) {
    action_set_relative(c, 1);
    if (takes_branch(action_if_object(c, note_object, 0, 0))) {
        with(c, note_object, [user_event](Ctx& note) { event_user(note, user_event); });
    }
    action_set_relative(c, 0);
}

void gml_Object_obj_sc1_line_Draw_0(Ctx& c) { guide_line_draw(c); }
void gml_Object_obj_sc2_line_Draw_0(Ctx& c) { guide_line_draw(c); }
void gml_Object_obj_sc3_line_Draw_0(Ctx& c) { guide_line_draw(c); }
void gml_Object_obj_sc4_line_Draw_0(Ctx& c) { guide_line_draw(c); }

void gml_Object_obj_sc1_line_KeyPress_112(Ctx& c) { lane_key_press(c, obj_p1, 1); }
void gml_Object_obj_sc1_line_KeyPress_81(Ctx& c) { lane_key_press(c, obj_p1, 1); }
void gml_Object_obj_sc1_line_KeyPress_49(Ctx& c) { lane_key_press(c, obj_p1, 1); }
void gml_Object_obj_sc1_line_KeyPress_113(Ctx& c) { lane_key_press(c, obj_p2, 2); }
void gml_Object_obj_sc1_line_KeyPress_87(Ctx& c) { lane_key_press(c, obj_p2, 2); }
void gml_Object_obj_sc1_line_KeyPress_50(Ctx& c) { lane_key_press(c, obj_p2, 2); }
void gml_Object_obj_sc1_line_KeyPress_114(Ctx& c) { lane_key_press(c, obj_p3, 3); }
void gml_Object_obj_sc1_line_KeyPress_69(Ctx& c) { lane_key_press(c, obj_p3, 3); }
void gml_Object_obj_sc1_line_KeyPress_51(Ctx& c) { lane_key_press(c, obj_p3, 3); }
void gml_Object_obj_sc1_line_KeyPress_115(Ctx& c) { lane_key_press(c, obj_p4, 4); }
void gml_Object_obj_sc1_line_KeyPress_82(Ctx& c) { lane_key_press(c, obj_p4, 4); }
void gml_Object_obj_sc1_line_KeyPress_52(Ctx& c) { lane_key_press(c, obj_p4, 4); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_sc1_line_Draw_0),
    QS_HANDLER(gml_Object_obj_sc2_line_Draw_0),
    QS_HANDLER(gml_Object_obj_sc3_line_Draw_0),
    QS_HANDLER(gml_Object_obj_sc4_line_Draw_0),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_112),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_81),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_49),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_113),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_87),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_50),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_114),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_69),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_51),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_115),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_82),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_52),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
