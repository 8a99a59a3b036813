// obj_KRV_logo_K, obj_KRV_logo_R, obj_KRV_logo_V: the three letters of the
// intro's logo. Placed in rm_title_screen outside the visible room, they fly
// in one after another along path_intro, path_intro_2 and path_intro_3 at 28
// pixels per step to (208, 90), where together they form the whole logo. Each
// letter's End of Path starts the next one's flight, so a letter makes its
// first path step in the step in which the one before it arrives.
//
// The first letter starts the chant when it arrives and holds the skip: a left
// press anywhere, Space or Enter stops the chant and every flight, puts the
// letters at (208, 80) and lets the third letter hand over one step later.
// The third letter hands over ten steps after it arrives: it starts the title
// song, removes the three letters and creates the logo and the presents
// picture in their place.
//
// Fields: introskipped (first letter only): 0 until the first skip, then 1;
// the third letter's alarm 0, the count-down to the hand-over.
// Events: K: Create, End of Path (Other 8), Mouse 53, Key press Space (32) and
// Enter (13). R: Create, End of Path. V: Create, End of Path, Alarm 0.
//
// The three share only their Create, which differs by the letter's sprite;
// what each letter's arrival does is its own.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// What sets one letter's look apart.
struct Letter {
    int sprite;  // the letter where it stands in the logo; frame 0 white
};

constexpr Letter letter_K{spr_KRV_logo_K};
constexpr Letter letter_R{spr_KRV_logo_R};
constexpr Letter letter_V{spr_KRV_logo_V};

// 432-pixel paths at 28 pixels per step: each flight ends on its 16th step.
constexpr float flight_speed = 28;
constexpr int path_end_stop = 0;       // end action: stop on the last point
constexpr int path_absolute = 1;       // the points are room coordinates
constexpr double skip_x = 208;         // where a skip leaves the letters: 10 px
constexpr double skip_y = 80;          // above the logo's spot
constexpr int handover_alarm = 0;      // the third letter's count-down
constexpr double handover_delay = 10;  // steps from the third letter's arrival
constexpr double skip_delay = 1;       // steps from a skip

// Create: the white frame, held (two frames would alternate otherwise).
void letter_create(Ctx& c, const Letter& letter) { action_sprite_set(c, letter.sprite, 0, 0); }

// Starts the flight of every instance of `letter_object` along `path`.
void start_flight(Ctx& c, int letter_object, int path) {
    with(c, letter_object, [&](Ctx& in) {
        action_path(in, path, flight_speed, path_end_stop, path_absolute);
    });
}

// The skip: once only, whatever flies or waits jumps to the spot above the
// logo and the hand-over follows in the next step.
void letters_skip(Ctx& c) {
    if (!takes_branch(action_if_variable(c, variable_get(c, introskipped), 0, 0))) {
        return;
    }
    action_end_sound(c, snd_K_R_V_);
    action_path_end(c);
    with(c, obj_KRV_logo_R, [](Ctx& in) { action_path_end(in); });
    with(c, obj_KRV_logo_V, [](Ctx& in) { action_path_end(in); });
    action_move_to(c, skip_x, skip_y);
    with(c, obj_KRV_logo_R, [](Ctx& in) { action_move_to(in, skip_x, skip_y); });
    with(c, obj_KRV_logo_V, [](Ctx& in) { action_move_to(in, skip_x, skip_y); });
    with(c, obj_KRV_logo_V, [](Ctx& in) { action_set_alarm(in, skip_delay, handover_alarm); });
    variable_set(c, introskipped, 1);
}

// K, Create: fly in from the left; not skipped yet.
void gml_Object_obj_KRV_logo_K_Create_0(Ctx& c) {
    letter_create(c, letter_K);
    action_path(c, path_intro, flight_speed, path_end_stop, path_absolute);
    variable_set(c, introskipped, 0);
}

// K, End of Path: the chant, and the second letter sets off.
void gml_Object_obj_KRV_logo_K_Other_8(Ctx& c) {
    action_sound(c, snd_K_R_V_, 0);
    start_flight(c, obj_KRV_logo_R, path_intro_2);
}

void gml_Object_obj_KRV_logo_K_Mouse_53(Ctx& c) { letters_skip(c); }
void gml_Object_obj_KRV_logo_K_KeyPress_32(Ctx& c) { letters_skip(c); }
void gml_Object_obj_KRV_logo_K_KeyPress_13(Ctx& c) { letters_skip(c); }

void gml_Object_obj_KRV_logo_R_Create_0(Ctx& c) { letter_create(c, letter_R); }

// R, End of Path: the third letter sets off.
void gml_Object_obj_KRV_logo_R_Other_8(Ctx& c) { start_flight(c, obj_KRV_logo_V, path_intro_3); }

void gml_Object_obj_KRV_logo_V_Create_0(Ctx& c) { letter_create(c, letter_V); }

// V, End of Path: the logo is whole; the hand-over comes ten steps later.
void gml_Object_obj_KRV_logo_V_Other_8(Ctx& c) {
    action_set_alarm(c, handover_delay, handover_alarm);
}

// V, Alarm 0, the hand-over: the title song, then the logo and the presents
// picture take the letters' place. The handler goes on after its own
// instance is destroyed.
void gml_Object_obj_KRV_logo_V_Alarm_0(Ctx& c) {
    action_create_object(c, obj_title_song, 0, 0);
    with(c, obj_KRV_logo_K, [](Ctx& in) { action_kill_object(in); });
    with(c, obj_KRV_logo_R, [](Ctx& in) { action_kill_object(in); });
    with(c, obj_KRV_logo_V, [](Ctx& in) { action_kill_object(in); });
    action_create_object(c, obj_KRV_logo, 208, 90);
    action_create_object(c, obj_title_presents, 0, 19);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_KRV_logo_K_Create_0),
    QS_HANDLER(gml_Object_obj_KRV_logo_K_Other_8),
    QS_HANDLER(gml_Object_obj_KRV_logo_K_Mouse_53),
    QS_HANDLER(gml_Object_obj_KRV_logo_K_KeyPress_32),
    QS_HANDLER(gml_Object_obj_KRV_logo_K_KeyPress_13),
    QS_HANDLER(gml_Object_obj_KRV_logo_R_Create_0),
    QS_HANDLER(gml_Object_obj_KRV_logo_R_Other_8),
    QS_HANDLER(gml_Object_obj_KRV_logo_V_Create_0),
    QS_HANDLER(gml_Object_obj_KRV_logo_V_Other_8),
    QS_HANDLER(gml_Object_obj_KRV_logo_V_Alarm_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
