// obj_KRV_logo, obj_title_presents: the logo and the presents caption that
// take the intro letters' place in rm_title_screen (created by the third
// letter's hand-over, in step C). Both show white until C + 19; then the logo
// turns to its dark frame tinted red, the caption to black, the presents
// picture brings up the title screen and its white fade-in, and both rise
// 10 px and bob by 8 px in a 37-step cycle for as long as the room lasts. At
// C + 42 both drop to depth 5, behind the rest of the title screen.
//
// The bob is a chain of alarms 1 to 4. An alarm set by a lower-numbered
// alarm's event is counted down in the same pass, so alarm 0's 6 fires after
// 5 steps and 1's 15, 2's 5 and 3's 16 likewise one step early; alarm 4's 4,
// set by a higher alarm, waits its full 4 steps: 14 + 4 + 15 + 4 = 37. All
// speeds are whole pixels, so the resting heights never drift.
//
// Fields (all built-in): alarms 0-4 and 11, and alarm 10 of the presents
// picture; vertical speed; sprite frame; blend and alpha; depth.
// Events: Create; Alarms 0, 1, 2, 3, 4 and 11; the presents picture also Alarm 10.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

constexpr double frame_dark = 0;    // logo: dark letters; caption: black
constexpr double frame_white = 1;   // both: white, as the assembled letters
constexpr double colour_red = 255;  // the logo's tint from C + 19
constexpr double rise_speed = 2;    // pixels per step
constexpr double depth_behind = 5;  // behind the title screen's other objects
constexpr double look_change = 19;  // steps from creation to the title screen
constexpr double drop_behind = 42;  // steps from creation to depth 5

// Alarm 0, the start of the first rise (shared by both).
void rise_first(Ctx& c) {
    action_move(c, "000000010", rise_speed);
    action_set_alarm(c, 6, 1);
}

// The bob: rest high, sink, rest low, rise, and round again.
void bob_rest_high(Ctx& c) {
    action_set_vspeed(c, 0);
    action_set_alarm(c, 15, 2);
}
void bob_sink(Ctx& c) {
    action_set_vspeed(c, rise_speed);
    action_set_alarm(c, 5, 3);
}
void bob_rest_low(Ctx& c) {
    action_set_vspeed(c, 0);
    action_set_alarm(c, 16, 4);
}
void bob_rise(Ctx& c) {
    action_set_vspeed(c, -rise_speed);
    action_set_alarm(c, 4, 1);
}

// Alarm 11: behind the title screen.
void drop_to_back(Ctx& c) { builtin_variable_set(c, Builtin::depth, depth_behind); }

// Logo, Create: the white letters, held; the look changes at 19, the depth at 42.
void gml_Object_obj_KRV_logo_Create_0(Ctx& c) {
    action_sprite_set(c, spr_KRV_logo, frame_white, 0);
    action_set_alarm(c, look_change, 0);
    action_set_alarm(c, drop_behind, 11);
}

// Logo, Alarm 0: the dark letters tinted red, and up.
void gml_Object_obj_KRV_logo_Alarm_0(Ctx& c) {
    action_sprite_set(c, spr_KRV_logo, frame_dark, 0);
    action_sprite_color(c, colour_red, 1);
    rise_first(c);
}

void gml_Object_obj_KRV_logo_Alarm_1(Ctx& c) { bob_rest_high(c); }
void gml_Object_obj_KRV_logo_Alarm_2(Ctx& c) { bob_sink(c); }
void gml_Object_obj_KRV_logo_Alarm_3(Ctx& c) { bob_rest_low(c); }
void gml_Object_obj_KRV_logo_Alarm_4(Ctx& c) { bob_rise(c); }
void gml_Object_obj_KRV_logo_Alarm_11(Ctx& c) { drop_to_back(c); }

// Presents, Create: depth at 42, the title screen and the first rise at 19;
// the white caption, held.
void gml_Object_obj_title_presents_Create_0(Ctx& c) {
    action_set_alarm(c, drop_behind, 11);
    action_set_alarm(c, look_change, 10);
    action_set_alarm(c, look_change, 0);
    action_sprite_set(c, spr_title_presents, frame_white, 0);
}

void gml_Object_obj_title_presents_Alarm_0(Ctx& c) { rise_first(c); }

// Presents, Alarm 10: the title screen's objects and the white sheet that
// fades them in, then the black caption.
void gml_Object_obj_title_presents_Alarm_10(Ctx& c) {
    action_create_object(c, obj_game_title, 0, 156);
    action_create_object(c, obj_title_start_button, 210, 466);
    action_create_object(c, obj_title_krv_pixelized, -80, 309);
    action_create_object(c, obj_title_text, 200, 456);
    action_create_object(c, obj_title_fade_in, 0, 0);
    action_sprite_set(c, spr_title_presents, frame_dark, 0);
}

void gml_Object_obj_title_presents_Alarm_1(Ctx& c) { bob_rest_high(c); }
void gml_Object_obj_title_presents_Alarm_2(Ctx& c) { bob_sink(c); }
void gml_Object_obj_title_presents_Alarm_3(Ctx& c) { bob_rest_low(c); }
void gml_Object_obj_title_presents_Alarm_4(Ctx& c) { bob_rise(c); }
void gml_Object_obj_title_presents_Alarm_11(Ctx& c) { drop_to_back(c); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_KRV_logo_Create_0),
    QS_HANDLER(gml_Object_obj_KRV_logo_Alarm_0),
    QS_HANDLER(gml_Object_obj_KRV_logo_Alarm_1),
    QS_HANDLER(gml_Object_obj_KRV_logo_Alarm_2),
    QS_HANDLER(gml_Object_obj_KRV_logo_Alarm_3),
    QS_HANDLER(gml_Object_obj_KRV_logo_Alarm_4),
    QS_HANDLER(gml_Object_obj_KRV_logo_Alarm_11),
    QS_HANDLER(gml_Object_obj_title_presents_Create_0),
    QS_HANDLER(gml_Object_obj_title_presents_Alarm_0),
    QS_HANDLER(gml_Object_obj_title_presents_Alarm_1),
    QS_HANDLER(gml_Object_obj_title_presents_Alarm_2),
    QS_HANDLER(gml_Object_obj_title_presents_Alarm_3),
    QS_HANDLER(gml_Object_obj_title_presents_Alarm_4),
    QS_HANDLER(gml_Object_obj_title_presents_Alarm_10),
    QS_HANDLER(gml_Object_obj_title_presents_Alarm_11),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
