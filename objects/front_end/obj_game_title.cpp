// obj_game_title: the title art of the title screen, bobbing 6 px about y 156.
// Its Create turns on the room's pink ground and the label's logo layer; its
// Step sways the logo layer from side to side while the room scrolls it down;
// a left press anywhere leaves for the song menu. Its alarm 1, 95 steps after
// the screen comes up, starts the cycle of title pictures.
//
// Fields: startpaused (1 from Create on; the Step moves only while it is 1),
// sinx (the phase counter, +1 a step), alarm 1.
// Events: Create, Alarm 1, Step, Mouse 53 (left press anywhere).
//
// Created inside the presents picture's Alarm 10, an instance the alarm pass
// skips, so alarm 1 is first counted down in the next step and fires exactly
// 95 steps after the step of its creation.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

constexpr int slot_pink = 0;        // bg_pink
constexpr int slot_label_logo = 1;  // bg_tamblewick_logo, scrolling down
constexpr double first_picture_delay = 95;

// Create: both backgrounds on; the bob from its start; the picture cycle's timer.
void gml_Object_obj_game_title_Create_0(Ctx& c) {
    builtin_variable_set(c, Builtin::background_visible, 1, slot_pink);
    builtin_variable_set(c, Builtin::background_visible, 1, slot_label_logo);
    variable_set(c, startpaused, 1);
    variable_set(c, sinx, 0);
    action_set_alarm(c, first_picture_delay, 1);
}

// Alarm 1: the first title picture; each one creates the next from then on.
void gml_Object_obj_game_title_Alarm_1(Ctx& c) { action_create_object(c, obj_ostrevane, 100, 216); }

// Step: bob opposite to the picture of KRV (156 - 6 sin(n/13)) and sway the
// logo layer with a speed of 2 sin(n/52), four times slower.
void gml_Object_obj_game_title_Step_0(Ctx& c) {
    if (takes_branch(action_if_variable(c, variable_get(c, startpaused), 1, 0))) {
        variable_add(c, sinx, 1);
        builtin_variable_set(c, Builtin::y, sin(c, variable_get(c, sinx) / 13) * -6 + 156);
        builtin_variable_set(
            c, Builtin::background_hspeed, sin(c, variable_get(c, sinx) / 52) * 2, slot_label_logo);
    }
}

// Mouse 53: a left press anywhere opens the song menu.
void gml_Object_obj_game_title_Mouse_53(Ctx& c) { action_another_room(c, rm_song_menu); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_game_title_Create_0),
    QS_HANDLER(gml_Object_obj_game_title_Alarm_1),
    QS_HANDLER(gml_Object_obj_game_title_Step_0),
    QS_HANDLER(gml_Object_obj_game_title_Mouse_53),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
