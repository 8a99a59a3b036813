// obj_title_start_button: the title screen's start button, a grey button that
// reads "Click anywhere" over "    to start" and bobs 4 px about y 506, five
// steps behind the picture of KRV. Any key (codes 8-255) or a left press on it
// leaves for the song menu.
//
// Fields: startpaused (set to 1, never tested here), sinx (the phase counter,
// +1 a step); the blend and alpha that its Draw sets.
// Events: Create, Step, Mouse 4 (left press on it), Key press of any key (1),
// Draw.
//
// Its Draw sets the image alpha to 0.5 after drawing itself, so the button is
// opaque in its first frame and half-transparent in every later one. It
// selects no font or alignment: from its second frame on the texts use what
// obj_title_text left (font0, left), and they stay at the drawing alpha 1.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

void gml_Object_obj_title_start_button_Create_0(Ctx& c) {
    variable_set(c, startpaused, 1);
    variable_set(c, sinx, 0);
}

// Step, untested: y = 506 + 4 sin((n - 5)/13).
void gml_Object_obj_title_start_button_Step_0(Ctx& c) {
    variable_add(c, sinx, 1);
    builtin_variable_set(c, Builtin::y, sin(c, (variable_get(c, sinx) - 5) / 13) * 4 + 506);
}

// Mouse 4 and any key: the song menu.
void gml_Object_obj_title_start_button_Mouse_4(Ctx& c) { action_another_room(c, rm_song_menu); }
void gml_Object_obj_title_start_button_KeyPress_1(Ctx& c) { action_another_room(c, rm_song_menu); }

// Draw, relative throughout: the button as it stands, then half-transparent
// from the next frame on, and its two lines of white text offset from it.
void gml_Object_obj_title_start_button_Draw_0(Ctx& c) {
    action_set_relative(c, 1);
    draw_self(c);
    action_sprite_color(c, colour_white, 0.5);
    action_color(c, colour_white);
    action_draw_text(c, "Click anywhere", 35, 5);
    action_draw_text(c, "    to start", 35, 20);
    action_set_relative(c, 0);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_title_start_button_Create_0),
    QS_HANDLER(gml_Object_obj_title_start_button_Step_0),
    QS_HANDLER(gml_Object_obj_title_start_button_Mouse_4),
    QS_HANDLER(gml_Object_obj_title_start_button_KeyPress_1),
    QS_HANDLER(gml_Object_obj_title_start_button_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
