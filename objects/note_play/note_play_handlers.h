// The event handlers of note play and scoring: the notes, the judging and
// band lines, the miss line, the score display, the lane buttons, the end of
// a song, the song controllers, the global keys, the autoplay line, the
// "Title Screen" button, the reference lines and the fade-in overlay.
//
// Each handler is named gml_Object_<object>_<event>_<number> after the object
// and event it is bound to (objects/handler_table.cpp binds the names), and is
// written as the object's list of engine operations, in order.
#pragma once

#include "engine/api/handler_api.h"

namespace qs {

// An if-action's result decides a branch when it is greater than 0.5.
inline bool takes_branch(double condition) { return condition > 0.5; }

// Colours (blue-green-red) and drawing settings the handlers pass.
inline constexpr double colour_white = 16777215;  // white
inline constexpr double colour_black = 0;         // black
inline constexpr int font_default = -1;           // no such font: the engine's default
inline constexpr int halign_left = 0;             // left alignment

// Notes obj_p1 to obj_p4 (obj_p1_p4.cpp).
void gml_Object_obj_p1_Create_0(Ctx& c);       // sound and fall
void gml_Object_obj_p1_Other_11(Ctx& c);       // the hit (user event 1)
void gml_Object_obj_p1_Other_1(Ctx& c);        // intersect boundary: show
void gml_Object_obj_p1_Collision_20(Ctx& c);   // autoplay line
void gml_Object_obj_p2_Create_0(Ctx& c);       // sound and fall
void gml_Object_obj_p2_Other_12(Ctx& c);       // the hit (user event 2)
void gml_Object_obj_p2_Other_1(Ctx& c);        // intersect boundary: show
void gml_Object_obj_p2_Collision_20(Ctx& c);   // autoplay line
void gml_Object_obj_p3_Create_0(Ctx& c);       // sound and fall
void gml_Object_obj_p3_Other_13(Ctx& c);       // the hit (user event 3)
void gml_Object_obj_p3_Other_1(Ctx& c);        // intersect boundary: show
void gml_Object_obj_p3_Collision_20(Ctx& c);   // autoplay line
void gml_Object_obj_p4_Create_0(Ctx& c);       // sound and fall
void gml_Object_obj_p4_Other_14(Ctx& c);       // the hit (user event 4)
void gml_Object_obj_p4_Other_1(Ctx& c);        // intersect boundary: show
void gml_Object_obj_p4_Collision_20(Ctx& c);   // autoplay line

// The unused lane-3 note variant (obj_p3_sp1.cpp).
void gml_Object_obj_p3_sp1_Create_0(Ctx& c);   // parent's Create, then its sound

// Judging line and band lines (obj_sc1_sc4_line.cpp).
void gml_Object_obj_sc1_line_Draw_0(Ctx& c);         // drawn while guide lines show
void gml_Object_obj_sc2_line_Draw_0(Ctx& c);         // drawn while guide lines show
void gml_Object_obj_sc3_line_Draw_0(Ctx& c);         // drawn while guide lines show
void gml_Object_obj_sc4_line_Draw_0(Ctx& c);         // drawn while guide lines show
void gml_Object_obj_sc1_line_KeyPress_112(Ctx& c);   // F1: lane 1
void gml_Object_obj_sc1_line_KeyPress_81(Ctx& c);    // Q: lane 1
void gml_Object_obj_sc1_line_KeyPress_49(Ctx& c);    // 1: lane 1
void gml_Object_obj_sc1_line_KeyPress_113(Ctx& c);   // F2: lane 2
void gml_Object_obj_sc1_line_KeyPress_87(Ctx& c);    // W: lane 2
void gml_Object_obj_sc1_line_KeyPress_50(Ctx& c);    // 2: lane 2
void gml_Object_obj_sc1_line_KeyPress_114(Ctx& c);   // F3: lane 3
void gml_Object_obj_sc1_line_KeyPress_69(Ctx& c);    // E: lane 3
void gml_Object_obj_sc1_line_KeyPress_51(Ctx& c);    // 3: lane 3
void gml_Object_obj_sc1_line_KeyPress_115(Ctx& c);   // F4: lane 4
void gml_Object_obj_sc1_line_KeyPress_82(Ctx& c);    // R: lane 4
void gml_Object_obj_sc1_line_KeyPress_52(Ctx& c);    // 4: lane 4

// Miss line (obj_del_line.cpp).
void gml_Object_obj_del_line_Collision_5(Ctx& c);   // reference line landing on it
void gml_Object_obj_del_line_Collision_3(Ctx& c);   // missed lane-4 note
void gml_Object_obj_del_line_Collision_2(Ctx& c);   // missed lane-3 note
void gml_Object_obj_del_line_Collision_1(Ctx& c);   // missed lane-2 note
void gml_Object_obj_del_line_Collision_0(Ctx& c);   // missed lane-1 note

// Score display (obj_score_display.cpp).
void gml_Object_obj_score_display_Other_4(Ctx& c);  // room start: zero everything
void gml_Object_obj_score_display_Draw_0(Ctx& c);   // score and combo texts

// Lane buttons obj_b1 to obj_b4 (obj_b1_b4.cpp).
void gml_Object_obj_b1_Create_0(Ctx& c);        // half transparent
void gml_Object_obj_b1_KeyPress_112(Ctx& c);    // shrink
void gml_Object_obj_b1_KeyPress_81(Ctx& c);     // shrink
void gml_Object_obj_b1_KeyPress_49(Ctx& c);     // shrink
void gml_Object_obj_b1_KeyRelease_112(Ctx& c);  // full size
void gml_Object_obj_b1_KeyRelease_81(Ctx& c);   // full size
void gml_Object_obj_b1_KeyRelease_49(Ctx& c);   // full size
void gml_Object_obj_b2_Create_0(Ctx& c);        // half transparent
void gml_Object_obj_b2_KeyPress_113(Ctx& c);    // shrink
void gml_Object_obj_b2_KeyPress_87(Ctx& c);     // shrink
void gml_Object_obj_b2_KeyPress_50(Ctx& c);     // shrink
void gml_Object_obj_b2_KeyRelease_113(Ctx& c);  // full size
void gml_Object_obj_b2_KeyRelease_87(Ctx& c);   // full size
void gml_Object_obj_b2_KeyRelease_50(Ctx& c);   // full size
void gml_Object_obj_b3_Create_0(Ctx& c);        // half transparent
void gml_Object_obj_b3_KeyPress_114(Ctx& c);    // shrink
void gml_Object_obj_b3_KeyPress_69(Ctx& c);     // shrink
void gml_Object_obj_b3_KeyPress_51(Ctx& c);     // shrink
void gml_Object_obj_b3_KeyRelease_114(Ctx& c);  // full size
void gml_Object_obj_b3_KeyRelease_69(Ctx& c);   // full size
void gml_Object_obj_b3_KeyRelease_51(Ctx& c);   // full size
void gml_Object_obj_b4_Create_0(Ctx& c);        // half transparent
void gml_Object_obj_b4_KeyPress_115(Ctx& c);    // shrink
void gml_Object_obj_b4_KeyPress_82(Ctx& c);     // shrink
void gml_Object_obj_b4_KeyPress_52(Ctx& c);     // shrink
void gml_Object_obj_b4_KeyRelease_115(Ctx& c);  // full size
void gml_Object_obj_b4_KeyRelease_82(Ctx& c);   // full size
void gml_Object_obj_b4_KeyRelease_52(Ctx& c);   // full size

// End of song (obj_end_line.cpp, obj_endline_fade.cpp).
void gml_Object_obj_end_line_Create_0(Ctx& c);        // fall with the notes
void gml_Object_obj_end_line_Collision_28(Ctx& c);    // at the judging line: a fade
void gml_Object_obj_end_line_Draw_0(Ctx& c);          // drawn while guide lines show
void gml_Object_obj_endline_fade_Create_0(Ctx& c);    // transparent black sheet
void gml_Object_obj_endline_fade_Step_0(Ctx& c);      // darken; at 1, the song menu

// Song controllers (obj_song_controllers.cpp).
void gml_Object_obj_song_Velloran_Glimmerholt_Other_4(Ctx& c);     // start song 1
void gml_Object_obj_song_Velloran_Glimmerholt_Other_5(Ctx& c);     // stop song 1
void gml_Object_obj_song_Brindlemay_sprocketsong_Other_4(Ctx& c);  // start song 2
void gml_Object_obj_song_Brindlemay_sprocketsong_Other_5(Ctx& c);  // stop song 2
void gml_Object_obj_song_Ostrevane_Pomarind_Other_4(Ctx& c);       // start song 3
void gml_Object_obj_song_Ostrevane_Pomarind_Other_5(Ctx& c);       // stop song 3
void gml_Object_obj_song_Brackenfold_Wobbleferry_Other_4(Ctx& c);  // start song 4
void gml_Object_obj_song_Brackenfold_Wobbleferry_Other_5(Ctx& c);  // stop song 4
void gml_Object_obj_song_KRV_Tindlemoor_Other_4(Ctx& c);           // start song 5
void gml_Object_obj_song_KRV_Tindlemoor_Other_5(Ctx& c);           // stop song 5

// Global keys (obj_global_vars.cpp).
void gml_Object_obj_global_vars_Create_0(Ctx& c);      // both switches off
void gml_Object_obj_global_vars_Other_4(Ctx& c);       // room start: stop the chant
void gml_Object_obj_global_vars_KeyPress_121(Ctx& c);  // F10: restart
void gml_Object_obj_global_vars_KeyPress_84(Ctx& c);   // T: toggle guide lines
void gml_Object_obj_global_vars_KeyPress_80(Ctx& c);   // P: toggle autoplay

// Autoplay line (obj_autoplay_line.cpp).
void gml_Object_obj_autoplay_line_Draw_0(Ctx& c);  // line and autoplay state text

// "Title Screen" button (obj_reset_button.cpp).
void gml_Object_obj_reset_button_Mouse_4(Ctx& c);  // click: the title screen
void gml_Object_obj_reset_button_Draw_0(Ctx& c);   // button and label

// Reference lines (obj_ref_line_hor.cpp, obj_ref_line_vert.cpp).
void gml_Object_obj_ref_line_hor_Create_0(Ctx& c);      // fall, not yet numbered
void gml_Object_obj_ref_line_hor_Collision_21(Ctx& c);  // counting strip: number it
void gml_Object_obj_ref_line_hor_Draw_0(Ctx& c);        // line and number
void gml_Object_obj_ref_line_vert_Create_0(Ctx& c);     // removes itself

// Fade-in overlay (obj_title_fade_in.cpp).
void gml_Object_obj_title_fade_in_Create_0(Ctx& c);  // cover the room
void gml_Object_obj_title_fade_in_Step_0(Ctx& c);    // fade; gone below 0

}  // namespace qs
