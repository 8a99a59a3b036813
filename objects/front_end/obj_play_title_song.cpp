// obj_play_title_song_dirty, obj_play_title_song_clean: the two buttons of
// rm_title_song_warning. Holding the left button over one (pressed there or
// dragged onto it) chooses its recording of the title song: the question is
// hidden, titlesong takes the recording's sound index and the game goes on to
// rm_title_screen. The room change ends the step, so the choice is made once.
//
// Placed at scale (0.4, 1.25) of spr_button, each clicks in columns 24-183
// (dirty) or 232-391 (clean) and rows 256-317.
//
// Fields: none of their own; they write the global titlesong. Events: Mouse 0
// (left button held over the button); Draw.
//
// The two differ only by the recording, the label, and the uncensored one's
// "  (recommended)" line beneath it.
#include <string_view>

#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// What sets one button apart from the other.
struct TitleSongButton {
    int recording;           // the sound index stored in titlesong
    std::string_view label;  // its leading blanks belong to it
    bool recommended;        // draws "  (recommended)" below itself
};

constexpr TitleSongButton dirty{title_song, "    NSFW", true};
constexpr TitleSongButton clean{title_song_clean, "   CLEAN", false};

// Mouse 0: the choice.
void choose(Ctx& c, const TitleSongButton& button) {
    with(c, obj_title_song_warning, [](Ctx& w) { builtin_variable_set(w, Builtin::visible, 0); });
    global_set(c, titlesong, button.recording);
    action_another_room(c, rm_title_screen);
}

// Draw: the button, its label, and the recommendation; relative throughout, so
// the texts stand at offsets from the button's corner.
void draw_button(Ctx& c, const TitleSongButton& button) {
    action_set_relative(c, 1);
    draw_self(c);
    action_color(c, colour_white);
    action_font(c, font1_big_, halign_left);
    action_draw_text(c, button.label, 14, 15);
    if (button.recommended) {
        action_font(c, font0, halign_left);
        action_draw_text(c, "  (recommended)", 10, 70);
    }
    action_set_relative(c, 0);
}

void gml_Object_obj_play_title_song_dirty_Mouse_0(Ctx& c) { choose(c, dirty); }
void gml_Object_obj_play_title_song_dirty_Draw_0(Ctx& c) { draw_button(c, dirty); }

void gml_Object_obj_play_title_song_clean_Mouse_0(Ctx& c) { choose(c, clean); }
void gml_Object_obj_play_title_song_clean_Draw_0(Ctx& c) { draw_button(c, clean); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_play_title_song_dirty_Mouse_0),
    QS_HANDLER(gml_Object_obj_play_title_song_dirty_Draw_0),
    QS_HANDLER(gml_Object_obj_play_title_song_clean_Mouse_0),
    QS_HANDLER(gml_Object_obj_play_title_song_clean_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
