// obj_score_display: the head-up display of a song room. It draws the score
// and the combo (the engine's lives) at the top left in every frame and, at
// every room start, sets both and the reference-line counter back to 0.
//
// Fields: reflinecount (how many reference lines this room visit has numbered;
// the reference lines count here). Events: Room Start (Other 4), Draw.
//
// Its Draw leaves white, the default font and left alignment selected; the
// autoplay text, the "Title Screen" label and the next room's first drawing
// rely on that state.
#include "objects/object_support.h"

namespace qs {

namespace {

// Room Start: a song room begins with no numbered lines, no score, no combo.
void gml_Object_obj_score_display_Other_4(Ctx& c) {
    variable_set(c, reflinecount, 0);
    action_set_score(c, 0);
    action_set_life(c, 0);
}

// Draw: "Score: " and "Combo: " with their values, white, in the default font.
void gml_Object_obj_score_display_Draw_0(Ctx& c) {
    action_color(c, colour_white);
    action_font(c, font_default, halign_left);
    action_draw_score(c, 10, 25, "Score: ");
    action_draw_life(c, 10, 40, "Combo: ");
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_score_display_Other_4),
    QS_HANDLER(gml_Object_obj_score_display_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
