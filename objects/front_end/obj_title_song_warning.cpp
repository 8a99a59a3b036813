// obj_title_song_warning: the question of rm_title_song_warning, whether the
// title song is to be the clean or the uncensored recording.
//
// Persistent: a choice hides it and it is carried, hidden, into every later
// room, where it draws nothing, until a restart drops it and room 0 makes a
// fresh, visible one. It has no sprite and draws at absolute coordinates, so
// its own position plays no part.
//
// Fields: none of its own. Events: Draw.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

constexpr double colour_red = 255;
constexpr int halign_centre = 1;

// Draw: the red question and the white note beneath it, each centred on the
// room by its computed x. action_font resets the alignment to left, so the
// centring asked for first never applies to the texts.
void gml_Object_obj_title_song_warning_Draw_0(Ctx& c) {
    draw_set_halign(c, halign_centre);
    action_color(c, colour_red);
    action_font(c, font1_big_, halign_left);
    const double question_x = builtin_variable_get(c, Builtin::room_width) * 0.5 -
                              string_width(c, "Turn off NSFW Language?") * 0.5;
    action_draw_text(c, "Turn off NSFW Language?", question_x, 115);
    action_color(c, colour_white);
    const double note_x = builtin_variable_get(c, Builtin::room_width) * 0.5 -
                          0.5 * string_width(c, "Only the theme song is affected.");
    action_draw_text(c, "Only the theme song is affected.", note_x, 185);
    action_font(c, font_default, halign_left);
    draw_set_halign(c, halign_left);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_title_song_warning_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
