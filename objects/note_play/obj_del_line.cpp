// obj_del_line: the miss line, invisible, one row at y 704, 64 pixels below
// the room. A note that reaches it was not hit: it is removed, costs 500 points
// (never below 0) and resets the combo. A reference line that lands exactly on
// its row is removed too, at no cost.
//
// Fields: none of its own. Events: Collision with obj_ref_line_hor, obj_p4,
// obj_p3, obj_p2 and obj_p1 (the four notes share one body).
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// Collision with a note: remove it, take 500 points floored at 0, combo 0.
void miss_note(Ctx& c) {
    action_set_relative(c, 0);
    with(c, with_other, [](Ctx& note) { action_kill_object(note); });
    if (takes_branch(action_if_score(c, 500, 1))) {
        action_set_score(c, 0);
    } else {
        action_set_relative(c, 1);
        action_set_score(c, -500);
        action_set_relative(c, 0);
    }
    action_set_life(c, 0);
    action_set_relative(c, 0);
}

// Collision with a reference line: remove it; nothing else changes.
void gml_Object_obj_del_line_Collision_5(Ctx& c) {
    with(c, with_other, [](Ctx& line) { action_kill_object(line); });
}

void gml_Object_obj_del_line_Collision_3(Ctx& c) { miss_note(c); }
void gml_Object_obj_del_line_Collision_2(Ctx& c) { miss_note(c); }
void gml_Object_obj_del_line_Collision_1(Ctx& c) { miss_note(c); }
void gml_Object_obj_del_line_Collision_0(Ctx& c) { miss_note(c); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_del_line_Collision_5),
    QS_HANDLER(gml_Object_obj_del_line_Collision_3),
    QS_HANDLER(gml_Object_obj_del_line_Collision_2),
    QS_HANDLER(gml_Object_obj_del_line_Collision_1),
    QS_HANDLER(gml_Object_obj_del_line_Collision_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
