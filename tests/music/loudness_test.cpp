// The built music files next to each other and next to the hit sounds:
// every file as loud as the others (-16 LUFS integrated, within 1 LU) with
// no true peak above -1 dBTP, bright enough (the 1-8 kHz band at most 14 dB
// below the whole), and every hit sound standing at least 6 dB above the
// song around it, at the volumes the game plays them with.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/music/music_fixture.h"
#include "tools/audiokit/loudness.h"
#include "tools/audiokit/spectrum.h"
#include "tools/roomgen/song_tempo.h"

namespace qs::test {
namespace {

std::vector<std::string> music_files() {
    std::vector<std::string> files;
    for (const auto& song : content::song_tempos)
        files.push_back(std::string(song.sound) + ".ogg");
    files.push_back("title_song.ogg");
    files.push_back("title_song_clean.ogg");
    return files;
}

TEST(MusicLoudness, EveryFileAtMinusSixteenLufsWithTruePeakUnderMinusOne) {
    for (const std::string& file : music_files()) {
        const audiokit::Stereo& s = built_stereo(file);
        EXPECT_NEAR(audiokit::integrated_loudness(s), -16.0, 1.0) << file;
        EXPECT_LE(audiokit::true_peak_db(s), -1.0) << file;
    }
}

TEST(MusicLoudness, TheBandFromOneToEightKilohertzIsAtMostFourteenDecibelsDown) {
    for (const std::string& file : music_files())
        EXPECT_GE(audiokit::band_balance_db(built_stereo(file), 1000, 8000), -14.0) << file;
}

TEST(MusicLoudness, EveryHitStandsSixDecibelsAboveTheSongAroundIt) {
    const char* hits[] = {"snd_Q", "snd_W", "snd_E", "snd_R"};
    double hit_db[4];
    for (int lane = 0; lane < 4; ++lane) {
        const Sound& hit = game_sound(hits[lane]);
        int peak = 0;
        for (std::int16_t v : hit.samples)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        hit_db[lane] = audiokit::to_db(peak / 32768.0 * hit.volume);
    }
    for (std::size_t song = 0; song < content::song_tempos.size(); ++song) {
        const std::string sound(content::song_tempos[song].sound);
        const audiokit::ShortTermLoudness around =
            audiokit::short_term_loudness(built_stereo(sound + ".ogg"), 0.1);
        const double song_gain_db = audiokit::to_db(game_sound(sound).volume);
        for (const songs::ChartHit& h : song_chart(song).hits) {
            const double margin = hit_db[h.lane - 1] - (around.around(h.time) + song_gain_db);
            EXPECT_GE(margin, 6.0) << sound << " lane " << h.lane << " at " << h.time << " s";
        }
    }
}

}  // namespace
}  // namespace qs::test
