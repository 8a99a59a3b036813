// obj_autoplay_line: the cyan line at y 550 whose collision with a note starts
// that note's hit while autoplay is on (the notes handle the collision), and
// the writer of "Autoplay: Off" / "Autoplay: On" at (10, 55).
//
// Fields: none of its own. Events: Draw.
//
// It sets no drawing state: the text takes what the previous frame left, which
// in a song room is the score display's white default font.
#include "objects/object_support.h"

namespace qs {

namespace {

// Draw: the line while the guide lines show, and the autoplay state always.
void gml_Object_obj_autoplay_line_Draw_0(Ctx& c) {
    if (!takes_branch(action_if_variable(c, global_get(c, showreflines), 0, 0))) {
        draw_self(c);
    }
    if (takes_branch(action_if_variable(c, global_get(c, autoplayon), 0, 0))) {
        action_draw_text(c, "Autoplay: Off", 10, 55);
    }
    if (!takes_branch(action_if_variable(c, global_get(c, autoplayon), 0, 0))) {
        action_draw_text(c, "Autoplay: On", 10, 55);
    }
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_autoplay_line_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
