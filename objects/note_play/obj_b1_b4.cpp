// obj_b1, obj_b2, obj_b3, obj_b4: the lane buttons, one on each lane at the
// judging line. A button shrinks to 0.9 when any of its lane's three keys is
// pressed and returns to full size when any of them is released; it takes no
// part in judging.
//
// Fields: only the engine's image scales (1 or 0.9) and alpha (0.5).
// Events: Create; Key press and Key release of each of the lane's keys
// (lane 1: F1, Q, 1; lane 2: F2, W, 2; lane 3: F3, E, 3; lane 4: F4, R, 4).
#include "objects/object_support.h"

namespace qs {
namespace {

// Create: keep the picture's own colours, drawn half transparent.
void button_create(Ctx& c) { action_sprite_color(c, colour_white, 0.5); }

// Key press of a lane key: shrink towards the centre.
void button_press(Ctx& c) { action_sprite_transform(c, 0.9, 0.9, 0, 0); }

// Key release of a lane key: full size, whichever lane keys are still held.
void button_release(Ctx& c) { action_sprite_transform(c, 1, 1, 0, 0); }

void gml_Object_obj_b1_Create_0(Ctx& c) { button_create(c); }
void gml_Object_obj_b1_KeyPress_112(Ctx& c) { button_press(c); }
void gml_Object_obj_b1_KeyPress_81(Ctx& c) { button_press(c); }
void gml_Object_obj_b1_KeyPress_49(Ctx& c) { button_press(c); }
void gml_Object_obj_b1_KeyRelease_112(Ctx& c) { button_release(c); }
void gml_Object_obj_b1_KeyRelease_81(Ctx& c) { button_release(c); }
void gml_Object_obj_b1_KeyRelease_49(Ctx& c) { button_release(c); }

void gml_Object_obj_b2_Create_0(Ctx& c) { button_create(c); }
void gml_Object_obj_b2_KeyPress_113(Ctx& c) { button_press(c); }
void gml_Object_obj_b2_KeyPress_87(Ctx& c) { button_press(c); }
void gml_Object_obj_b2_KeyPress_50(Ctx& c) { button_press(c); }
void gml_Object_obj_b2_KeyRelease_113(Ctx& c) { button_release(c); }
void gml_Object_obj_b2_KeyRelease_87(Ctx& c) { button_release(c); }
void gml_Object_obj_b2_KeyRelease_50(Ctx& c) { button_release(c); }

void gml_Object_obj_b3_Create_0(Ctx& c) { button_create(c); }
void gml_Object_obj_b3_KeyPress_114(Ctx& c) { button_press(c); }
void gml_Object_obj_b3_KeyPress_69(Ctx& c) { button_press(c); }
void gml_Object_obj_b3_KeyPress_51(Ctx& c) { button_press(c); }
void gml_Object_obj_b3_KeyRelease_114(Ctx& c) { button_release(c); }
void gml_Object_obj_b3_KeyRelease_69(Ctx& c) { button_release(c); }
void gml_Object_obj_b3_KeyRelease_51(Ctx& c) { button_release(c); }

void gml_Object_obj_b4_Create_0(Ctx& c) { button_create(c); }
void gml_Object_obj_b4_KeyPress_115(Ctx& c) { button_press(c); }
void gml_Object_obj_b4_KeyPress_82(Ctx& c) { button_press(c); }
void gml_Object_obj_b4_KeyPress_52(Ctx& c) { button_press(c); }
void gml_Object_obj_b4_KeyRelease_115(Ctx& c) { button_release(c); }
void gml_Object_obj_b4_KeyRelease_82(Ctx& c) { button_release(c); }
void gml_Object_obj_b4_KeyRelease_52(Ctx& c) { button_release(c); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_b1_Create_0),       QS_HANDLER(gml_Object_obj_b1_KeyPress_112),
    QS_HANDLER(gml_Object_obj_b1_KeyPress_81),    QS_HANDLER(gml_Object_obj_b1_KeyPress_49),
    QS_HANDLER(gml_Object_obj_b1_KeyRelease_112), QS_HANDLER(gml_Object_obj_b1_KeyRelease_81),
    QS_HANDLER(gml_Object_obj_b1_KeyRelease_49),  QS_HANDLER(gml_Object_obj_b2_Create_0),
    QS_HANDLER(gml_Object_obj_b2_KeyPress_113),   QS_HANDLER(gml_Object_obj_b2_KeyPress_87),
    QS_HANDLER(gml_Object_obj_b2_KeyPress_50),    QS_HANDLER(gml_Object_obj_b2_KeyRelease_113),
    QS_HANDLER(gml_Object_obj_b2_KeyRelease_87),  QS_HANDLER(gml_Object_obj_b2_KeyRelease_50),
    QS_HANDLER(gml_Object_obj_b3_Create_0),       QS_HANDLER(gml_Object_obj_b3_KeyPress_114),
    QS_HANDLER(gml_Object_obj_b3_KeyPress_69),    QS_HANDLER(gml_Object_obj_b3_KeyPress_51),
    QS_HANDLER(gml_Object_obj_b3_KeyRelease_114), QS_HANDLER(gml_Object_obj_b3_KeyRelease_69),
    QS_HANDLER(gml_Object_obj_b3_KeyRelease_51),  QS_HANDLER(gml_Object_obj_b4_Create_0),
    QS_HANDLER(gml_Object_obj_b4_KeyPress_115),   QS_HANDLER(gml_Object_obj_b4_KeyPress_82),
    QS_HANDLER(gml_Object_obj_b4_KeyPress_52),    QS_HANDLER(gml_Object_obj_b4_KeyRelease_115),
    QS_HANDLER(gml_Object_obj_b4_KeyRelease_82),  QS_HANDLER(gml_Object_obj_b4_KeyRelease_52),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
