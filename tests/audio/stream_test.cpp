// Offline mixes of streamed songs: Ogg Vorbis files encoded in the test into a
// temporary folder, played, looped, resampled, restarted, and broken.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/audio/offline_mixer.h"
#include "tests/audio/ogg_fixture.h"
#include "tests/audio/sound_fixture.h"

namespace qs {
namespace {

using testing::at;
using testing::game_with;
using testing::LogLines;
using testing::silent;
using testing::streamed_sound;
using testing::TempDir;

// Encodes songs into a temporary folder, plays them through an offline mixer step by step, and
// compares the mixed samples with the tone that was encoded. The fixture owns the folder and the
// log, and each test builds its game data and mixer from them, so the mixer goes away first. Sound
// ids are positions in the game data: the song is put first and the click, where there is one,
// second. Two parameterised suites damage the file, one before it can start and one while it
// plays, and also check the single logged line.
constexpr std::size_t step = frames_per_step;
constexpr int snd_song = 0;
constexpr int snd_hit = 1;

// Largest difference between the mix and `expected` (in -1..1) over frames
// [first, last) of both channels.
double max_error(const std::vector<std::int16_t>& mix, std::size_t first, std::size_t last,
                 const std::function<float(std::size_t, int)>& expected, std::size_t offset = 0) {
    // Both channels count, and the worst sample decides, so a short dropout cannot hide in an
    // average.
    double worst = 0;
    for (std::size_t frame = first; frame < last; ++frame) {
        for (int c = 0; c < 2; ++c) {
            const double got = at(mix, frame, c) / 32767.0;
            // The offset moves the song's first frame to where it was started: with offset 1,470,
            // mix frame 1,495 is compared with song frame 25. It must not exceed `first`, as the
            // subtraction is unsigned.
            worst = std::max(worst, std::fabs(got - expected(frame - offset, c)));
        }
    }
    return worst;
}

class Streams : public ::testing::Test {
protected:
    // Encodes `frames` frames of a tone as "<name>.ogg" in the folder.
    void write_song(const std::string& name, std::size_t frames, int channels = 2,
                    int rate = 44100) {
        std::string error;
        ASSERT_TRUE(testing::write_ogg(
            path_of(name), channels, rate, frames, testing::tone(441.0, 0.5, rate), error))
            << error;
    }
    std::string path_of(const std::string& name) const {
        return (m_dir.path() / (name + ".ogg")).string();
    }
    // The mixer logs into m_log, so it must not be used after the fixture is gone.
    OfflineMixer mixer(const GameData& data) {
        return OfflineMixer(data, m_dir.path().string(), MixerConfig{}, m_log.sink());
    }

    TempDir m_dir{"streams"};
    LogLines m_log;
};

TEST_F(Streams, SongPlaysItsSamplesFromTheStepItIsPlayedInThenStops) {
    // The extra 500 frames make the song end inside a step: 4,910 frames from frame 1,470 on end
    // at frame 6,380, within the fifth of the six steps mixed.
    constexpr std::size_t length = 3 * step + 500;
    write_song("songs_short", length);
    const GameData data = game_with({streamed_sound("songs_short")});
    OfflineMixer audio = mixer(data);
    // One empty step comes first, so that a song placed at the start of the mix instead of at the
    // current step would be noticed.
    audio.end_step();
    audio.play(snd_song, 1, false);
    for (int i = 0; i < 5; ++i) {
        audio.end_step();
    }
    const auto& mix = audio.samples();
    EXPECT_TRUE(silent(mix, 0, step));
    // Vorbis is lossy; a clean tone comes back within a few hundredths.
    EXPECT_LT(max_error(mix, step, step + length, testing::tone(441.0, 0.5, 44100), step), 0.03);
    EXPECT_GT(std::abs(at(mix, step + 25, 0)), 8000);  // a quarter period in: near the peak
    EXPECT_TRUE(silent(mix, step + length + 2, 6 * step));
    EXPECT_EQ(audio.active_voices(), 0);
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(Streams, SongUsesItsOwnVolume) {
    write_song("title_song", 2 * step);
    const GameData data = game_with({streamed_sound("title_song", 0.22)});
    OfflineMixer audio = mixer(data);
    audio.play(snd_song, 100, true);
    audio.end_step();
    const auto expected = [](std::size_t frame, int c) {
        // The encoded amplitude of 0.5 times the sound's volume of 0.22 gives the peak of 0.11
        // expected below.
        return 0.22f * testing::tone(441.0, 0.5, 44100)(frame, c);
    };
    EXPECT_LT(max_error(audio.samples(), 0, step, expected), 0.01);
    double peak = 0;
    // At 441 Hz a period is 100 frames, so one step spans over 14 periods and is sure to meet the
    // peak.
    for (std::size_t f = 0; f < step; ++f) {
        peak = std::max(peak, std::fabs(at(audio.samples(), f, 0) / 32767.0));
    }
    EXPECT_NEAR(peak, 0.11, 0.01);
}

TEST_F(Streams, LoopedSongStartsAgainWithoutAGap) {
    // 1,000 frames looped over three steps: frame i holds the song's i % 1000.
    constexpr std::size_t length = 1000;
    write_song("title_song_clean", length);
    const GameData data = game_with({streamed_sound("title_song_clean")});
    OfflineMixer audio = mixer(data);
    audio.play(snd_song, 100, true);
    // Three steps are 4,410 frames: four whole passes of the song and 410 frames of a fifth.
    for (int i = 0; i < 3; ++i) {
        audio.end_step();
    }
    const auto looped = [](std::size_t frame, int c) {
        // The song is exactly ten periods of 100 frames, so the tone runs on smoothly over the
        // seam. Silence put in at the seam would delay everything after it and show up as a large
        // error.
        return testing::tone(441.0, 0.5, 44100)(frame % length, c);
    };
    EXPECT_LT(max_error(audio.samples(), 0, 3 * step, looped), 0.05);
    // A looped song keeps its voice, however often it has reached its end.
    EXPECT_EQ(audio.active_voices(), 1);
}

TEST_F(Streams, MonoSongAtAnotherRateIsResampledAndCentred) {
    write_song("songs_mono", 11025, 1, 22050);  // half a second
    const GameData data = game_with({streamed_sound("songs_mono")});
    OfflineMixer audio = mixer(data);
    audio.play(snd_song, 1, false);
    // 11,025 frames at 22,050 Hz become 22,050 at the mix rate; 17 steps make 24,990 frames,
    // enough to see the song end.
    for (int i = 0; i < 17; ++i) {
        audio.end_step();
    }
    const auto& mix = audio.samples();
    // Half a second of 441 Hz at the mix rate; channel 0 of the tone on both sides.
    const auto mono = [](std::size_t frame, int) {
        // Ignoring the channel makes the test demand the same signal left and right.
        return testing::tone(441.0, 0.5, 44100)(frame, 0);
    };
    // The last 50 frames before the song's end are left out of the comparison, and silence is
    // required from two frames after it.
    EXPECT_LT(max_error(mix, 0, 22000, mono), 0.05);
    EXPECT_TRUE(silent(mix, 22052, 17 * step));
    EXPECT_EQ(audio.active_voices(), 0);
}

TEST_F(Streams, SongLongerThanItsBufferStreamsThroughAndFreesItsSlot) {
    constexpr std::size_t length = 3 * 44100;  // far beyond one ring of frames
    write_song("songs_long", length);
    const GameData data = game_with({streamed_sound("songs_long")});
    MixerConfig config;
    // A ring of 4,096 frames holds less than three steps, so the song of 132,300 frames has to
    // refill it more than thirty times.
    config.stream_ring_frames = 4096;
    OfflineMixer audio(data, m_dir.path().string(), config, m_log.sink());
    audio.play(snd_song, 1, false);
    // The song fills 90 steps exactly; the two extra ones run past its end, after which its voice
    // must be free.
    const std::size_t steps = length / step + 2;
    for (std::size_t i = 0; i < steps; ++i) {
        audio.end_step();
    }
    EXPECT_LT(max_error(audio.samples(), 0, length, testing::tone(441.0, 0.5, 44100)), 0.03);
    EXPECT_EQ(audio.active_voices(), 0);
}

TEST_F(Streams, RestartingASongEveryStepNeverRunsOutOfSlots) {
    write_song("songs_again", 4 * step);
    const GameData data = game_with({streamed_sound("songs_again")});
    OfflineMixer audio = mixer(data);
    for (int i = 0; i < 40; ++i) {
        // The first stop finds nothing playing; each later one ends the play of the step before,
        // so forty streams are opened in a row.
        audio.stop(snd_song);
        audio.play(snd_song, 1, false);
        audio.end_step();
    }
    // Each step restarts the song, so each step holds its first 1,470 frames.
    const auto& mix = audio.samples();
    const auto restarted = [](std::size_t frame, int c) {
        return testing::tone(441.0, 0.5, 44100)(frame % step, c);
    };
    EXPECT_LT(max_error(mix, 0, 40 * step, restarted), 0.03);
    // The song lasts four steps, so plays that were not really stopped would overlap and be
    // counted here.
    EXPECT_EQ(audio.active_voices(), 1);
}

// Ways in which a song's file is unusable from the start, so that none of it is heard.
enum class Breakage { Missing, Truncated, NotOgg, Directory };

struct FaultCase {
    const char* name;
    Breakage breakage;
    const char* reason;  // a word of the reported reason
};

class StreamFaults : public Streams, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StreamFaults, BrokenSongPlaysSilenceSaysSoOnceAndTheGameGoesOn) {
    const FaultCase c = GetParam();
    const std::string path = path_of("songs_broken");
    switch (c.breakage) {
        // Nothing to do: the folder is new, so the file does not exist.
        case Breakage::Missing:
            break;
        case Breakage::Truncated: {
            write_song("songs_broken", 2 * step);
            // Cut inside the headers: the first page is 58 bytes.
            std::filesystem::resize_file(path, 100);
            break;
        }
        case Breakage::NotOgg: {
            std::ofstream(path) << "RIFF....WAVEfmt this is not an Ogg Vorbis file at all";
            break;
        }
        case Breakage::Directory:
            std::filesystem::create_directory(path);
            break;
    }
    // One channel of a constant level at full volume, which must come out of the mix as exactly
    // 3,000.
    std::vector<std::int16_t> click(400, 3000);
    const GameData data =
        game_with({streamed_sound("songs_broken"), testing::embedded_sound("snd_hit", 1, click)});
    OfflineMixer audio = mixer(data);
    // The song is played alone in the first step and the click starts in the second, so the
    // click's first sample is at frame 1,470.
    audio.play(snd_song, 1, false);
    audio.end_step();
    audio.play(snd_hit, 1, false);
    audio.end_step();
    audio.end_step();

    EXPECT_TRUE(silent(audio.samples(), 0, step));
    EXPECT_EQ(at(audio.samples(), step, 0), 3000);  // other sounds still play
    EXPECT_EQ(audio.active_voices(), 0);
    const std::vector<std::string> lines = m_log.lines();
    // Three steps were mixed, yet the failure may be logged only once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StreamFaults,
    ::testing::Values(FaultCase{"Missing", Breakage::Missing, "No such file"},
                      FaultCase{"Truncated", Breakage::Truncated, "truncated"},
                      FaultCase{"NotOgg", Breakage::NotOgg, "not an Ogg Vorbis file"},
                      FaultCase{"Directory", Breakage::Directory, "read error"}),
    [](const ::testing::TestParamInfo<FaultCase>& param_info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the case
        // names must keep to them.
        return std::string(param_info.param.name);
    });

// Damage inside a song, found only while it plays.
enum class Damage { CutInHalf, GarbageAfterHeaders, GarbageInTheMiddle };

struct DamageCase {
    const char* name;
    Damage damage;
    const char* reason;
    double earliest, latest;  // where, in seconds, the song may break
};

class StreamBreaks : public Streams, public ::testing::WithParamInterface<DamageCase> {};

// The song plays as the intact file does up to the break, is reported once
// with its file and the time, then is silent; the mix goes on step by step.
TEST_P(StreamBreaks, SongThatBreaksWhilePlayingSaysWhereThenPlaysSilence) {
    const DamageCase c = GetParam();
    // Two seconds of a tone with noise, so the audio spans many pages.
    const std::string path = path_of("songs_damaged");
    std::string error;
    ASSERT_TRUE(testing::write_ogg(
        path,
        2,
        44100,
        60 * step,
        [](std::size_t frame, int channel) {
            // Noise computed from the position alone is the same in every run. The product wraps
            // at 32 bits; h >> 8 lies below 2^24, so dividing by 2^23 and taking off 1 gives -1 to
            // 1. With 0.3 for the sine and 0.2 for the noise the signal stays within 0.5.
            const std::uint32_t h = static_cast<std::uint32_t>(frame * 2 + channel) * 2654435761u;
            return 0.3f * std::sin(frame * 0.0628f) +
                   0.2f * (static_cast<float>(h >> 8) / 8388608.0f - 1);
        },
        error))
        << error;
    std::vector<std::int16_t> click(400, 3000);
    const GameData data =
        game_with({streamed_sound("songs_damaged"), testing::embedded_sound("snd_hit", 1, click)});
    // Plays whatever is in the file at the time of the call, with a new mixer each time, so two
    // results differ only through the file's bytes.
    const auto play = [&] {
        OfflineMixer audio = mixer(data);
        audio.play(snd_song, 1, false);
        // The song lasts 60 steps; ten more show that it stays silent, and the click then starts
        // at frame 70 * 1,470 = 102,900.
        for (int i = 0; i < 70; ++i) {
            audio.end_step();
        }
        audio.play(snd_hit, 1, false);
        audio.end_step();
        EXPECT_EQ(audio.active_voices(), 0);
        return audio.samples();
    };
    const std::vector<std::int16_t> intact = play();
    // The intact file must log nothing, or the line count after the second play would prove
    // nothing about the damage.
    ASSERT_TRUE(m_log.lines().empty());

    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A fixed seed gives the same garbage in every run.
    std::mt19937 random(7);
    const auto garble = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            bytes[i] = static_cast<char>(random());
    };
    // The audio starts on the third page, after the two of the headers.
    const std::size_t audio_start = bytes.find("OggS", bytes.find("OggS", 4) + 4);
    ASSERT_NE(audio_start, std::string::npos);
    const std::size_t audio_bytes = bytes.size() - audio_start;
    switch (c.damage) {
        case Damage::CutInHalf:
            bytes.resize(audio_start + audio_bytes / 2);
            break;
        case Damage::GarbageAfterHeaders:
            garble(audio_start, bytes.size());
            break;
        case Damage::GarbageInTheMiddle:
            garble(audio_start + audio_bytes * 2 / 5, audio_start + audio_bytes * 3 / 5);
            break;
    }
    // The temporary stream is closed at the end of this statement, so the next play reads the
    // complete damaged file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const std::vector<std::int16_t> mix = play();

    const std::vector<std::string> lines = m_log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"" + path + "\" breaks off at "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    const double at_seconds = std::stod(lines[0].substr(lines[0].find(" at ") + 4));
    EXPECT_GE(at_seconds, c.earliest) << lines[0];
    EXPECT_LE(at_seconds, c.latest) << lines[0];

    // Equal lengths are also what makes the std::equal below valid, as it gets no end for the
    // second mix.
    ASSERT_EQ(mix.size(), intact.size());
    // The time is told to a hundredth of a second: 441 frames.
    const auto broke = static_cast<std::ptrdiff_t>(at_seconds * 44100);
    // Clamped at zero for a break at the very start, where nothing is compared. For a break at
    // 1.00 s, frames 0 to 43,658 must match, that is 87,318 samples, and exactly so, since both
    // runs decode the same bytes up to there.
    const std::ptrdiff_t same = std::max<std::ptrdiff_t>(broke - 441, 0) * 2;
    EXPECT_TRUE(std::equal(mix.begin(), mix.begin() + same, intact.begin()));
    EXPECT_TRUE(silent(mix, static_cast<std::size_t>(broke + 441), 70 * step));
    EXPECT_EQ(at(mix, 70 * step, 0), 3000);  // other sounds still play
}

// Half of the audio bytes is about one second of the two, and garbage from two fifths on starts
// near 0.8 s; the ranges are wide because bytes and time do not match exactly. With no audio left
// intact the break must be told as 0.
INSTANTIATE_TEST_SUITE_P(
    Files, StreamBreaks,
    ::testing::Values(
        DamageCase{"CutInHalf", Damage::CutInHalf, "ends early", 0.7, 1.3},
        DamageCase{"GarbageAfterHeaders", Damage::GarbageAfterHeaders, "ends early", 0.0, 0.0},
        DamageCase{"GarbageInTheMiddle", Damage::GarbageInTheMiddle, "damaged", 0.5, 1.3}),
    [](const ::testing::TestParamInfo<DamageCase>& param_info) {
        return std::string(param_info.param.name);
    });

TEST_F(Streams, BrokenLoopedSongIsReportedOncePerPlayNotPerLoop) {
    // No file is written for this song, so opening it fails.
    const GameData data = game_with({streamed_sound("title_song")});
    OfflineMixer audio = mixer(data);
    audio.play(snd_song, 100, true);
    for (int i = 0; i < 5; ++i) {
        audio.end_step();
    }
    EXPECT_TRUE(silent(audio.samples(), 0, 5 * step));
    // Trying the file again at each pass of the loop would log more than one line.
    EXPECT_EQ(m_log.lines().size(), 1u);
    EXPECT_EQ(audio.active_voices(), 0);
}

}  // namespace
}  // namespace qs
