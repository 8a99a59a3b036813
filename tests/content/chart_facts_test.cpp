// The facts every song chart keeps: notes per lane, first and last note, the
// chords and no others, the smallest gaps, the opening rows, every note on
// its lane's x at a negative even y, and all three remainders mod 6.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "tests/content/content_fixture.h"

namespace qs::test {
namespace {

// Checks five song charts against a table of expected numbers, one row per song. facts() holds the
// table, and the fixture turns the test parameter into a row and then into the room that row
// names. Most tests rebuild the note list with chart_of(), whose descending y order they rely on,
// and derive counts, chords and gaps from it. One test reads the placed instances directly, and
// two plain tests cover a song with an empty lane and the single chord of rm_song_base.
struct ChartFacts {
    const char* room;
    std::array<int, 4> lane_counts;
    int first_y;
    ChartNote last;
    // (544 - y) / 6, as a note covers 6 rows per step: a first y of -672 gives 1216 / 6 = 202.67.
    // The tests allow 0.01 for the rounding in the table.
    double first_steps;  // steps until the first note's centre reaches 544
    double last_steps;
    std::vector<std::pair<int, std::pair<int, int>>> chords;  // y, (lane, lane)
    int same_lane_gap;
    // Measured between different y values, so the two notes of a chord do not count as a gap of 0.
    int any_gap;
    std::vector<ChartNote> opening;  // the first notes, in order
};

const std::vector<ChartFacts>& facts() {
    // Built on the first call and kept for the whole run, so the references that f() hands out
    // stay valid. Tests pick rows by position, so reordering rows changes which song a test number
    // means.
    static const std::vector<ChartFacts> table{
        {"rm_song_Velloran_Glimmerholt",
         {12, 8, 19, 7},
         -672,
         {1, -21168},
         202.67,
         3618.67,
         {{-3192, {3, 4}}},
         208,
         8,
         {{3, -672}, {3, -1096}, {3, -1528}, {3, -1900}}},
        {"rm_song_Brindlemay_sprocketsong",
         {24, 13, 29, 13},
         -604,
         {2, -38032},
         191.33,
         6429.33,
         {{-32536, {1, 3}}, {-35096, {2, 3}}},
         192,
         168,
         {{3, -604}, {3, -1336}, {3, -2064}, {1, -2712}, {3, -3072}}},
        {"rm_song_Ostrevane_Pomarind",
         {29, 20, 52, 13},
         -600,
         {4, -32648},
         190.67,
         5532,
         {{-3432, {1, 3}},
          {-3768, {1, 3}},
          {-4136, {1, 3}},
          {-7784, {1, 3}},
          {-8592, {1, 3}},
          {-11392, {1, 3}},
          {-12832, {1, 3}},
          {-21112, {3, 4}},
          {-22160, {1, 3}},
          {-26800, {2, 4}},
          {-27304, {1, 3}},
          {-27560, {2, 3}},
          {-27904, {1, 3}},
          {-28296, {2, 3}},
          {-30216, {2, 3}},
          {-31152, {2, 4}},
          {-31856, {1, 3}},
          {-32240, {1, 3}},
          {-32440, {1, 3}}},
         128,
         40,
         {{3, -600}, {3, -960}, {3, -1304}, {1, -1672}, {3, -2040}}},
        {"rm_song_Brackenfold_Wobbleferry",
         {11, 10, 22, 6},
         -952,
         {1, -26384},
         249.33,
         4488,
         {{-12576, {1, 3}}, {-13240, {2, 3}}, {-25712, {1, 3}}},
         136,
         136,
         {{3, -952}, {3, -1640}, {3, -2248}, {3, -3056}, {3, -3792}, {4, -4880}}},
        {"rm_song_KRV_Tindlemoor",
         {13, 4, 0, 2},
         -2496,
         {1, -10078},
         506.67,
         1770.33,
         {},
         106,
         106,
         {{1, -2496}, {1, -3416}, {1, -3848}, {1, -4256}, {4, -4616}}},
    };
    return table;
}

class ChartFactsTest : public ::testing::TestWithParam<std::size_t> {
protected:
    const ChartFacts& f() const { return facts()[GetParam()]; }
    const Room& room() const {
        // An ASSERT cannot be used here because the function returns a value. A missing room gives
        // -1, which becomes a huge index after the cast, so at() throws instead of reading a wrong
        // room.
        const int index = room_index(f().room);
        EXPECT_GE(index, 0) << f().room;
        return sources().rooms.at(static_cast<std::size_t>(index));
    }
};

TEST_P(ChartFactsTest, LaneCountsFirstAndLastNote) {
    const auto notes = chart_of(room());
    // front() and back() below need at least one note.
    ASSERT_FALSE(notes.empty());
    std::array<int, 4> counts{};
    for (const ChartNote& n : notes)
        ++counts[static_cast<std::size_t>(n.lane - 1)];
    EXPECT_EQ(counts, f().lane_counts);
    EXPECT_EQ(notes.front().y, f().first_y);
    EXPECT_EQ(notes.back().y, f().last.y);
    EXPECT_EQ(notes.back().lane, f().last.lane);
    // Only one note at the last y.
    EXPECT_NE(notes[notes.size() - 2].y, f().last.y);
    EXPECT_NEAR((544.0 - notes.front().y) / 6.0, f().first_steps, 0.01);
    EXPECT_NEAR((544.0 - notes.back().y) / 6.0, f().last_steps, 0.01);
}

TEST_P(ChartFactsTest, ExactlyTheListedChords) {
    std::map<int, std::set<int>> lanes_at;
    std::map<int, int> count_at;
    for (const ChartNote& n : chart_of(room())) {
        lanes_at[n.y].insert(n.lane);
        ++count_at[n.y];
    }
    std::map<int, std::set<int>> chords;
    for (const auto& [y, lanes] : lanes_at) {
        // The set drops repeats and the counter does not: lane 1 placed twice at one y gives a
        // count of 2 but a set of size 1.
        EXPECT_EQ(static_cast<std::size_t>(count_at[y]), lanes.size())
            << "one lane twice at y " << y;
        EXPECT_LE(lanes.size(), 2u) << "y " << y;
        if (lanes.size() > 1)
            chords[y] = lanes;
    }
    // The pairs become sets too, so the lane order within a table pair does not matter. Comparing
    // whole maps catches both a missing chord and an extra one.
    std::map<int, std::set<int>> expected;
    for (const auto& [y, pair] : f().chords)
        expected[y] = {pair.first, pair.second};
    EXPECT_EQ(chords, expected);
}

TEST_P(ChartFactsTest, SmallestGaps) {
    const auto notes = chart_of(room());
    std::set<int> ys;
    for (const ChartNote& n : notes)
        ys.insert(n.y);
    // A start value above the gaps in the table, so the first real gap replaces it.
    int any = 1 << 30;
    // The set is sorted and free of repeats, so the smallest distance is found between neighbours
    // and is at least 1.
    for (auto it = ys.begin(); std::next(it) != ys.end(); ++it)
        any = std::min(any, *std::next(it) - *it);
    EXPECT_EQ(any, f().any_gap);
    int same = 1 << 30;
    std::map<int, int> previous;
    // Notes come in descending y, so the previous note of a lane has the larger y and the
    // difference is not negative. Two notes of one lane at the same y would give 0.
    for (const ChartNote& n : notes) {
        if (previous.count(n.lane))
            same = std::min(same, previous[n.lane] - n.y);
        previous[n.lane] = n.y;
    }
    EXPECT_EQ(same, f().same_lane_gap);
    // More than the 54 rows of a note's box: one press never meets two notes of a lane.
    EXPECT_GT(same, 54);
}

TEST_P(ChartFactsTest, OpeningRows) {
    const auto notes = chart_of(room());
    // Guards the indexing below; the chart may be longer than the opening listed in the table.
    ASSERT_GE(notes.size(), f().opening.size());
    for (std::size_t i = 0; i < f().opening.size(); ++i) {
        EXPECT_EQ(notes[i].lane, f().opening[i].lane) << "note " << i;
        EXPECT_EQ(notes[i].y, f().opening[i].y) << "note " << i;
    }
}

TEST_P(ChartFactsTest, NotesOnLaneXAtNegativeEvenYWithAllRemainders) {
    static constexpr std::array<int, 4> lane_x{64, 160, 256, 352};
    std::set<int> remainders;
    // Uses the placed instances because chart_of() cuts y to an int and drops x, scale, angle and
    // colour.
    for (int lane = 1; lane <= 4; ++lane)
        for (const RoomInstance& i : instances_of(room(), "obj_p" + std::to_string(lane))) {
            EXPECT_EQ(i.x, lane_x[static_cast<std::size_t>(lane - 1)]);
            EXPECT_LT(i.y, 0);
            const int y = static_cast<int>(i.y);
            // Holds only if y has no fraction, since the cast would have cut it off.
            EXPECT_EQ(static_cast<float>(y), i.y);
            EXPECT_EQ(y % 2, 0) << y;
            // In C++ the remainder of a negative number is zero or negative, so 6 is added and the
            // remainder taken again: -604 % 6 is -4, which becomes 2.
            remainders.insert(((y % 6) + 6) % 6);
            EXPECT_EQ(i.xscale, 1);
            EXPECT_EQ(i.yscale, 1);
            EXPECT_EQ(i.angle, 0);
            EXPECT_EQ(i.colour, 0xFFFFFFFFu);
        }
    // Even y values can only leave 0, 2 or 4, so this asks that each of the three occurs in the
    // song.
    EXPECT_EQ(remainders, (std::set<int>{0, 2, 4}));
}

TEST_P(ChartFactsTest, NoNoteInViewDuringTheFadeIn) {
    // A note's box reaches row 0 when its centre reaches -27; the fade-in
    // lasts 20 steps.
    const int first = chart_of(room()).front().y;
    // Rounded up to the first whole step with the box in view. The tightest song starts at -600:
    // 573 / 6 = 95.5, so step 96, exactly the limit below.
    const int step_in_view = static_cast<int>(std::ceil((-27.0 - first) / 6.0));
    EXPECT_GE(step_in_view, 96);
}

// The end of the range is left out, so this runs rows 0 to 4. A sixth row in facts() is not tested
// until the 5 is raised.
INSTANTIATE_TEST_SUITE_P(Songs, ChartFactsTest, ::testing::Range<std::size_t>(0, 5));

TEST(ChartFacts, SongFiveHasNoLaneThree) {
    const Room& room =
        sources().rooms.at(static_cast<std::size_t>(room_index("rm_song_KRV_Tindlemoor")));
    EXPECT_TRUE(instances_of(room, "obj_p3").empty());
}

TEST(ChartFacts, TemplateRoomHoldsOneFourNoteChordAtMinus224) {
    const Room& room = sources().rooms.at(static_cast<std::size_t>(room_index("rm_song_base")));
    const auto notes = chart_of(room);
    ASSERT_EQ(notes.size(), 4u);
    // chart_of() sorts equal y by lane, so in a single four-note chord the note at index lane - 1
    // must be that lane's.
    for (int lane = 1; lane <= 4; ++lane) {
        EXPECT_EQ(notes[static_cast<std::size_t>(lane - 1)].lane, lane);
        EXPECT_EQ(notes[static_cast<std::size_t>(lane - 1)].y, -224);
    }
}

}  // namespace
}  // namespace qs::test
