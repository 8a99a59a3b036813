// Builds the instance lists and files of the song rooms (see song_room.h).
#include "tools/roomgen/song_room.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace qs::content {
namespace {

constexpr int column_top = -224;        // the column's nearest line, on a background tile top
constexpr int column_spacing = 256;     // one background tile
constexpr int column_lines = 694;       // k = 0..693, up to y -177632
constexpr int far_positions_end = 725;  // the far positions reach k = 725, y -185824
constexpr int lane_pictures = 694;      // y = -256k for k = 1..694 ...
constexpr int lane_picture_gap = 323;   // ... but for k = 323
constexpr int left_line_top = -2528;    // near every tenth column position
constexpr int left_line_spacing = 2560;
constexpr std::array<int, 4> left_line_x{-432, -416, -400, -368};

int column_y(int k) { return column_top - column_spacing * k; }

Placed left_line(int i) {
    return {"obj_ref_line_hor",
            left_line_x[static_cast<std::size_t>(i % 4)],
            left_line_top - left_line_spacing * i};
}

}  // namespace

std::vector<SongRoomDef> song_room_defs(std::string& error) {
    std::vector<SongRoomDef> defs;
    SongRoomDef base;
    base.index = 3;
    base.name = "rm_song_base";
    base.controller = "obj_song_Velloran_Glimmerholt";
    base.controller_early = true;
    base.fade_in_y = 0;
    base.left_lines = 20;
    base.notes = {{1, -224}, {2, -224}, {3, -224}, {4, -224}};
    defs.push_back(base);

    struct Song {
        const char* controller;
        int fade_in_y;
        std::vector<int> end_lines;
        int left_lines;
    };
    const std::array<Song, 5> songs{{
        {"obj_song_Velloran_Glimmerholt", 0, {-23528, -41440}, 18},
        {"obj_song_Brindlemay_sprocketsong", 0, {-40288, -40568}, 18},
        {"obj_song_Ostrevane_Pomarind", 8, {-33744}, 20},
        {"obj_song_Brackenfold_Wobbleferry", 8, {-28120}, 20},
        {"obj_song_KRV_Tindlemoor", 8, {-11752, -12000}, 6},
    }};
    const std::vector<ChartSpec> specs = song_chart_specs();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        SongRoomDef def;
        def.index = 4 + static_cast<int>(i);
        def.name = specs[i].room;
        def.controller = songs[i].controller;
        def.controller_early = i == 0;
        def.fade_in_y = songs[i].fade_in_y;
        def.end_lines = songs[i].end_lines;
        def.left_lines = songs[i].left_lines;
        def.candy_cane = i == 0;
        def.lane_picture_at_top = i == 0;
        def.far_column_lines = i != 0;
        def.button_among_notes = i == 0;
        def.notes = make_chart(specs[i], error);
        if (def.notes.empty())
            return {};
        defs.push_back(def);
    }
    return defs;
}

std::vector<Placed> song_room_instances(const SongRoomDef& def) {
    std::vector<Placed> list;
    // The furniture, in the order the judging depends on nothing but the
    // drawing does: the score display first, so it is drawn on top.
    list.push_back({"obj_score_display", 16, 32});
    list.push_back({"obj_del_line", 0, 704});
    for (int lane = 0; lane < 4; ++lane)
        list.push_back(
            {"obj_b" + std::to_string(lane + 1), lane_x[static_cast<std::size_t>(lane)], 544});
    list.push_back({"obj_sc1_line", 208, 544});
    list.push_back({"obj_sc2_line", 208, 512});
    list.push_back({"obj_sc2_line", 208, 576});
    list.push_back({"obj_sc3_line", 208, 508});
    list.push_back({"obj_sc3_line", 208, 580});
    list.push_back({"obj_sc4_line", 208, 584});
    list.push_back({"obj_sc4_line", 208, 504});
    if (def.controller_early)
        list.push_back({def.controller, 16, 48});

    for (int k = 0; k < column_lines; ++k)
        list.push_back({"obj_ref_line_hor", 0, column_y(k)});
    list.push_back({"obj_refcount_line", 112, 0});

    // Lane pictures, with the far doubled and tripled column lines among
    // them: two more at the farthest position of the column, two at each
    // position beyond it.
    std::vector<int> far_lines;
    if (def.far_column_lines) {
        far_lines.push_back(column_y(column_lines - 1));
        far_lines.push_back(column_y(column_lines - 1));
        for (int k = column_lines; k <= far_positions_end; ++k) {
            far_lines.push_back(column_y(k));
            far_lines.push_back(column_y(k));
        }
    }
    std::size_t next_far = 0;
    int pictures = 0;
    if (def.lane_picture_at_top)
        list.push_back({"obj_ref_line_vert", 0, column_top});
    for (int k = 1; k <= lane_pictures; ++k) {
        if (k == lane_picture_gap)
            continue;
        list.push_back({"obj_ref_line_vert", 0, -column_spacing * k});
        if (++pictures % 10 == 0 && next_far < far_lines.size())
            list.push_back({"obj_ref_line_hor", 0, far_lines[next_far++]});
    }
    while (next_far < far_lines.size())
        list.push_back({"obj_ref_line_hor", 0, far_lines[next_far++]});

    // The first half of the lines left of the room, then the button and the
    // autoplay line (after the column, so the column's lines draw over the
    // button).
    const int early_left = def.left_lines / 2;
    for (int i = 0; i < early_left; ++i)
        list.push_back(left_line(i));
    const Placed button{"obj_reset_button", 208, 16, 100};
    const Placed autoplay{"obj_autoplay_line", 208, 550, 120};
    if (!def.button_among_notes) {
        list.push_back(button);
        list.push_back(autoplay);
    }

    // The chart, with the rest interleaved.
    const std::size_t half = def.notes.size() / 2;
    for (std::size_t i = 0; i < def.notes.size(); ++i) {
        const Note& n = def.notes[i];
        if (def.candy_cane && n.y < -14782 && (i == 0 || def.notes[i - 1].y >= -14782))
            list.push_back({"obj_candy_cane", -3216, -14782});
        list.push_back(
            {"obj_p" + std::to_string(n.lane), lane_x[static_cast<std::size_t>(n.lane - 1)], n.y});
        if (def.button_among_notes && i + 1 == 10) {
            list.push_back(button);
            list.push_back(autoplay);
        }
        if (i + 1 == half) {
            for (int j = early_left; j < def.left_lines; ++j)
                list.push_back(left_line(j));
            if (!def.controller_early)
                list.push_back({def.controller, 16, 48});
        }
    }
    if (def.notes.size() < 2) {
        for (int j = early_left; j < def.left_lines; ++j)
            list.push_back(left_line(j));
        if (!def.controller_early)
            list.push_back({def.controller, 16, 48});
    }
    for (int y : def.end_lines)
        list.push_back({"obj_end_line", 0, y});
    list.push_back({"obj_title_fade_in", -48, def.fade_in_y});
    return list;
}

std::string song_room_text(const SongRoomDef& def) {
    std::ostringstream out;
    out << "name " << def.name << "\n"
        << "caption\n"
        << "size 416 640\n"
        << "speed 30\n"
        << "persistent 0\n"
        << "colour 12632256\n"
        << "draw_colour 1\n"
        << "background 0 visible=1 foreground=0 image=bg_scale x=0 y=32 tile_x=0 tile_y=1 "
           "stretch=0 "
           "hspeed=0 vspeed=6\n";
    int id = 100000 + 10000 * def.index;
    for (const Placed& p : song_room_instances(def)) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "0x%02XFFFFFF", static_cast<unsigned>(p.alpha));
        out << "instance " << id++ << ' ' << p.object << ' ' << p.x << ' ' << p.y << " 1 1 0 "
            << colour << "\n";
    }
    return out.str();
}

}  // namespace qs::content
