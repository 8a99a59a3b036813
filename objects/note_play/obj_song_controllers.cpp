// obj_song_Velloran_Glimmerholt, obj_song_Brindlemay_sprocketsong,
// obj_song_Ostrevane_Pomarind, obj_song_Brackenfold_Wobbleferry,
// obj_song_KRV_Tindlemoor: the song controllers, one per song room. Each plays
// its room's song once from the start at Room Start and stops it at Room End,
// however the room is left, so at most one copy of a song ever plays.
//
// Fields: none. Events: Room Start (Other 4), Room End (Other 5).
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// Room Start: stop any copy still sounding, then play the song once.
void song_room_start(Ctx& c, int song) {
    action_end_sound(c, song);
    action_sound(c, song, 0);
}

// Room End: the song stops with its room.
void song_room_end(Ctx& c, int song) { action_end_sound(c, song); }

void gml_Object_obj_song_Velloran_Glimmerholt_Other_4(Ctx& c) {
    song_room_start(c, songs_Velloran_Glimmerholt);
}
void gml_Object_obj_song_Velloran_Glimmerholt_Other_5(Ctx& c) {
    song_room_end(c, songs_Velloran_Glimmerholt);
}

void gml_Object_obj_song_Brindlemay_sprocketsong_Other_4(Ctx& c) {
    song_room_start(c, songs_Brindlemay_sprocketsong);
}
void gml_Object_obj_song_Brindlemay_sprocketsong_Other_5(Ctx& c) {
    song_room_end(c, songs_Brindlemay_sprocketsong);
}

void gml_Object_obj_song_Ostrevane_Pomarind_Other_4(Ctx& c) {
    song_room_start(c, songs_Ostrevane_Pomarind);
}
void gml_Object_obj_song_Ostrevane_Pomarind_Other_5(Ctx& c) {
    song_room_end(c, songs_Ostrevane_Pomarind);
}

void gml_Object_obj_song_Brackenfold_Wobbleferry_Other_4(Ctx& c) {
    song_room_start(c, songs_Brackenfold_Wobbleferry);
}
void gml_Object_obj_song_Brackenfold_Wobbleferry_Other_5(Ctx& c) {
    song_room_end(c, songs_Brackenfold_Wobbleferry);
}

void gml_Object_obj_song_KRV_Tindlemoor_Other_4(Ctx& c) {
    song_room_start(c, songs_KRV_Tindlemoor);
}
void gml_Object_obj_song_KRV_Tindlemoor_Other_5(Ctx& c) { song_room_end(c, songs_KRV_Tindlemoor); }

constexpr HandlerEntry handlers[] = {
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
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
