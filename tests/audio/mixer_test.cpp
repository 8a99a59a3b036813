// Offline mixes of embedded sounds: when a sound starts and stops, looping,
// volume, channel layout, voice stealing by priority and the output limiter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/offline_mixer.h"
#include "tests/audio/sound_fixture.h"

namespace qs {
namespace {

using testing::at;
using testing::constant_sound;
using testing::embedded_sound;
using testing::game_with;
using testing::LogLines;
using testing::silent;

// Mixes are counted in whole steps: each end_step adds step stereo frames to samples(), so frame n
// * step is the first frame of step n and the vector holds two samples per frame.
constexpr std::size_t step = frames_per_step;
// A sound's index is its position in the list handed to game_with, so these follow the order in
// which a test lists its sounds.
constexpr int snd_first = 0;
constexpr int snd_second = 1;
constexpr int snd_third = 2;

// The default of 32 voices leaves room for every play in the tests that are not about stealing;
// those pass 1 or 2 so that the voices run out.
OfflineMixer offline(const GameData& data, int voices = 32) {
    MixerConfig config;
    config.voices = voices;
    return OfflineMixer(data, "", config, LogSink{});
}

// Two empty steps come first, so the sound has to begin exactly at frame 2 * step: silence right
// up to it, full level on it. At 5000 frames the sound is long enough to fill the whole step it
// starts in.
TEST(OfflineMixer, SoundStartsAtTheFirstFrameOfTheStepItIsPlayedIn) {
    const GameData data = game_with({constant_sound("snd_a", 2, 5000, 8192)});
    OfflineMixer mixer = offline(data);
    mixer.end_step();
    mixer.end_step();
    mixer.play(snd_first, 1, false);
    mixer.end_step();
    const auto& mix = mixer.samples();
    ASSERT_EQ(mix.size(), 3 * step * 2);
    EXPECT_TRUE(silent(mix, 0, 2 * step));
    EXPECT_EQ(at(mix, 2 * step, 0), 8192);
    EXPECT_EQ(at(mix, 2 * step, 1), 8192);
    EXPECT_EQ(at(mix, 3 * step - 1, 0), 8192);
}

// The sound covers frames 0 to 999, so 999 is the last to carry the level and 1000 must already be
// silent within the same step. The voice count shows that the voice is released without a stop.
TEST(OfflineMixer, OneShotEndsAtItsLastFrameAndFreesItsVoice) {
    const GameData data = game_with({constant_sound("snd_a", 1, 1000, 4096)});
    OfflineMixer mixer = offline(data);
    mixer.play(snd_first, 1, false);
    mixer.end_step();
    const auto& mix = mixer.samples();
    EXPECT_EQ(at(mix, 999, 0), 4096);
    EXPECT_TRUE(silent(mix, 1000, step));
    EXPECT_EQ(mixer.active_voices(), 0);
}

TEST(OfflineMixer, StopSilencesEveryVoiceOfTheSoundAndOnlyThatSound) {
    // Both sounds outlast the two steps mixed here, so a level that disappears can only be the
    // work of stop.
    const GameData data = game_with(
        {constant_sound("snd_a", 2, 10 * step, 1000), constant_sound("snd_b", 2, 10 * step, 300)});
    OfflineMixer mixer = offline(data);
    mixer.play(snd_first, 1, false);
    mixer.play(snd_first, 1, false);
    mixer.play(snd_second, 1, false);
    mixer.end_step();
    mixer.stop(snd_first);
    mixer.end_step();
    const auto& mix = mixer.samples();
    // Playing a sound again adds a voice and does not restart the first: 1000 + 1000 + 300 = 2300.
    // One stop takes away both copies and leaves 300.
    EXPECT_EQ(at(mix, 0, 0), 2300);
    EXPECT_EQ(at(mix, step, 0), 300);
    EXPECT_EQ(at(mix, 2 * step - 1, 1), 300);
    EXPECT_EQ(mixer.active_voices(), 1);
}

// Commands given within one step take effect in the order of the calls; with the play first, the
// stop would end the new voice too. The song controllers' Room Start makes the same pair of calls.
TEST(OfflineMixer, StopThenPlayInOneStepRestartsTheSoundFromItsStart) {
    std::vector<std::int16_t> ramp;
    // Each frame holds its own number, so a mixed sample tells how far into the sound its voice
    // is.
    for (int i = 0; i < 3000; ++i) {
        ramp.push_back(static_cast<std::int16_t>(i));
    }
    const GameData data = game_with({embedded_sound("snd_ramp", 1, ramp)});
    OfflineMixer mixer = offline(data);
    mixer.play(snd_first, 1, false);
    mixer.end_step();
    mixer.stop(snd_first);
    mixer.play(snd_first, 1, false);
    mixer.end_step();
    const auto& mix = mixer.samples();
    EXPECT_EQ(at(mix, step - 1, 0), static_cast<std::int16_t>(step - 1));
    // A voice that had run on would put the value step here, alone or added to the new one; 0
    // means only the restarted copy sounds.
    EXPECT_EQ(at(mix, step, 0), 0);
    EXPECT_EQ(at(mix, step + 10, 0), 10);
    EXPECT_EQ(mixer.active_voices(), 1);
}

TEST(OfflineMixer, StopAllSilencesEverything) {
    const GameData data = game_with(
        {constant_sound("snd_a", 2, 10 * step, 1000), constant_sound("snd_b", 1, 10 * step, 300)});
    OfflineMixer mixer = offline(data);
    mixer.play(snd_first, 1, true);
    // One sound loops and the other has a high priority, so neither property may shield a voice
    // from stop_all.
    mixer.play(snd_second, 100, false);
    mixer.end_step();
    mixer.stop_all();
    mixer.end_step();
    EXPECT_FALSE(silent(mixer.samples(), 0, step));
    EXPECT_TRUE(silent(mixer.samples(), step, 2 * step));
    EXPECT_EQ(mixer.active_voices(), 0);
}

TEST(OfflineMixer, LoopedSoundRepeatsWithoutAGap) {
    // A 1,000-frame ramp looped over three steps: frame i holds ramp[i % 1000].
    std::vector<std::int16_t> ramp;
    for (int i = 0; i < 1000; ++i) {
        // The values run from 5 to 9995 and are never 0, so a silent frame at the seam cannot pass
        // for a sample. Frame 999 holds 9995 and frame 1000 must hold 5 again.
        ramp.push_back(static_cast<std::int16_t>(10 * i + 5));
    }
    const GameData data = game_with({embedded_sound("snd_ramp", 1, ramp)});
    OfflineMixer mixer = offline(data);
    mixer.play(snd_first, 1, true);
    for (int i = 0; i < 3; ++i) {
        mixer.end_step();
    }
    const auto& mix = mixer.samples();
    for (std::size_t frame = 0; frame < 3 * step; ++frame) {
        ASSERT_EQ(at(mix, frame, 0), ramp[frame % 1000]) << "frame " << frame;
    }
    EXPECT_EQ(mixer.active_voices(), 1);
}

// The volume is stored with the sound, not passed to play; level is the constant sample value
// before it is applied.
struct VolumeCase {
    double volume;
    std::int16_t level;
};

class OfflineMixerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(OfflineMixerVolume, EachPlayUsesTheSoundsOwnVolume) {
    const VolumeCase c = GetParam();
    const GameData data = game_with({constant_sound("snd_a", 2, step, c.level, c.volume)});
    OfflineMixer mixer = offline(data);
    mixer.play(snd_first, 1, false);
    mixer.end_step();
    // The factor 32767 / 32768 allows for samples read in as fractions of 32768 and written out as
    // fractions of 32767. For volume 0.5 and level 16000 that gives 7999.76, and the tolerance of
    // 1 leaves the rounding open.
    const double expected = c.volume * c.level * 32767.0 / 32768.0;
    EXPECT_NEAR(at(mixer.samples(), 100, 0), expected, 1.0);
    EXPECT_NEAR(at(mixer.samples(), 100, 1), expected, 1.0);
}

// The cases cover full volume, fractions that give no whole result, a negative level and a volume
// of 0, which must come out silent.
INSTANTIATE_TEST_SUITE_P(Volumes, OfflineMixerVolume,
                         ::testing::Values(VolumeCase{1.0, 16000}, VolumeCase{0.5, 16000},
                                           VolumeCase{0.33, 20000}, VolumeCase{0.18, -12000},
                                           VolumeCase{0.0, 20000}));

TEST(OfflineMixer, MonoPlaysCentredAndStereoKeepsItsSides) {
    // The stereo list is interleaved left and right, so its four values make two frames: (100,
    // -100) and (200, -200).
    const GameData data = game_with({embedded_sound("snd_mono", 1, {1000, 2000, 3000}),
                                     embedded_sound("snd_stereo", 2, {100, -100, 200, -200})});
    OfflineMixer mixer = offline(data);
    mixer.play(snd_first, 1, false);
    mixer.end_step();
    // The stereo sound waits for the second step, when the three mono frames are long over, so the
    // two never add up.
    mixer.play(snd_second, 1, false);
    mixer.end_step();
    const auto& mix = mixer.samples();
    for (std::size_t frame = 0; frame < 3; ++frame) {
        // Mono reaches both sides at its full level, with no reduction for being centred: 1000 in
        // gives 1000 left and 1000 right.
        EXPECT_EQ(at(mix, frame, 0), static_cast<std::int16_t>(1000 * (frame + 1)));
        EXPECT_EQ(at(mix, frame, 1), at(mix, frame, 0));
    }
    EXPECT_EQ(at(mix, step, 0), 100);
    EXPECT_EQ(at(mix, step, 1), -100);
    EXPECT_EQ(at(mix, step + 1, 0), 200);
    EXPECT_EQ(at(mix, step + 1, 1), -200);
}

// Two voices; the first two sounds fill them (first, then second), then the
// third asks for one. Levels are powers of two so the mix says who plays.
struct StealCase {
    const char* name;
    // Priorities passed to play for the three sounds; a larger number is more important.
    double first;
    double second;
    double third;
    std::int16_t heard;  // sum of the levels that play in the next step
};

class OfflineMixerSteal : public ::testing::TestWithParam<StealCase> {};

TEST_P(OfflineMixerSteal, NewSoundTakesTheLowestPriorityVoiceOnlyIfItsPriorityIsHigher) {
    const StealCase c = GetParam();
    // Four steps of sound outlast the three that are mixed, so a voice is lost only by being
    // taken.
    const GameData data = game_with({constant_sound("snd_a", 2, 4 * step, 512),
                                     constant_sound("snd_b", 2, 4 * step, 1024),
                                     constant_sound("snd_c", 2, 4 * step, 2048)});
    OfflineMixer mixer = offline(data, 2);
    mixer.play(snd_first, c.first, false);
    mixer.play(snd_second, c.second, false);
    mixer.end_step();
    mixer.play(snd_third, c.third, false);
    mixer.end_step();
    mixer.end_step();
    // Before the third sound asks, both voices play: 512 + 1024 = 1536.
    EXPECT_EQ(at(mixer.samples(), 0, 0), 1536);
    EXPECT_EQ(at(mixer.samples(), step, 0), c.heard);
    // A voice taken stays taken: the lost sound does not come back later.
    EXPECT_EQ(at(mixer.samples(), 2 * step, 1), c.heard);
    EXPECT_EQ(mixer.active_voices(), 2);
}

// In TakesTheLowest the priorities are 5 and 1 and the newcomer has 3: it beats the 1, so 1024
// drops out and 512 + 2048 = 2560 is heard. A tie between the playing voices gives up the older
// one, while a newcomer that only equals the lowest is refused.
INSTANTIATE_TEST_SUITE_P(
    Priorities, OfflineMixerSteal,
    ::testing::Values(StealCase{"EqualLowTakesOldest", 1, 1, 100, 1024 + 2048},
                      StealCase{"TakesTheLowest", 5, 1, 3, 512 + 2048},
                      StealCase{"TakesTheLowestWhenFirst", 1, 5, 3, 1024 + 2048},
                      StealCase{"EqualPriorityDoesNotPlay", 1, 100, 1, 512 + 1024},
                      StealCase{"LowerPriorityDoesNotPlay", 100, 100, 50, 512 + 1024},
                      StealCase{"NegativeLosesToZero", -1, 0, 0, 1024 + 2048}),
    [](const ::testing::TestParamInfo<StealCase>& param_info) {
        // The case name becomes the test's suffix, so it must be unique and hold only letters,
        // digits and underscores.
        return std::string(param_info.param.name);
    });

TEST(OfflineMixer, SoundsPlayedBeyondTheVoicesAreDroppedNotQueued) {
    const GameData data = game_with(
        {constant_sound("snd_a", 2, 200, 512), constant_sound("snd_b", 2, 4 * step, 1024)});
    // With a single voice and equal priorities the second play cannot steal, so it has to be
    // refused.
    OfflineMixer mixer = offline(data, 1);
    mixer.play(snd_first, 1, false);
    mixer.play(snd_second, 1, false);  // no voice: lost, even once snd_a ends
    mixer.end_step();
    EXPECT_EQ(at(mixer.samples(), 0, 0), 512);
    // The voice comes free at frame 200, inside the same step; a queued snd_b would be heard from
    // there on.
    EXPECT_TRUE(silent(mixer.samples(), 200, step));
}

TEST(OfflineMixer, LoudSumIsLimitedNotWrapped) {
    // Eight full-scale voices, half positive, half negative in turn per frame.
    std::vector<std::int16_t> square;
    for (int i = 0; i < 2000; ++i) {
        // All eight voices start on the same frame, so their peaks line up: 8 * 30000 = 240000,
        // over seven times full scale. Cut down to 16 bits, that would wrap to -22144, with the
        // wrong sign, which the bounds below would catch.
        square.push_back(i % 2 == 0 ? 30000 : -30000);
    }
    const GameData data = game_with({embedded_sound("snd_loud", 1, square)});
    OfflineMixer mixer = offline(data);
    for (int i = 0; i < 8; ++i) {
        mixer.play(snd_first, 1, false);
    }
    mixer.end_step();
    const auto& mix = mixer.samples();
    for (std::size_t frame = 0; frame < step; ++frame) {
        if (frame % 2 == 0) {
            ASSERT_GT(at(mix, frame, 0), 32000) << frame;
        } else {
            ASSERT_LT(at(mix, frame, 0), -32000) << frame;
        }
    }
}

TEST(OfflineMixer, UnknownSoundIndexPlaysNothing) {
    const GameData data = game_with({constant_sound("snd_a", 2, step, 512)});
    OfflineMixer mixer = offline(data);
    // The only valid index is 0, so -1 and 1 lie just outside either end. A stop for an unknown
    // index must be harmless as well.
    mixer.play(-1, 1, false);
    mixer.play(1, 1, false);
    mixer.stop(7);
    mixer.end_step();
    EXPECT_TRUE(silent(mixer.samples(), 0, step));
    EXPECT_EQ(mixer.active_voices(), 0);
}

}  // namespace
}  // namespace qs
