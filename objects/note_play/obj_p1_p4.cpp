// obj_p1, obj_p2, obj_p3, obj_p4: the notes of lanes 1 to 4.
//
// A note is placed by a song room's chart at its lane's x and a negative even
// y, falls 6 pixels per step from the room's first step and is judged where it
// passes the judging line obj_sc1_line at y 544.
//
// Fields: soundname (the lane's hit sound), vertical speed 6, visible.
// Events: Create; user event N, the hit (a lane key or autoplay starts it);
// Intersect boundary (shows the note); Collision with obj_autoplay_line.
//
// The four objects share every body and differ only by their lane: the hit
// sound and the user event number.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// What sets one lane's note apart from the others'.
struct NoteLane {
    int hit_sound;   // played by the hit, kept in soundname
    int user_event;  // the user event that holds the hit
};

constexpr NoteLane lane1{snd_Q, 1};
constexpr NoteLane lane2{snd_W, 2};
constexpr NoteLane lane3{snd_E, 3};
constexpr NoteLane lane4{snd_R, 4};

// Create: remember the lane sound and fall straight down at 6 per step.
void note_create(Ctx& c, const NoteLane& lane) {
    variable_set(c, soundname, lane.hit_sound);
    action_move(c, "010000000", 6);
}

// The hit: score the note by the lines it overlaps, play its sound, remove it.
// Relative throughout, so the score and life actions add and every overlap
// test places the note's box where it stands.
void note_hit(Ctx& c) {
    action_set_relative(c, 1);
    if (takes_branch(action_if_object(c, obj_sc1_line, 0, 0))) {
        action_set_score(c, 100);
        action_set_life(c, 1);
        if (takes_branch(action_if_object(c, obj_sc2_line, 0, 0))) {
            action_set_score(c, -10);
            if (takes_branch(action_if_object(c, obj_sc3_line, 0, 0))) {
                action_set_score(c, -15);
                if (takes_branch(action_if_object(c, obj_sc4_line, 0, 0))) {
                    action_set_score(c, -55);
                }
            }
        }
        audio_play_sound(c, static_cast<int>(variable_get(c, soundname)), 1, 0);
        action_kill_object(c);
    }
    action_set_relative(c, 0);
}

// Intersect boundary: the note shows from the first step on.
void note_boundary(Ctx& c) { builtin_variable_set(c, Builtin::visible, 1); }

// Collision with the autoplay line: while autoplay is on, hit the note once it
// has left the upper inner band line and before it meets the lower one, so
// every autoplayed note lands in the 100-point window.
void note_autoplay(Ctx& c, const NoteLane& lane) {
    action_set_relative(c, 1);
    if (takes_branch(action_if_variable(c, global_get(c, autoplayon), 1, 0))) {
        if (!takes_branch(action_if_object(c, obj_sc2_line, 0, 0))) {
            event_user(c, lane.user_event);
        }
    }
    action_set_relative(c, 0);
}

void gml_Object_obj_p1_Create_0(Ctx& c) { note_create(c, lane1); }
void gml_Object_obj_p1_Other_11(Ctx& c) { note_hit(c); }
void gml_Object_obj_p1_Other_1(Ctx& c) { note_boundary(c); }
void gml_Object_obj_p1_Collision_20(Ctx& c) { note_autoplay(c, lane1); }

void gml_Object_obj_p2_Create_0(Ctx& c) { note_create(c, lane2); }
void gml_Object_obj_p2_Other_12(Ctx& c) { note_hit(c); }
void gml_Object_obj_p2_Other_1(Ctx& c) { note_boundary(c); }
void gml_Object_obj_p2_Collision_20(Ctx& c) { note_autoplay(c, lane2); }

void gml_Object_obj_p3_Create_0(Ctx& c) { note_create(c, lane3); }
void gml_Object_obj_p3_Other_13(Ctx& c) { note_hit(c); }
void gml_Object_obj_p3_Other_1(Ctx& c) { note_boundary(c); }
void gml_Object_obj_p3_Collision_20(Ctx& c) { note_autoplay(c, lane3); }

void gml_Object_obj_p4_Create_0(Ctx& c) { note_create(c, lane4); }
void gml_Object_obj_p4_Other_14(Ctx& c) { note_hit(c); }
void gml_Object_obj_p4_Other_1(Ctx& c) { note_boundary(c); }
void gml_Object_obj_p4_Collision_20(Ctx& c) { note_autoplay(c, lane4); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_p1_Create_0),
    QS_HANDLER(gml_Object_obj_p1_Other_11),
    QS_HANDLER(gml_Object_obj_p1_Other_1),
    QS_HANDLER(gml_Object_obj_p1_Collision_20),
    QS_HANDLER(gml_Object_obj_p2_Create_0),
    QS_HANDLER(gml_Object_obj_p2_Other_12),
    QS_HANDLER(gml_Object_obj_p2_Other_1),
    QS_HANDLER(gml_Object_obj_p2_Collision_20),
    QS_HANDLER(gml_Object_obj_p3_Create_0),
    QS_HANDLER(gml_Object_obj_p3_Other_13),
    QS_HANDLER(gml_Object_obj_p3_Other_1),
    QS_HANDLER(gml_Object_obj_p3_Collision_20),
    QS_HANDLER(gml_Object_obj_p4_Create_0),
    QS_HANDLER(gml_Object_obj_p4_Other_14),
    QS_HANDLER(gml_Object_obj_p4_Other_1),
    QS_HANDLER(gml_Object_obj_p4_Collision_20),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
