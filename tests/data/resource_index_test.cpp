// The real game tables under the repository: every index the game's code is
// compiled against, the properties of a few objects and sounds, and the
// generated constants of resource_ids.h agreeing with the tables.
#include <gtest/gtest.h>

#include "resource_ids.h"
#include "tools/packer/sources.h"

namespace qs {
namespace {

// Compares the repository's tables with values written out by hand, so that an edit which moves or
// alters a row the game depends on makes a test fail. The tables are read once, on the first call
// of tables(), and the tests share that result without changing it, so they can run in any order.
// StatedIndex finds rows by name and checks their positions, while the later tests go the other
// way and use the generated constants as positions to check the contents. A failed read is
// reported once, and later tests then work on an empty GameData.
const GameData& tables() {
    // A local static is initialised a single time, so the lambda's file reading and its failure
    // message are not repeated for each of the many parameterised tests.
    static const GameData data = [] {
        std::string error;
        auto d = read_source_tables(QS_REPO_ROOT, error);
        EXPECT_TRUE(d) << error;
        return d ? std::move(*d) : GameData{};
    }();
    return data;
}

// Works for any table whose rows have a `name`. The position in the vector is the resource's
// index, so the first match is returned; -1 means that no row has the name.
template <typename T>
int index_of(const std::vector<T>& table, const std::string& name) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// `kind` chooses the table to search and must be one of the words tested in HoldsInTheTables;
// `index` is the position the name must have there.
struct Stated {
    const char* kind;
    const char* name;
    int index;
};

class StatedIndex : public ::testing::TestWithParam<Stated> {};

TEST_P(StatedIndex, HoldsInTheTables) {
    const GameData& d = tables();
    // Copied into strings so that == below compares the text and not two pointers.
    const std::string kind = GetParam().kind;
    const std::string name = GetParam().name;
    // Tells two mistakes apart: -2 remains when the kind is not one of those below, whereas -1
    // comes from index_of when the name is missing. Listed indices start at 0, so neither can pass
    // by accident.
    int found = -2;
    if (kind == "object")
        found = index_of(d.objects, name);
    if (kind == "sprite")
        found = index_of(d.sprites, name);
    if (kind == "sound")
        found = index_of(d.sounds, name);
    if (kind == "room")
        found = index_of(d.rooms, name);
    if (kind == "font")
        found = index_of(d.fonts, name);
    if (kind == "path")
        found = index_of(d.paths, name);
    if (kind == "background")
        found = index_of(d.backgrounds, name);
    EXPECT_EQ(found, GetParam().index);
}

// Some runs are given by their ends: obj_b1 at 24 and obj_b4 at 27 leave room for two rows between
// them. A row added or removed inside a run moves its end and what follows, which is enough to
// fail. The last listed entry of each kind is that table's last row, so the sizes checked in the
// next test tie in with this list: objects end at 61 and number 62.
const Stated stated[] = {
    {"object", "obj_p1", 0},
    {"object", "obj_p2", 1},
    {"object", "obj_p3", 2},
    {"object", "obj_p4", 3},
    {"object", "obj_p3_sp1", 4},
    {"object", "obj_ref_line_hor", 5},
    {"object", "obj_ref_line_vert", 6},
    {"object", "obj_title_song_warning", 7},
    {"object", "obj_play_title_song_clean", 8},
    {"object", "obj_play_title_song_dirty", 9},
    {"object", "obj_KRV_logo_K", 10},
    {"object", "obj_KRV_logo_R", 11},
    {"object", "obj_KRV_logo_V", 12},
    {"object", "obj_title_fade_in", 13},
    {"object", "obj_KRV_logo", 14},
    {"object", "obj_title_presents", 15},
    {"object", "obj_game_title", 16},
    {"object", "obj_title_krv_pixelized", 17},
    {"object", "obj_title_start_button", 18},
    {"object", "obj_title_text", 19},
    {"object", "obj_autoplay_line", 20},
    {"object", "obj_refcount_line", 21},
    {"object", "obj_reset_button", 22},
    {"object", "obj_global_vars", 23},
    {"object", "obj_b1", 24},
    {"object", "obj_b4", 27},
    {"object", "obj_sc1_line", 28},
    {"object", "obj_sc4_line", 31},
    {"object", "obj_del_line", 32},
    {"object", "obj_end_line", 33},
    {"object", "obj_endline_fade", 34},
    {"object", "obj_score_display", 35},
    {"object", "obj_title_song", 36},
    {"object", "obj_song_Velloran_Glimmerholt", 37},
    {"object", "obj_song_KRV_Tindlemoor", 41},
    {"object", "obj_sbut_base", 42},
    {"object", "obj_sbut_Velloran_Glimmerholt", 43},
    {"object", "obj_sbut_KRV_Tindlemoor", 47},
    {"object", "obj_candy_cane", 48},
    {"object", "obj_christmas_wreath", 49},
    {"object", "obj_preorder_button", 50},
    {"object", "obj_menu_controls_text", 51},
    {"object", "obj_sc1_line_seg", 52},
    {"object", "obj_sc4_line_seg", 55},
    {"object", "obj_ostrevane", 56},
    {"object", "obj_dunmerel", 59},
    {"object", "obj_brackenfold_girl", 61},
    {"sprite", "spr_press1", 4},
    {"sprite", "spr_press4", 7},
    {"sprite", "spr_score1", 8},
    {"sprite", "spr_score4", 11},
    {"sprite", "spr_del_line", 16},
    {"sprite", "spr_refcount_line", 19},
    {"sprite", "spr_ref_line_hor", 20},
    {"sprite", "spr_ref_line_vert", 21},
    {"sprite", "spr_autoplay_line", 22},
    {"sprite", "spr_button", 23},
    {"sprite", "spr_buttonsm", 24},
    {"sprite", "spr_button_preorder", 25},
    {"sprite", "spr_candy_cane", 26},
    {"sprite", "spr_christmas_wreath", 27},
    {"sprite", "spr_additional_content", 28},
    {"sprite", "spr_KRV_logo", 30},
    {"sprite", "spr_KRV_logo_K", 31},
    {"sprite", "spr_KRV_logo_V", 33},
    {"sprite", "spr_title_presents", 35},
    {"sprite", "spr_title_fade_in", 36},
    {"sprite", "spr_ostrevane", 37},
    {"sprite", "spr_brackenfold_girl", 42},
    {"sound", "snd_K_R_V_", 1},
    {"sound", "snd_Q", 2},
    {"sound", "snd_W", 3},
    {"sound", "snd_E", 4},
    {"sound", "snd_R", 5},
    {"sound", "songs_Brindlemay_sprocketsong", 6},
    {"sound", "songs_Velloran_Glimmerholt", 7},
    {"sound", "songs_KRV_Tindlemoor", 8},
    {"sound", "songs_Ostrevane_Pomarind", 9},
    {"sound", "songs_Brackenfold_Wobbleferry", 10},
    {"sound", "title_song", 11},
    {"sound", "title_song_clean", 12},
    {"room", "rm_title_song_warning", 0},
    {"room", "rm_title_screen", 1},
    {"room", "rm_song_menu", 2},
    {"room", "rm_song_base", 3},
    {"room", "rm_song_Velloran_Glimmerholt", 4},
    {"room", "rm_song_Brindlemay_sprocketsong", 5},
    {"room", "rm_song_Ostrevane_Pomarind", 6},
    {"room", "rm_song_Brackenfold_Wobbleferry", 7},
    {"room", "rm_song_KRV_Tindlemoor", 8},
    {"font", "font0", 0},
    {"font", "font1_big_", 1},
    {"path", "path_intro", 0},
    {"path", "path_intro_2", 1},
    {"path", "path_intro_3", 2},
    {"background", "bg_scale", 0},
    {"background", "bg_tamblewick_logo", 1},
    {"background", "bg_pink", 2},
};

INSTANTIATE_TEST_SUITE_P(Table, StatedIndex, ::testing::ValuesIn(stated),
                         [](const auto& param_info) {
                             // The kind goes in front so that a failure shows which table is
                             // wrong, as in object_obj_p1. The result must be unique and hold just
                             // letters, digits and underscores.
                             return std::string(param_info.param.kind) + "_" +
                                    param_info.param.name;
                         });

TEST(GameTables, SizesAndGeneratedConstantsAgree) {
    const GameData& d = tables();
    // Sizes are checked apart from the indices because a row appended at the end of a table moves
    // no other row, and the list above would still pass.
    EXPECT_EQ(d.objects.size(), 62u);
    EXPECT_EQ(d.sprites.size(), 43u);
    EXPECT_EQ(d.sounds.size(), 13u);
    EXPECT_EQ(d.rooms.size(), 9u);
    EXPECT_EQ(d.fonts.size(), 2u);
    EXPECT_EQ(d.paths.size(), 3u);
    EXPECT_EQ(d.backgrounds.size(), 3u);
    // The generated counts are compared as int; the cast avoids mixing signed and unsigned values.
    EXPECT_EQ(resource_count_objects, static_cast<int>(d.objects.size()));
    EXPECT_EQ(resource_count_sprites, static_cast<int>(d.sprites.size()));
    EXPECT_EQ(resource_count_rooms, static_cast<int>(d.rooms.size()));
    // At least one constant of each kind is compared with the row of the same name. If constants
    // and tables were generated from different states, a shifted row would show here.
    EXPECT_EQ(index_of(d.objects, "obj_p3_sp1"), obj_p3_sp1);
    EXPECT_EQ(index_of(d.objects, "obj_global_vars"), obj_global_vars);
    EXPECT_EQ(index_of(d.sprites, "spr_b3"), spr_b3);
    EXPECT_EQ(index_of(d.sounds, "title_song_clean"), title_song_clean);
    EXPECT_EQ(index_of(d.rooms, "rm_song_menu"), rm_song_menu);
    EXPECT_EQ(index_of(d.fonts, "font1_big_"), font1_big_);
    EXPECT_EQ(index_of(d.paths, "path_intro_3"), path_intro_3);
    EXPECT_EQ(index_of(d.backgrounds, "bg_pink"), bg_pink);
}

TEST(GameTables, GameSettings) {
    const GameOptions& o = tables().options;
    EXPECT_EQ(o.window_width, 416);
    EXPECT_EQ(o.window_height, 640);
    EXPECT_EQ(o.room_speed, 30);
    // The first room is held as an index, so it is compared with the generated constant and stays
    // right if the rooms are reordered together with it.
    EXPECT_EQ(o.first_room, rm_title_song_warning);
    // The five flags share one expectation, so a failure says that one of them is off but not
    // which.
    EXPECT_TRUE(o.sizeable && o.minimise_box && o.maximise_box && o.fullscreen_switch &&
                o.show_cursor);
}

// `index` is a generated constant, used directly as a position in the sound table.
struct StatedSound {
    int index;
    SoundKind kind;
    double volume;
};

TEST(GameTables, SoundKindsAndVolumes) {
    // Covers the sounds from snd_K_R_V_ to title_song_clean, which the index list places at 1 to
    // 12. Row 0 is left out.
    const StatedSound sounds[] = {
        {snd_K_R_V_, SoundKind::Embedded, 0.33},
        {snd_Q, SoundKind::Embedded, 0.28},
        {snd_W, SoundKind::Embedded, 0.32},
        {snd_E, SoundKind::Embedded, 0.40},
        {snd_R, SoundKind::Embedded, 0.28},
        {songs_Brindlemay_sprocketsong, SoundKind::Streamed, 0.18},
        {songs_Velloran_Glimmerholt, SoundKind::Streamed, 0.18},
        {songs_KRV_Tindlemoor, SoundKind::Streamed, 0.21},
        {songs_Ostrevane_Pomarind, SoundKind::Streamed, 0.23},
        {songs_Brackenfold_Wobbleferry, SoundKind::Streamed, 0.20},
        {title_song, SoundKind::Streamed, 0.22},
        {title_song_clean, SoundKind::Streamed, 0.26},
    };
    const GameData& d = tables();
    for (const StatedSound& s : sounds) {
        // at() throws when the index is beyond the table, for instance after a failed read, where
        // [] would read out of bounds.
        const Sound& sound = d.sounds.at(static_cast<std::size_t>(s.index));
        EXPECT_EQ(sound.kind, s.kind) << sound.name;
        // The comparison is exact: the number in the table must parse to the same double as the
        // literal here. Trailing zeros make no difference, so 0.40 and 0.4 agree.
        EXPECT_EQ(sound.volume, s.volume) << sound.name;
        if (s.kind == SoundKind::Streamed) {
            // A streamed sound's file must be named after the sound, so title_song has
            // title_song.ogg. Embedded sounds are not held to this.
            EXPECT_EQ(sound.file, sound.name + ".ogg");
        }
    }
}

TEST(GameTables, ObjectProperties) {
    const GameData& d = tables();
    const ObjectDef& vars = d.objects.at(obj_global_vars);
    EXPECT_TRUE(vars.persistent);
    // In the object table -1 stands for no reference, for the sprite here as for the mask further
    // down.
    EXPECT_EQ(vars.sprite, -1);
    const ObjectDef& variant = d.objects.at(obj_p3_sp1);
    // Parent and sprite are stored as indices, so they are compared with generated constants of
    // the matching kind, obj_p3 for an object and spr_b3 for a sprite.
    EXPECT_EQ(variant.parent, obj_p3);
    EXPECT_EQ(variant.sprite, spr_b3);
    EXPECT_FALSE(variant.visible);
    for (int note : {obj_p1, obj_p2, obj_p3, obj_p4}) {
        EXPECT_FALSE(d.objects.at(note).visible);
        EXPECT_EQ(d.objects.at(note).depth, 1);
    }
    EXPECT_EQ(d.objects.at(obj_p4).sprite, spr_press4);
    EXPECT_FALSE(d.objects.at(obj_del_line).visible);
    EXPECT_EQ(d.objects.at(obj_endline_fade).depth, -1);
    EXPECT_EQ(d.objects.at(obj_title_text).depth, -2);
    EXPECT_EQ(d.objects.at(obj_title_start_button).depth, 4);
    EXPECT_EQ(d.objects.at(obj_reset_button).sprite, spr_buttonsm);
    EXPECT_TRUE(d.objects.at(obj_title_song_warning).persistent);
    // No object has a mask of its own, so giving one to a single object is enough to fail here,
    // with its name in the message.
    for (const ObjectDef& o : d.objects)
        EXPECT_EQ(o.mask, -1) << o.name;
}

TEST(GameTables, FrontEndRoomSettings) {
    const GameData& d = tables();
    const Room& warning = d.rooms.at(rm_title_song_warning);
    EXPECT_EQ(warning.colour, 0u);
    // Goes through each slot of the room, so a picture put in a later slot is noticed too.
    for (const BackgroundSlot& slot : warning.backgrounds)
        EXPECT_EQ(slot.background, -1);
    const Room& title = d.rooms.at(rm_title_screen);
    EXPECT_EQ(title.backgrounds[0].background, bg_pink);
    // Slot 0 has a background assigned but is not shown. The two settings are independent, so both
    // are checked.
    EXPECT_FALSE(title.backgrounds[0].visible);
    EXPECT_EQ(title.backgrounds[1].background, bg_tamblewick_logo);
    // 4 is exact in floating point, so plain equality is enough.
    EXPECT_EQ(title.backgrounds[1].vspeed, 4.0f);
    EXPECT_TRUE(title.backgrounds[1].tile_x && title.backgrounds[1].tile_y);
    const Room& menu = d.rooms.at(rm_song_menu);
    EXPECT_EQ(menu.colour, 12632256u);
    EXPECT_TRUE(menu.backgrounds[0].visible && menu.backgrounds[1].visible);
    EXPECT_EQ(menu.backgrounds[1].vspeed, 4.0f);
    EXPECT_EQ(menu.backgrounds[2].background, -1);
    // These three rooms have the same size as the window checked in GameSettings, 416 x 640, and
    // the same speed as its room speed.
    for (int room : {rm_title_song_warning, rm_title_screen, rm_song_menu}) {
        EXPECT_EQ(d.rooms.at(room).width, 416);
        EXPECT_EQ(d.rooms.at(room).height, 640);
        EXPECT_EQ(d.rooms.at(room).speed, 30);
        EXPECT_FALSE(d.rooms.at(room).persistent);
    }
}

TEST(GameTables, SpriteShapes) {
    // The box edges are the positions of the last pixels inside, not one past them: spr_end_line
    // is 416 x 10 and its box ends at 415 and 9.
    struct Shape {
        int sprite, width, height, origin_x, origin_y, left, top, right, bottom;
        std::size_t frames;
    };
    // Where the origin is the centre, the half is rounded down: 55 gives 27 and 247 gives 123. The
    // box may be much smaller than the picture, as for spr_KRV_logo_R, whose box spans 65 to 186
    // of its 247 columns.
    const Shape shapes[] = {
        {spr_press1, 55, 55, 27, 27, 1, 1, 54, 54, 1},
        {spr_b3, 65, 65, 32, 32, 2, 2, 62, 62, 1},
        {spr_score2, 416, 1, 208, 0, 0, 0, 415, 0, 1},
        {spr_ref_line_hor, 416, 1, 0, 0, 1, 0, 414, 0, 1},
        {spr_end_line, 416, 10, 0, 0, 0, 0, 415, 9, 1},
        {spr_KRV_logo_R, 247, 127, 123, 63, 65, 0, 186, 115, 2},
        {spr_title_presents, 416, 640, 0, 0, 169, 128, 252, 144, 2},
        {spr_dunmerel, 349, 445, 0, 0, 3, 0, 348, 444, 1},
    };
    const GameData& d = tables();
    for (const Shape& s : shapes) {
        const Sprite& sp = d.sprites.at(static_cast<std::size_t>(s.sprite));
        // Comparing two vectors puts the eight numbers into one failure message, next to each
        // other. Both lists must keep the same order, since only the position pairs a value with
        // its counterpart.
        EXPECT_EQ(
            std::vector<int>({sp.width,
                              sp.height,
                              sp.origin_x,
                              sp.origin_y,
                              sp.bbox_left,
                              sp.bbox_top,
                              sp.bbox_right,
                              sp.bbox_bottom}),
            std::vector<int>(
                {s.width, s.height, s.origin_x, s.origin_y, s.left, s.top, s.right, s.bottom}))
            << sp.name;
        EXPECT_EQ(sp.frames.size(), s.frames) << sp.name;
    }
}

}  // namespace
}  // namespace qs
