// What the songs are timed by: the room change read from each room, and the
// bent beat grid that puts the chart's notes on its sixteenths.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/roomgen/song_tempo.h"
#include "tools/songgen/beat_map.h"
#include "tools/songgen/song_chart.h"

namespace qs::test {
namespace {

using songs::BeatMap;

std::filesystem::path room_file(std::size_t song) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02zu_", song + 4);
    return std::filesystem::path(QS_REPO_ROOT) / "rooms" /
           (prefix + std::string(content::song_tempos[song].room) + ".room");
}

TEST(SongChart, RoomChangeFollowsTheNearestEndLine) {
    struct Case {
        int end_line_y;
        int room_change_step;
    };
    for (const Case& c : {Case{-23528, 4052},
                          Case{-40288, 6845},
                          Case{-33744, 5755},
                          Case{-28120, 4817},
                          Case{-11752, 2089}})
        EXPECT_DOUBLE_EQ(songs::room_change_seconds(c.end_line_y), c.room_change_step / 30.0)
            << c.end_line_y;
}

TEST(SongChart, ReadsNotesAndNearestEndLineOfEachRoom) {
    const int notes[] = {46, 79, 114, 49, 19};
    const int change[] = {4052, 6845, 5755, 4817, 2089};
    for (std::size_t i = 0; i < 5; ++i) {
        songs::SongChart chart;
        std::string error;
        ASSERT_TRUE(songs::read_song_chart(room_file(i), chart, error)) << error;
        EXPECT_EQ(static_cast<int>(chart.hits.size()), notes[i]);
        EXPECT_DOUBLE_EQ(chart.room_change, change[i] / 30.0);
        for (std::size_t n = 1; n < chart.hits.size(); ++n)
            EXPECT_LE(chart.hits[n - 1].time, chart.hits[n].time);
    }
}

TEST(BeatMap, NotesNearTheGridBecomeAnchorsOthersStayGraceNotes) {
    // 120 bpm: a sixteenth is 0.125 s. The first note at 3 s is a downbeat
    // (beat 8); then a note a tenth of a sixteenth late (an anchor), one
    // 0.4 sixteenth off from it (a grace note) and one in step with it.
    const double s = 0.125;
    const std::vector<double> times{
        3.0, 3.0 + 4 * s + 0.1 * s, 3.0 + 6 * s + 0.5 * s, 3.0 + 8 * s + 0.1 * s};
    const BeatMap map(times, 120);
    EXPECT_DOUBLE_EQ(map.first_note_beat(), 8);
    EXPECT_EQ(map.anchor_count(), 3u);
    EXPECT_NEAR(map.beat_at(times[0]), 8.0, 1e-9);
    EXPECT_NEAR(map.beat_at(times[1]), 9.0, 1e-9);
    EXPECT_NEAR(map.beat_at(times[3]), 10.0, 1e-9);
    EXPECT_NEAR(map.time_at(9.0), times[1], 1e-12);
    // The grace note stays between two sixteenths.
    const double grace = map.beat_at(times[2]) * 4;
    EXPECT_GT(std::abs(grace - std::round(grace)), 0.2);
    // Outside the anchors the grid runs at the nominal tempo, down to time 0.
    EXPECT_NEAR(map.time_at(0.0), 3.0 - 8 * 0.5, 1e-12);
    EXPECT_NEAR(map.time_at(12.0), times[3] + 2 * 0.5, 1e-12);
}

}  // namespace
}  // namespace qs::test
