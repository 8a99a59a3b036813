// The end of each song, end to end in the real song rooms: the step in which
// the song menu is asked for, the fades that lead to it, the frame of that
// step, and the song music around the room's life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/note_play/headless_run.h"

namespace qs::test {
namespace {

struct SongCase {
    const char* room;
    const char* music;
    int first_overlap;  // the step in which the end line first meets the judging line
    int room_change;    // the step that asks for the song menu
    int fades;
};

const std::vector<SongCase> songs = {
    {"rm_song_Velloran_Glimmerholt", "songs_Velloran_Glimmerholt", 4011, 4052, 2},
    {"rm_song_Brindlemay_sprocketsong", "songs_Brindlemay_sprocketsong", 6804, 6845, 2},
    {"rm_song_Ostrevane_Pomarind", "songs_Ostrevane_Pomarind", 5714, 5755, 1},
    {"rm_song_Brackenfold_Wobbleferry", "songs_Brackenfold_Wobbleferry", 4776, 4817, 2},
    {"rm_song_KRV_Tindlemoor", "songs_KRV_Tindlemoor", 2048, 2089, 2},
};

// The first fade's alpha after k additions of 0.025 to the stored float.
struct AlphaCase {
    int additions;
    double alpha;
};
const std::vector<AlphaCase> fade_alphas = {
    {0, 0.0},
    {10, 0.2500000298},
    {20, 0.5000000596},
    {30, 0.7499998212},
    {40, 0.9999995828},
};

TEST(SongEnd, EveryRoomFadesToTheSongMenuInItsStep) {
    for (const SongCase& song : songs) {
        SCOPED_TRACE(song.room);
        RunSpec spec;
        spec.start_room = song.room;
        spec.globals = {{"autoplayon", 0}, {"showreflines", 0}};
        spec.steps = song.room_change + 1;
        for (const AlphaCase& a : fade_alphas)
            spec.dump_at.push_back(song.first_overlap + a.additions);
        spec.dump_at.push_back(song.first_overlap - 1);
        const Trace t = run_headless(spec);
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;

        // The song starts with the room, once, at priority 1, not looping.
        const auto starts = t.events(1, "sound_play");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ((*starts[0])["sound_play"].string(), song.music);
        EXPECT_EQ((*starts[0])["priority"].number(), 1);
        EXPECT_FALSE((*starts[0])["loop"].boolean());

        // No fade before the end line arrives; one per overlapping step after.
        EXPECT_TRUE(t.instances(song.first_overlap - 1, "obj_endline_fade").empty());
        EXPECT_EQ(t.instances(song.first_overlap + 40, "obj_endline_fade").size(),
                  static_cast<std::size_t>(song.fades));
        for (const AlphaCase& a : fade_alphas) {
            const auto fadesnow = t.instances(song.first_overlap + a.additions, "obj_endline_fade");
            ASSERT_FALSE(fadesnow.empty());
            EXPECT_NEAR((*fadesnow[0])["alpha"].number(), a.alpha, 1e-9)
                << a.additions << " additions";
            if (song.fades == 2 && a.additions > 0) {
                // The second fade runs one addition behind the first.
                ASSERT_EQ(fadesnow.size(), 2u);
                EXPECT_LT((*fadesnow[1])["alpha"].number(), (*fadesnow[0])["alpha"].number());
            }
        }

        // The song menu is asked for in exactly that step, whose frame is not shown.
        EXPECT_EQ(t.first_step_with("room_goto"), song.room_change);
        EXPECT_EQ(t.first_step_with("room_goto", std::string("rm_song_menu")), song.room_change);
        EXPECT_FALSE(t.step(song.room_change)["presented"].boolean());
        EXPECT_TRUE(t.step(song.room_change - 1)["presented"].boolean());
        EXPECT_EQ(t.step(song.room_change)["room"].string(), song.room);

        // The song stops as the room ends, and the menu's first step follows.
        // (Room Start stops any copy before it plays, so step 1 holds a stop too.)
        for (int s = 2; s <= song.room_change; ++s) {
            const auto stops = t.sounds_stopped(s);
            const bool stopped = !stops.empty() && stops.front() == song.music;
            EXPECT_EQ(stopped, s == song.room_change) << "step " << s;
        }
        EXPECT_EQ(t.step(song.room_change + 1)["room"].string(), "rm_song_menu");
        int plays = 0;
        for (int s = 1; s <= song.room_change + 1; ++s) {
            for (const std::string& name : t.sounds_played(s))
                plays += name == song.music ? 1 : 0;
        }
        EXPECT_EQ(plays, 1);
    }
}

}  // namespace
}  // namespace qs::test
