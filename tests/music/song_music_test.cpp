// The five songs as a player hears them: a lead note at every chart note's
// time, the band on the chart's beat grid, each song lasting to its room's
// change plus the ring-out, and the same render every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/music/music_fixture.h"
#include "tools/roomgen/song_tempo.h"
#include "tools/songgen/arrangement.h"
#include "tools/songgen/beat_map.h"
#include "tools/songgen/song_render.h"
#include "tools/songgen/style.h"

namespace qs::test {
namespace {

using audiokit::frame_at;
using audiokit::Stereo;

class SongTest : public ::testing::TestWithParam<std::size_t> {};

float peak_of(const Stereo& s, long from, long to) {
    float peak = 0;
    for (long n = std::max(0L, from);
         n < std::min<long>(to, static_cast<long>(audiokit::frames_of(s)));
         ++n)
        peak = std::max({peak,
                         std::abs(s[static_cast<std::size_t>(n) * 2]),
                         std::abs(s[static_cast<std::size_t>(n) * 2 + 1])});
    return peak;
}

TEST_P(SongTest, TheLeadStrikesEveryChartNoteWithinAMillisecond) {
    const std::size_t song = GetParam();
    const songs::SongChart chart = song_chart(song);
    const songs::Style style = songs::song_styles()[song];
    const songs::Arrangement arrangement =
        songs::arrange_song(chart, style, songs::ring_out_seconds);
    ASSERT_EQ(arrangement.lead.size(), chart.hits.size());
    // The lead part rendered in takes whose notes lie 2.5 s apart, so each
    // note is heard alone: silent until its time, then at once loud.
    std::vector<std::vector<std::size_t>> takes;
    for (std::size_t i = 0; i < chart.hits.size(); ++i) {
        auto take =
            std::find_if(takes.begin(), takes.end(), [&](const std::vector<std::size_t>& t) {
                return chart.hits[i].time - chart.hits[t.back()].time >= 2.5;
            });
        if (take == takes.end())
            take = takes.insert(takes.end(), std::vector<std::size_t>{});
        take->push_back(i);
    }
    const long ms = frame_at(0.001);
    const std::size_t frames = static_cast<std::size_t>(frame_at(chart.room_change));
    for (const std::vector<std::size_t>& take : takes) {
        std::vector<songs::LeadNote> notes;
        for (std::size_t i : take)
            notes.push_back(arrangement.lead[i]);
        const Stereo alone = songs::render_lead(synth(), notes, style.band.lead, frames);
        for (std::size_t i : take) {
            const long t = frame_at(chart.hits[i].time);
            const float peak = peak_of(alone, t, t + frame_at(0.3));
            ASSERT_GT(peak, 0.01f) << "note " << i << " is silent";
            long reached = t - frame_at(0.5);
            while (peak_of(alone, reached, reached + 1) < 0.1f * peak)
                ++reached;
            EXPECT_LE(std::abs(reached - t), ms)
                << "note " << i << " at " << chart.hits[i].time << " s";
            EXPECT_LT(peak_of(alone, t - frame_at(0.5), t - 2 * ms), 0.01f * peak)
                << "note " << i << " sounds early";
        }
    }
}

TEST_P(SongTest, TheBandPlaysOnTheChartsBeatGrid) {
    const std::size_t song = GetParam();
    const songs::SongChart chart = song_chart(song);
    const songs::Style style = songs::song_styles()[song];
    std::vector<double> times;
    for (const songs::ChartHit& h : chart.hits)
        times.push_back(h.time);
    const songs::BeatMap map(times, content::song_tempos[song].bpm);
    std::set<long> grid;
    for (double b = std::floor(map.beat_at(0)); b <= map.beat_at(chart.room_change) + 1; b += 0.25)
        grid.insert(frame_at(map.time_at(b)));
    // The last chord marks the room change itself.
    const long room_change = frame_at(chart.room_change);
    int drums = 0;
    for (const audiokit::MidiEvent& e :
         songs::arrange_song(chart, style, songs::ring_out_seconds).backing) {
        if (e.kind != audiokit::MidiEvent::Kind::NoteOn || e.channel != audiokit::drum_channel ||
            e.frame == room_change)
            continue;
        ++drums;
        EXPECT_TRUE(grid.count(e.frame)) << "drum at frame " << e.frame;
    }
    // A drum pattern of at least a few strikes per bar throughout.
    EXPECT_GT(drums, static_cast<int>(chart.room_change / (240.0 / style.bpm)) * 4);
}

TEST_P(SongTest, TheSongFileLastsToTheRoomChangeAndItsRingOut) {
    const std::size_t song = GetParam();
    const songs::SongChart chart = song_chart(song);
    const audiokit::DecodedSound& file =
        built_music(std::string(content::song_tempos[song].sound) + ".ogg");
    EXPECT_EQ(file.channels, 2);
    EXPECT_EQ(file.rate, 44100);
    EXPECT_EQ(
        file.frames(),
        static_cast<std::size_t>(std::ceil((chart.room_change + songs::ring_out_seconds) * 44100)));
}

INSTANTIATE_TEST_SUITE_P(Songs, SongTest, ::testing::Range<std::size_t>(0, 5));

TEST(SongRender, TheSameEventsGiveTheSameSamples) {
    // Every render starts from a reset synth: nothing of the first render
    // (its voices, its reverb) reaches the second.
    const songs::SongChart chart = song_chart(4);
    const songs::Arrangement arrangement =
        songs::arrange_song(chart, songs::song_styles()[4], songs::ring_out_seconds);
    const std::size_t frames = static_cast<std::size_t>(frame_at(20.0));
    const Stereo first = synth().render(arrangement.backing, frames, audiokit::Room::Reverb);
    const Stereo second = synth().render(arrangement.backing, frames, audiokit::Room::Reverb);
    EXPECT_EQ(first, second);
    EXPECT_GT(peak_of(first, 0, static_cast<long>(frames)), 0.05f);
}

}  // namespace
}  // namespace qs::test
