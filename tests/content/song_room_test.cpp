// The song rooms 3 to 8: settings, background, furniture with positions and
// alphas, the reference-line column, lines left of the room, lane pictures,
// end lines, the candy cane and the order facts that show in the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/content/content_fixture.h"

namespace qs::test {
namespace {

// Compares the six song rooms with a table of expected layout, where a row gives the room's index
// and the numbers that differ between rooms. The fixture picks the row by test parameter and the
// room by that index. What the rooms share, such as the furniture and the line spacing, is written
// into the tests themselves. Several tests depend on list order: furniture comes first, then the
// column of reference lines, then the rest, because list order decides what is drawn on top.
struct RoomFacts {
    const char* room;
    int index;
    const char* controller;
    // True when the controller stands right after the 13 fixed pieces of furniture. It then moves
    // the start of the reference-line column from list position 13 to 14.
    bool controller_early;
    int fade_in_y;
    // Must be listed in descending y, because the test sorts the placed lines that way before it
    // compares.
    std::vector<int> end_lines;
    int column_lines;  // obj_ref_line_hor at x 0
    // Distinct y values in that column. It is lower than column_lines where several lines share
    // one y.
    int column_positions;
    // The obj_ref_line_hor instances at an x other than 0.
    int left_lines;
    int lane_pictures;
    bool candy_cane;
};

const std::vector<RoomFacts>& rooms() {
    // Row n describes room index n + 3. rm_song_base shares its controller with
    // rm_song_Velloran_Glimmerholt.
    static const std::vector<RoomFacts> table{
        {"rm_song_base", 3, "obj_song_Velloran_Glimmerholt", true, 0, {}, 760, 726, 20, 693, false},
        {"rm_song_Velloran_Glimmerholt",
         4,
         "obj_song_Velloran_Glimmerholt",
         true,
         0,
         {-23528, -41440},
         694,
         694,
         18,
         694,
         true},
        {"rm_song_Brindlemay_sprocketsong",
         5,
         "obj_song_Brindlemay_sprocketsong",
         false,
         0,
         {-40288, -40568},
         760,
         726,
         18,
         693,
         false},
        {"rm_song_Ostrevane_Pomarind",
         6,
         "obj_song_Ostrevane_Pomarind",
         false,
         8,
         {-33744},
         760,
         726,
         20,
         693,
         false},
        {"rm_song_Brackenfold_Wobbleferry",
         7,
         "obj_song_Brackenfold_Wobbleferry",
         false,
         8,
         {-28120},
         760,
         726,
         20,
         693,
         false},
        {"rm_song_KRV_Tindlemoor",
         8,
         "obj_song_KRV_Tindlemoor",
         false,
         8,
         {-11752, -12000},
         760,
         726,
         6,
         693,
         false},
    };
    return table;
}

class SongRoomTest : public ::testing::TestWithParam<std::size_t> {
protected:
    const RoomFacts& f() const { return rooms()[GetParam()]; }
    // Looks the room up by index, not by name; SettingsAndBackground then checks that the name at
    // this index is the expected one.
    const Room& room() const { return sources().rooms.at(static_cast<std::size_t>(f().index)); }
    // Position of the first instance of `object` in the list at or after `from`; -1 if none.
    long position(const std::string& object, std::size_t from = 0) const {
        const int o = object_index(object);
        for (std::size_t i = from; i < room().instances.size(); ++i)
            if (room().instances[i].object == o)
                return static_cast<long>(i);
        return -1;
    }
};

TEST_P(SongRoomTest, SettingsAndBackground) {
    const Room& r = room();
    EXPECT_EQ(r.name, f().room);
    EXPECT_EQ(r.width, 416);
    EXPECT_EQ(r.height, 640);
    EXPECT_EQ(r.speed, 30);
    EXPECT_FALSE(r.persistent);
    // 12632256 is 0xC0C0C0, three equal bytes of 192, so the grey is the same in either byte
    // order.
    EXPECT_EQ(r.colour, 12632256u);
    EXPECT_EQ(r.caption, "");
    const BackgroundSlot& s = r.backgrounds[0];
    EXPECT_TRUE(s.visible);
    EXPECT_FALSE(s.foreground);
    // Must stop the test on -1, since the next line uses the value as an index.
    ASSERT_GE(s.background, 0);
    EXPECT_EQ(sources().backgrounds.at(static_cast<std::size_t>(s.background)).name, "bg_scale");
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 32);
    EXPECT_FALSE(s.tile_x);
    EXPECT_TRUE(s.tile_y);
    EXPECT_FALSE(s.stretch);
    EXPECT_EQ(s.hspeed, 0);
    // The background moves 6 rows per step, the same 6 that the chart tests divide by.
    EXPECT_EQ(s.vspeed, 6);
    for (std::size_t i = 1; i < 8; ++i)
        EXPECT_EQ(r.backgrounds[i].background, -1) << "slot " << i;
}

TEST_P(SongRoomTest, FurnitureAtItsPlacesInListOrder) {
    struct Piece {
        const char* object;
        float x, y;
    };
    // List order counts here, not just the places. The band lines lie in pairs around the judging
    // line at 544, at distances of 32, 36 and 40; the obj_sc4_line pair lists its lower line, 584,
    // first.
    std::vector<Piece> head{{"obj_score_display", 16, 32},
                            {"obj_del_line", 0, 704},
                            {"obj_b1", 64, 544},
                            {"obj_b2", 160, 544},
                            {"obj_b3", 256, 544},
                            {"obj_b4", 352, 544},
                            {"obj_sc1_line", 208, 544},
                            {"obj_sc2_line", 208, 512},
                            {"obj_sc2_line", 208, 576},
                            {"obj_sc3_line", 208, 508},
                            {"obj_sc3_line", 208, 580},
                            {"obj_sc4_line", 208, 584},
                            {"obj_sc4_line", 208, 504}};
    // With the controller the head has 14 entries instead of 13. The reference-line test counts on
    // the same two lengths for its start position, so a new piece of furniture must be added there
    // as well.
    if (f().controller_early)
        head.push_back({f().controller, 16, 48});
    // Keeps the indexing in the loop below within the list.
    ASSERT_GT(room().instances.size(), head.size());
    for (std::size_t i = 0; i < head.size(); ++i) {
        const RoomInstance& in = room().instances[i];
        EXPECT_EQ(in.object, object_index(head[i].object)) << "list position " << i;
        EXPECT_EQ(in.x, head[i].x) << head[i].object;
        EXPECT_EQ(in.y, head[i].y) << head[i].object;
        EXPECT_EQ(in.colour, 0xFFFFFFFFu) << head[i].object;
    }
    struct Single {
        const char* object;
        float x, y;
        std::uint32_t colour;
    };
    // Objects placed exactly once, wherever they stand in the list. The controller is included so
    // that rooms without an early one are checked too. The top byte of a colour is the alpha: 0x64
    // is 100 of 255 and 0x78 is 120.
    const std::vector<Single> singles{
        {f().controller, 16, 48, 0xFFFFFFFFu},
        {"obj_refcount_line", 112, 0, 0xFFFFFFFFu},
        {"obj_reset_button", 208, 16, 0x64FFFFFFu},
        {"obj_autoplay_line", 208, 550, 0x78FFFFFFu},
        {"obj_title_fade_in", -48, static_cast<float>(f().fade_in_y), 0xFFFFFFFFu}};
    for (const Single& s : singles) {
        const auto found = instances_of(room(), s.object);
        ASSERT_EQ(found.size(), 1u) << s.object;
        EXPECT_EQ(found[0].x, s.x) << s.object;
        EXPECT_EQ(found[0].y, s.y) << s.object;
        EXPECT_EQ(found[0].colour, s.colour) << s.object;
    }
    // A room must hold no controller but its own. The name is made a std::string so that the text
    // is compared and not the pointers.
    for (const char* other : {"obj_song_Velloran_Glimmerholt",
                              "obj_song_Brindlemay_sprocketsong",
                              "obj_song_Ostrevane_Pomarind",
                              "obj_song_Brackenfold_Wobbleferry",
                              "obj_song_KRV_Tindlemoor"})
        if (std::string(other) != f().controller) {
            EXPECT_TRUE(instances_of(room(), other).empty()) << other;
        }
}

TEST_P(SongRoomTest, EveryInstanceUnscaledUnrotatedWhite) {
    for (const RoomInstance& in : room().instances) {
        EXPECT_EQ(in.xscale, 1);
        EXPECT_EQ(in.yscale, 1);
        EXPECT_EQ(in.angle, 0);
        // The mask leaves out the alpha byte, which differs for the reset button and the autoplay
        // line.
        EXPECT_EQ(in.colour & 0xFFFFFFu, 0xFFFFFFu);
    }
}

TEST_P(SongRoomTest, ReferenceLineColumnAndLinesLeftOfTheRoom) {
    const auto lines = instances_of(room(), "obj_ref_line_hor");
    std::map<int, int> at_position;
    int left = 0;
    for (const RoomInstance& l : lines) {
        // One object serves two uses: at x 0 it belongs to the column, elsewhere it is a line left
        // of the room.
        if (l.x == 0) {
            const int y = static_cast<int>(l.y);
            // Column lines stand 256 rows apart starting at -224: for y -480 the difference is 256
            // and the remainder 0.
            EXPECT_EQ((-224 - y) % 256, 0) << y;
            ++at_position[y];
        } else {
            ++left;
            EXPECT_TRUE(l.x == -432 || l.x == -416 || l.x == -400 || l.x == -368) << l.x;
            // Its box (columns x + 1 .. x + 414) ends left of the counting strip's column 112.
            EXPECT_LT(l.x + 414, 112);
        }
    }
    EXPECT_EQ(left, f().left_lines);
    int column = 0;
    // Adds up the lines including those that share a y, whereas the size of the map counts each y
    // once.
    for (const auto& [y, n] : at_position)
        column += n;
    EXPECT_EQ(column, f().column_lines);
    // Stops on a wrong size, so that rbegin() and begin() below have an entry to read.
    ASSERT_EQ(static_cast<int>(at_position.size()), f().column_positions);
    EXPECT_EQ(at_position.rbegin()->first, -224);
    // The map sorts y upwards, so its first entry is the farthest line: with 726 positions it is
    // -224 - 256 * 725 = -185824. Right ends, the right number of positions and the 256 spacing
    // together leave no gap in the column.
    EXPECT_EQ(at_position.begin()->first, -224 - 256 * (f().column_positions - 1));
    for (const auto& [y, n] : at_position) {
        const int k = (-224 - y) / 256;
        // Rooms with 726 positions have single lines for k 0 to 692, three at k 693 and two each
        // for k 694 to 725. That is 693 + 3 + 64 = 760, the column_lines value in the table. The
        // room with 694 positions has one line at each.
        int expected = 1;
        if (f().column_positions == 726 && k >= 693)
            expected = k == 693 ? 3 : 2;
        EXPECT_EQ(n, expected) << "y " << y;
    }
    // The 694 nearest lines come right after the furniture, from -224 upwards.
    const std::size_t start = 13 + (f().controller_early ? 1 : 0);
    const int hor = object_index("obj_ref_line_hor");
    // at() throws if the list is too short. The last line checked, k 693, is at y -177632.
    for (int k = 0; k < 694; ++k) {
        const RoomInstance& in = room().instances.at(start + static_cast<std::size_t>(k));
        ASSERT_EQ(in.object, hor) << k;
        EXPECT_EQ(in.x, 0);
        EXPECT_EQ(in.y, -224 - 256 * k);
    }
    // The counting line follows the 694 lines directly, at list position 707, or 708 with an early
    // controller. The doubled and farther column lines therefore come later in the list.
    EXPECT_EQ(room().instances.at(start + 694).object, object_index("obj_refcount_line"));
}

TEST_P(SongRoomTest, LanePictures) {
    std::set<int> ys;
    for (const RoomInstance& p : instances_of(room(), "obj_ref_line_vert")) {
        EXPECT_EQ(p.x, 0);
        ys.insert(static_cast<int>(p.y));
    }
    // The set size and the instance count must both equal the table value, which rules out two
    // pictures at one y.
    EXPECT_EQ(static_cast<int>(ys.size()), f().lane_pictures);
    EXPECT_EQ(static_cast<int>(instances_of(room(), "obj_ref_line_vert").size()),
              f().lane_pictures);
    std::set<int> expected;
    // Pictures stand at multiples of 256, with the one at k 323, y -82688, left out. That makes
    // 693.
    for (int k = 1; k <= 694; ++k)
        if (k != 323)
            expected.insert(-256 * k);
    // The room with 694 pictures has an additional one at -224, which is not on the 256 grid.
    if (f().lane_pictures == 694)
        expected.insert(-224);
    EXPECT_EQ(ys, expected);
}

TEST_P(SongRoomTest, EndLinesAndCandyCane) {
    // A vector and not a set, so a doubled end line makes the comparison fail.
    std::vector<int> ys;
    for (const RoomInstance& e : instances_of(room(), "obj_end_line")) {
        EXPECT_EQ(e.x, 0);
        ys.push_back(static_cast<int>(e.y));
    }
    std::sort(ys.begin(), ys.end(), std::greater<>());
    EXPECT_EQ(ys, f().end_lines);
    const auto canes = instances_of(room(), "obj_candy_cane");
    // The candy cane stands in one of the six rooms, far to the left of the 416 columns that the
    // room shows.
    if (f().candy_cane) {
        ASSERT_EQ(canes.size(), 1u);
        EXPECT_EQ(canes[0].x, -3216);
        EXPECT_EQ(canes[0].y, -14782);
    } else {
        EXPECT_TRUE(canes.empty());
    }
    // Nothing else is placed in a song room.
    std::set<std::string> allowed{"obj_score_display",
                                  "obj_del_line",
                                  "obj_b1",
                                  "obj_b2",
                                  "obj_b3",
                                  "obj_b4",
                                  "obj_sc1_line",
                                  "obj_sc2_line",
                                  "obj_sc3_line",
                                  "obj_sc4_line",
                                  f().controller,
                                  "obj_ref_line_hor",
                                  "obj_refcount_line",
                                  "obj_ref_line_vert",
                                  "obj_reset_button",
                                  "obj_autoplay_line",
                                  "obj_title_fade_in",
                                  "obj_p1",
                                  "obj_p2",
                                  "obj_p3",
                                  "obj_p4",
                                  "obj_end_line",
                                  "obj_candy_cane"};
    // Looks up the name of each instance's object, so an object newly placed in a song room must
    // also be added to the set above.
    for (const RoomInstance& in : room().instances)
        EXPECT_TRUE(allowed.count(sources().objects.at(static_cast<std::size_t>(in.object)).name))
            << sources().objects.at(static_cast<std::size_t>(in.object)).name;
}

TEST_P(SongRoomTest, OrderFactsThatShowInTheDrawing) {
    // Equal depths draw in reverse list order: the earlier is on top.
    const long score = position("obj_score_display");
    EXPECT_EQ(score, 0);
    // A missing object gives -1, and the comparisons below then fail for the button and for the
    // autoplay line, so absence does not pass unnoticed.
    const long button = position("obj_reset_button");
    const long autoplay = position("obj_autoplay_line");
    long last_button = -1, first_line = -1, last_column_line = -1;
    for (int b = 1; b <= 4; ++b)
        last_button = std::max(last_button, position("obj_b" + std::to_string(b)));
    const int hor = object_index("obj_ref_line_hor");
    for (std::size_t i = 0; i < room().instances.size(); ++i) {
        const RoomInstance& in = room().instances[i];
        // Lines left of the room are skipped, as their place in the list does not matter for this
        // overlap.
        if (in.object != hor || in.x != 0)
            continue;
        if (first_line < 0)
            first_line = static_cast<long>(i);
        last_column_line = static_cast<long>(i);
    }
    // Depth 0: lane buttons over the reference lines, the reference lines over the button.
    EXPECT_LT(last_button, first_line);
    EXPECT_GT(button, last_column_line);
    // Depth 2: the judging and band lines over the autoplay line and the end lines.
    long last_band = -1;
    // Goes through the whole list because three of these objects are placed twice and position()
    // finds only the first.
    for (const char* o : {"obj_sc1_line", "obj_sc2_line", "obj_sc3_line", "obj_sc4_line"})
        for (std::size_t i = 0; i < room().instances.size(); ++i)
            if (room().instances[i].object == object_index(o))
                last_band = std::max(last_band, static_cast<long>(i));
    EXPECT_LT(last_band, autoplay);
    // Each end line must come after the last band line. rm_song_base has no end lines, so nothing
    // is checked here for it.
    for (std::size_t i = 0; i < room().instances.size(); ++i)
        if (room().instances[i].object == object_index("obj_end_line")) {
            EXPECT_LT(last_band, static_cast<long>(i));
        }
}

TEST_P(SongRoomTest, InstanceIdsNumberedByRoomAndUniqueGameWide) {
    // Each room index owns a block of 10000 ids: room 3 starts at 130000 and room 4 at 140000. The
    // size check below keeps a room from running into the next block.
    const int base = 100000 + 10000 * f().index;
    for (std::size_t i = 0; i < room().instances.size(); ++i)
        EXPECT_EQ(room().instances[i].id, base + static_cast<int>(i));
    EXPECT_LT(room().instances.size(), 10000u);
    // Collects the ids of the whole game, not just of the song rooms; an id used twice makes the
    // set smaller than the count.
    std::set<int> all;
    std::size_t count = 0;
    for (const Room& r : sources().rooms)
        for (const RoomInstance& in : r.instances) {
            all.insert(in.id);
            ++count;
        }
    EXPECT_EQ(all.size(), count);
}

// Runs rows 0 to 5 of rooms(), as the end is left out. A new row needs a larger end value here.
INSTANTIATE_TEST_SUITE_P(Rooms, SongRoomTest, ::testing::Range<std::size_t>(0, 6));

}  // namespace
}  // namespace qs::test
