// The game's handlers against the game data: every handler in the table
// binds to an object's event, and the objects have handlers for exactly the
// events listed below. An object file whose handler is left out of its table,
// or listed under the wrong event, fails here by name.
//
// A new handler goes into its object's line below.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include "engine/audio/audio_out.h"
#include "engine/core/engine.h"
#include "engine/data/loader.h"
#include "engine/gfx/graphics.h"
#include "objects/game_handover.h"

namespace qs {
namespace {

// One expected object and its events. The test joins the two parts into handler names as
// "gml_Object_" + object + "_" + event, so the row {"obj_autoplay_line", "Draw_0"} stands for
// gml_Object_obj_autoplay_line_Draw_0. Both parts must match the handler's spelling exactly, case
// included.
struct ObjectEvents {
    const char* object;
    // Read back with operator>>, so line breaks between the pieces of a long list do not matter,
    // but the blank between two events does. Where a list spans several literals, as for
    // obj_sc1_line, the blank before the closing quote keeps KeyPress_50 and KeyPress_51 from
    // running together.
    const char* events;  // <event>_<number> as handler names spell them, blank-separated
};

// Kept by hand rather than derived from the handlers, so that a handler dropped by mistake still
// has a row here that misses it. The order of rows, and of events within a row, has no effect on
// the result.
const ObjectEvents game_events[] = {
    {"obj_KRV_logo", "Alarm_0 Alarm_1 Alarm_11 Alarm_2 Alarm_3 Alarm_4 Create_0"},
    {"obj_KRV_logo_K", "Create_0 KeyPress_13 KeyPress_32 Mouse_53 Other_8"},
    {"obj_KRV_logo_R", "Create_0 Other_8"},
    {"obj_KRV_logo_V", "Alarm_0 Create_0 Other_8"},
    {"obj_autoplay_line", "Draw_0"},
    {"obj_b1",
     "Create_0 KeyPress_112 KeyPress_49 KeyPress_81 KeyRelease_112 KeyRelease_49 KeyRelease_81"},
    {"obj_b2",
     "Create_0 KeyPress_113 KeyPress_50 KeyPress_87 KeyRelease_113 KeyRelease_50 KeyRelease_87"},
    {"obj_b3",
     "Create_0 KeyPress_114 KeyPress_51 KeyPress_69 KeyRelease_114 KeyRelease_51 KeyRelease_69"},
    {"obj_b4",
     "Create_0 KeyPress_115 KeyPress_52 KeyPress_82 KeyRelease_115 KeyRelease_52 KeyRelease_82"},
    {"obj_brackenfold_girl", "Create_0 Destroy_0 Step_0"},
    {"obj_brindlemay", "Create_0 Destroy_0 Step_0"},
    {"obj_del_line", "Collision_0 Collision_1 Collision_2 Collision_3 Collision_5"},
    {"obj_dunmerel", "Create_0 Destroy_0 Step_0"},
    {"obj_end_line", "Collision_28 Create_0 Draw_0"},
    {"obj_endline_fade", "Create_0 Step_0"},
    {"obj_game_title", "Alarm_1 Create_0 Mouse_53 Step_0"},
    {"obj_global_vars", "Create_0 KeyPress_121 KeyPress_80 KeyPress_84 Other_4"},
    {"obj_karaoke_chicks", "Create_0 Destroy_0 Step_0"},
    {"obj_menu_controls_text", "Create_0 Draw_0 Step_0"},
    {"obj_ostrevane", "Create_0 Destroy_0 Step_0"},
    {"obj_p1", "Collision_20 Create_0 Other_1 Other_11"},
    {"obj_p2", "Collision_20 Create_0 Other_1 Other_12"},
    {"obj_p3", "Collision_20 Create_0 Other_1 Other_13"},
    {"obj_p3_sp1", "Create_0"},
    {"obj_p4", "Collision_20 Create_0 Other_1 Other_14"},
    {"obj_play_title_song_clean", "Draw_0 Mouse_0"},
    {"obj_play_title_song_dirty", "Draw_0 Mouse_0"},
    {"obj_preorder_button", "Draw_0 Mouse_4"},
    {"obj_ref_line_hor", "Collision_21 Create_0 Draw_0"},
    {"obj_ref_line_vert", "Create_0"},
    {"obj_reset_button", "Draw_0 Mouse_4"},
    {"obj_sbut_Brackenfold_Wobbleferry", "Draw_0 Mouse_4"},
    {"obj_sbut_Brindlemay_sprocketsong", "Draw_0 Mouse_4"},
    {"obj_sbut_KRV_Tindlemoor", "Draw_0 Mouse_4"},
    {"obj_sbut_Ostrevane_Pomarind", "Draw_0 Mouse_4"},
    {"obj_sbut_Velloran_Glimmerholt", "Draw_0 Mouse_4"},
    {"obj_sbut_base", "Draw_0 Mouse_4"},
    {"obj_sc1_line",
     "Draw_0 KeyPress_112 KeyPress_113 KeyPress_114 KeyPress_115 KeyPress_49 KeyPress_50 "
     "KeyPress_51 KeyPress_52 KeyPress_69 KeyPress_81 KeyPress_82 KeyPress_87"},
    {"obj_sc2_line", "Draw_0"},
    {"obj_sc3_line", "Draw_0"},
    {"obj_sc4_line", "Draw_0"},
    {"obj_score_display", "Draw_0 Other_4"},
    {"obj_song_Brackenfold_Wobbleferry", "Other_4 Other_5"},
    {"obj_song_Brindlemay_sprocketsong", "Other_4 Other_5"},
    {"obj_song_KRV_Tindlemoor", "Other_4 Other_5"},
    {"obj_song_Ostrevane_Pomarind", "Other_4 Other_5"},
    {"obj_song_Velloran_Glimmerholt", "Other_4 Other_5"},
    {"obj_title_fade_in", "Create_0 Step_0"},
    {"obj_title_krv_pixelized", "Create_0 Step_0"},
    {"obj_title_presents", "Alarm_0 Alarm_1 Alarm_10 Alarm_11 Alarm_2 Alarm_3 Alarm_4 Create_0"},
    {"obj_title_song", "Create_0 Other_5"},
    {"obj_title_song_warning", "Draw_0"},
    {"obj_title_start_button", "Create_0 Draw_0 KeyPress_1 Mouse_4 Step_0"},
    {"obj_title_text", "Create_0 Draw_0"},
    {"obj_velloran", "Create_0 Destroy_0 Step_0"},
};

// Checks in two stages. Building the engine is the one step that brings handlers and game data
// together; after it, names alone are compared, once in each direction, so both a missing and a
// surplus handler fail.
TEST(Handlers, EveryHandlerBindsAndEveryObjectHasExactlyItsEvents) {
    const HandoverRecord& record = game_handover();
    std::string error;
    const std::optional<GameData> data =
        load_game_data(std::span(record.game_data, record.game_data_size), error);
    // Stops the test here, since the engine below dereferences the optional.
    ASSERT_TRUE(data) << error;
    // Declared before the engine, which is given their addresses, so that they are destroyed after
    // it.
    NullGraphics graphics;
    SilentAudio audio;
    const Engine engine(*data, record, Services{&graphics, &audio, nullptr});
    // The message is evaluated only on failure, when fatal() holds a value to dereference.
    ASSERT_FALSE(engine.fatal()) << *engine.fatal();

    std::set<std::string> expected;
    for (const ObjectEvents& o : game_events) {
        std::istringstream events(o.events);
        for (std::string event; events >> event;) {
            // insert() reports false for a name already in the set. Without this check a repeated
            // event, in one row or in two rows of the same object, would vanish silently in the
            // set.
            EXPECT_TRUE(expected.insert(std::string("gml_Object_") + o.object + "_" + event).second)
                << o.object << " " << event << " is listed twice";
        }
    }
    std::set<std::string> bound;
    for (const HandlerEntry& h : record.handlers) {
        bound.insert(h.name);
    }
    // EXPECT rather than ASSERT, so one run names all the missing handlers instead of stopping at
    // the first.
    for (const std::string& name : expected) {
        EXPECT_TRUE(bound.contains(name)) << "no handler " << name;
    }
    // The opposite direction: a handler that binds properly still fails here until its event is in
    // the table.
    for (const std::string& name : bound) {
        EXPECT_TRUE(expected.contains(name))
            << "handler " << name << " is not an event of the game";
    }
}

}  // namespace
}  // namespace qs
