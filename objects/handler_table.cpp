// The one table that binds every handler name to its function. The engine
// resolves each name gml_Object_<object>_<event>_<number> to that object's
// event when it starts.
#include <span>

#include "engine/core/handover.h"
#include "objects/handover.h"
#include "objects/note_play/note_play_handlers.h"

namespace qs {
namespace {

// Pairs handler names with function addresses at compile time and hands the result out as a
// read-only view. The macro builds each row, the rows form a constant array private to this file,
// and game_handler_table is the way to reach it from outside. Nothing is registered, sorted or
// allocated at run time, so the table is ready before any static initialiser runs. The macro
// writes the text and the address from a single token: QS_HANDLER(gml_Object_obj_p1_Create_0)
// gives HandlerEntry{"gml_Object_obj_p1_Create_0", &gml_Object_obj_p1_Create_0}. Renaming a
// function therefore means changing its row too, and a misspelt row does not compile.
#define QS_HANDLER(name) HandlerEntry{#name, &name}

// A handler that is declared but not listed still compiles, yet gets no entry here, so a new
// handler needs its own row. Rows are grouped by object and not sorted by name: Other_11 of obj_p1
// stands before its Other_1, so a binary search by name would miss entries. The event number is
// part of the name, and similar objects can differ in it: obj_p1 to obj_p4 use Other_11, 12, 13
// and 14, so copying a row takes more than a new object name. Key numbers recur across objects:
// 112, 81 and 49 appear as press and release on obj_b1, and as press on obj_sc1_line, which lists
// the presses of all four obj_b objects.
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
    QS_HANDLER(gml_Object_obj_p3_sp1_Create_0),
    QS_HANDLER(gml_Object_obj_sc1_line_Draw_0),
    QS_HANDLER(gml_Object_obj_sc2_line_Draw_0),
    QS_HANDLER(gml_Object_obj_sc3_line_Draw_0),
    QS_HANDLER(gml_Object_obj_sc4_line_Draw_0),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_112),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_81),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_49),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_113),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_87),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_50),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_114),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_69),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_51),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_115),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_82),
    QS_HANDLER(gml_Object_obj_sc1_line_KeyPress_52),
    QS_HANDLER(gml_Object_obj_del_line_Collision_5),
    QS_HANDLER(gml_Object_obj_del_line_Collision_3),
    QS_HANDLER(gml_Object_obj_del_line_Collision_2),
    QS_HANDLER(gml_Object_obj_del_line_Collision_1),
    QS_HANDLER(gml_Object_obj_del_line_Collision_0),
    QS_HANDLER(gml_Object_obj_score_display_Other_4),
    QS_HANDLER(gml_Object_obj_score_display_Draw_0),
    QS_HANDLER(gml_Object_obj_b1_Create_0),
    QS_HANDLER(gml_Object_obj_b1_KeyPress_112),
    QS_HANDLER(gml_Object_obj_b1_KeyPress_81),
    QS_HANDLER(gml_Object_obj_b1_KeyPress_49),
    QS_HANDLER(gml_Object_obj_b1_KeyRelease_112),
    QS_HANDLER(gml_Object_obj_b1_KeyRelease_81),
    QS_HANDLER(gml_Object_obj_b1_KeyRelease_49),
    QS_HANDLER(gml_Object_obj_b2_Create_0),
    QS_HANDLER(gml_Object_obj_b2_KeyPress_113),
    QS_HANDLER(gml_Object_obj_b2_KeyPress_87),
    QS_HANDLER(gml_Object_obj_b2_KeyPress_50),
    QS_HANDLER(gml_Object_obj_b2_KeyRelease_113),
    QS_HANDLER(gml_Object_obj_b2_KeyRelease_87),
    QS_HANDLER(gml_Object_obj_b2_KeyRelease_50),
    QS_HANDLER(gml_Object_obj_b3_Create_0),
    QS_HANDLER(gml_Object_obj_b3_KeyPress_114),
    QS_HANDLER(gml_Object_obj_b3_KeyPress_69),
    QS_HANDLER(gml_Object_obj_b3_KeyPress_51),
    QS_HANDLER(gml_Object_obj_b3_KeyRelease_114),
    QS_HANDLER(gml_Object_obj_b3_KeyRelease_69),
    QS_HANDLER(gml_Object_obj_b3_KeyRelease_51),
    QS_HANDLER(gml_Object_obj_b4_Create_0),
    QS_HANDLER(gml_Object_obj_b4_KeyPress_115),
    QS_HANDLER(gml_Object_obj_b4_KeyPress_82),
    QS_HANDLER(gml_Object_obj_b4_KeyPress_52),
    QS_HANDLER(gml_Object_obj_b4_KeyRelease_115),
    QS_HANDLER(gml_Object_obj_b4_KeyRelease_82),
    QS_HANDLER(gml_Object_obj_b4_KeyRelease_52),
    QS_HANDLER(gml_Object_obj_end_line_Create_0),
    QS_HANDLER(gml_Object_obj_end_line_Collision_28),
    QS_HANDLER(gml_Object_obj_end_line_Draw_0),
    QS_HANDLER(gml_Object_obj_endline_fade_Create_0),
    QS_HANDLER(gml_Object_obj_endline_fade_Step_0),
    QS_HANDLER(gml_Object_obj_song_Velloran_Glimmerholt_Other_4),
    QS_HANDLER(gml_Object_obj_song_Velloran_Glimmerholt_Other_5),
    QS_HANDLER(gml_Object_obj_song_Brindlemay_sprocketsong_Other_4),
    QS_HANDLER(gml_Object_obj_song_Brindlemay_sprocketsong_Other_5),
    QS_HANDLER(gml_Object_obj_song_Ostrevane_Pomarind_Other_4),
    QS_HANDLER(gml_Object_obj_song_Ostrevane_Pomarind_Other_5),
    QS_HANDLER(gml_Object_obj_song_Brackenfold_Wobbleferry_Other_4),
    QS_HANDLER(gml_Object_obj_song_Brackenfold_Wobbleferry_Other_5),
    QS_HANDLER(gml_Object_obj_song_KRV_Tindlemoor_Other_4),
    QS_HANDLER(gml_Object_obj_song_KRV_Tindlemoor_Other_5),
    QS_HANDLER(gml_Object_obj_global_vars_Create_0),
    QS_HANDLER(gml_Object_obj_global_vars_Other_4),
    QS_HANDLER(gml_Object_obj_global_vars_KeyPress_121),
    QS_HANDLER(gml_Object_obj_global_vars_KeyPress_84),
    QS_HANDLER(gml_Object_obj_global_vars_KeyPress_80),
    QS_HANDLER(gml_Object_obj_autoplay_line_Draw_0),
    QS_HANDLER(gml_Object_obj_reset_button_Mouse_4),
    QS_HANDLER(gml_Object_obj_reset_button_Draw_0),
    QS_HANDLER(gml_Object_obj_ref_line_hor_Create_0),
    QS_HANDLER(gml_Object_obj_ref_line_hor_Collision_21),
    QS_HANDLER(gml_Object_obj_ref_line_hor_Draw_0),
    QS_HANDLER(gml_Object_obj_ref_line_vert_Create_0),
    QS_HANDLER(gml_Object_obj_title_fade_in_Create_0),
    QS_HANDLER(gml_Object_obj_title_fade_in_Step_0),
};

#undef QS_HANDLER

}  // namespace

// The span takes its length from the array type, so adding or removing a row needs no count
// changed here. It copies nothing and owns nothing: it stays valid for the whole run because the
// array has static storage, and would dangle if the array became a local of this function. Callers
// get the rows in the order written above.
std::span<const HandlerEntry> game_handler_table() { return handlers; }

}  // namespace qs
