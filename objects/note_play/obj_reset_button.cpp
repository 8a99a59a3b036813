// obj_reset_button: the "Title Screen" button at the top of a song room
// (columns 208-407, rows 16-55). A left press on it leaves the song for
// rm_title_screen at once.
//
// Fields: none of its own. Events: Mouse 4 (left press over it); Draw.
//
// The label takes the drawing state the previous frame left (white, default
// font), so it is opaque over the half-transparent button.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {

namespace {

// Mouse 4: back to the title screen.
void gml_Object_obj_reset_button_Mouse_4(Ctx& c) { action_another_room(c, rm_title_screen); }

// Draw: the button, and its label 10 right of and 15 below its corner.
void gml_Object_obj_reset_button_Draw_0(Ctx& c) {
    action_set_relative(c, 1);
    draw_self(c);
    action_draw_text(c, "Title Screen", 10, 15);
    action_set_relative(c, 0);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_reset_button_Mouse_4),
    QS_HANDLER(gml_Object_obj_reset_button_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
