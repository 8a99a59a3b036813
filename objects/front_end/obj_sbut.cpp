// obj_sbut_base and the five song buttons of the song menu:
// obj_sbut_Velloran_Glimmerholt, obj_sbut_Brindlemay_sprocketsong,
// obj_sbut_Ostrevane_Pomarind, obj_sbut_Brackenfold_Wobbleferry and
// obj_sbut_KRV_Tindlemoor.
//
// A grey 400 x 50 button with its song's label; a left press on it enters the
// song's room. obj_sbut_base is never placed.
//
// Fields: none of their own (position and sprite only).
// Events: Mouse 4 (left press over the button); Draw.
//
// The six objects share both bodies and differ only by their room and label.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// What sets one song button apart from the others.
struct SongButton {
    int room;
    const char* label;
};

constexpr SongButton base{rm_song_Velloran_Glimmerholt, "Velloran - Glimmerholt"};
constexpr SongButton song1{rm_song_Velloran_Glimmerholt, "Velloran - Glimmerholt (excerpt)"};
constexpr SongButton song2{rm_song_Brindlemay_sprocketsong, "Brindlemay - Sprocketsong"};
constexpr SongButton song3{rm_song_Ostrevane_Pomarind, "Ostrevane - Pomarind"};
constexpr SongButton song4{rm_song_Brackenfold_Wobbleferry, "Brackenfold - Wobbleferry"};
constexpr SongButton song5{rm_song_KRV_Tindlemoor, "KRV - Tindlemoor"};

// Mouse 4: into the song's room.
void button_press(Ctx& c, const SongButton& b) { action_another_room(c, b.room); }

// Draw: the button, and over it the label in white in whatever font the last
// drawing left selected.
void button_draw(Ctx& c, const SongButton& b) {
    action_set_relative(c, 1);
    draw_self(c);
    action_color(c, colour_white);
    action_draw_text(c, b.label, 10, 15);
    action_set_relative(c, 0);
}

void gml_Object_obj_sbut_base_Mouse_4(Ctx& c) { button_press(c, base); }
void gml_Object_obj_sbut_base_Draw_0(Ctx& c) { button_draw(c, base); }

void gml_Object_obj_sbut_Velloran_Glimmerholt_Mouse_4(Ctx& c) { button_press(c, song1); }
void gml_Object_obj_sbut_Velloran_Glimmerholt_Draw_0(Ctx& c) { button_draw(c, song1); }

void gml_Object_obj_sbut_Brindlemay_sprocketsong_Mouse_4(Ctx& c) { button_press(c, song2); }
void gml_Object_obj_sbut_Brindlemay_sprocketsong_Draw_0(Ctx& c) { button_draw(c, song2); }

void gml_Object_obj_sbut_Ostrevane_Pomarind_Mouse_4(Ctx& c) { button_press(c, song3); }
void gml_Object_obj_sbut_Ostrevane_Pomarind_Draw_0(Ctx& c) { button_draw(c, song3); }

void gml_Object_obj_sbut_Brackenfold_Wobbleferry_Mouse_4(Ctx& c) { button_press(c, song4); }
void gml_Object_obj_sbut_Brackenfold_Wobbleferry_Draw_0(Ctx& c) { button_draw(c, song4); }

void gml_Object_obj_sbut_KRV_Tindlemoor_Mouse_4(Ctx& c) { button_press(c, song5); }
void gml_Object_obj_sbut_KRV_Tindlemoor_Draw_0(Ctx& c) { button_draw(c, song5); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_sbut_base_Mouse_4),
    QS_HANDLER(gml_Object_obj_sbut_base_Draw_0),
    QS_HANDLER(gml_Object_obj_sbut_Velloran_Glimmerholt_Mouse_4),
    QS_HANDLER(gml_Object_obj_sbut_Velloran_Glimmerholt_Draw_0),
    QS_HANDLER(gml_Object_obj_sbut_Brindlemay_sprocketsong_Mouse_4),
    QS_HANDLER(gml_Object_obj_sbut_Brindlemay_sprocketsong_Draw_0),
    QS_HANDLER(gml_Object_obj_sbut_Ostrevane_Pomarind_Mouse_4),
    QS_HANDLER(gml_Object_obj_sbut_Ostrevane_Pomarind_Draw_0),
    QS_HANDLER(gml_Object_obj_sbut_Brackenfold_Wobbleferry_Mouse_4),
    QS_HANDLER(gml_Object_obj_sbut_Brackenfold_Wobbleferry_Draw_0),
    QS_HANDLER(gml_Object_obj_sbut_KRV_Tindlemoor_Mouse_4),
    QS_HANDLER(gml_Object_obj_sbut_KRV_Tindlemoor_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
