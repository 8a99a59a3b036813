// obj_title_song: the title song player. The intro's hand-over creates it in
// rm_title_screen; it plays the recording chosen in room 0 (the sound index in
// titlesong), looped at priority 100, and stops it when the room ends, however
// it ends, so a title song never sounds outside the title screen and never
// twice at once.
//
// Fields: none; it reads the global titlesong, which does not change while the
// title screen runs. Events: Create; Room End (Other 5).
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// Above every other sound of the game, which all play at priority 1.
constexpr double title_song_priority = 100;

// The chosen recording's sound index.
int chosen_recording(Ctx& c) { return static_cast<int>(global_get(c, titlesong)); }

// Create: the chosen recording from its beginning, looped.
void gml_Object_obj_title_song_Create_0(Ctx& c) {
    const int recording = chosen_recording(c);
    audio_stop_sound(c, recording);
    audio_play_sound(c, recording, title_song_priority, 1);
}

// Room End: the song ends with its room.
void gml_Object_obj_title_song_Other_5(Ctx& c) { audio_stop_sound(c, chosen_recording(c)); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_title_song_Create_0),
    QS_HANDLER(gml_Object_obj_title_song_Other_5),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
