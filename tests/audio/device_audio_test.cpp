// The SDL device: on SDL's dummy driver the callback really runs the mixer
// (embedded sounds and a song through the streaming thread); with no usable
// driver the game gets a silent sink and one line. Opened in the background,
// a sound played before the device is open is heard once it is.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio_format.h"
#include "engine/platform/sdl/audio/device_audio.h"
#include "tests/audio/ogg_fixture.h"
#include "tests/audio/sound_fixture.h"

namespace qs {
namespace {

constexpr int snd_hit = 0;
constexpr int snd_song = 1;

// Picks SDL's audio driver for the tests of this process.
void use_driver(const char* name) { SDL_SetHint(SDL_HINT_AUDIODRIVER, name); }

// Waits up to two seconds for `done`.
template <typename Done>
bool wait_for(Done done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

TEST(DeviceAudio, NoDeviceGivesSilenceAndOneLine) {
    use_driver("no_such_driver");
    testing::LogLines log;
    DeviceAudioOptions options;
    options.log = log.sink();
    const GameData data = testing::game_with({testing::constant_sound("snd_hit", 1, 100, 1000)});
    std::unique_ptr<AudioOut> audio = open_device_audio(data, "", std::move(options));
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    audio->play(snd_hit, 1, false);
    audio->end_step();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("silent"), std::string::npos) << log.lines()[0];
}

TEST(DeviceAudio, DummyDeviceMixesEmbeddedSoundsAndStreamsSongs) {
    use_driver("dummy");
    testing::TempDir dir("device");
    std::string error;
    ASSERT_TRUE(testing::write_ogg((dir.path() / "songs_dev.ogg").string(),
                                   2,
                                   44100,
                                   44100,
                                   testing::tone(441.0, 0.5, 44100),
                                   error))
        << error;
    const GameData data = testing::game_with(
        {testing::constant_sound("snd_hit", 2, 44100, 8192), testing::streamed_sound("songs_dev")});
    std::atomic<int> blocks{0};
    std::atomic<float> peak{0.0f};
    std::atomic<bool> bad_size{false};
    testing::LogLines log;
    DeviceAudioOptions options;
    options.log = log.sink();
    options.block_observer = [&](std::span<const float> block) {
        bad_size = bad_size || block.size() > 2 * device_buffer_frames;
        float top = 0;
        for (const float s : block) {
            top = std::max(top, std::fabs(s));
        }
        if (top > peak) {
            peak = top;
        }
        ++blocks;
    };
    std::unique_ptr<AudioOut> audio =
        open_device_audio(data, dir.path().string(), std::move(options));
    ASSERT_EQ(dynamic_cast<SilentAudio*>(audio.get()), nullptr) << "dummy driver missing";
    ASSERT_TRUE(wait_for([&] { return blocks > 2; }));
    EXPECT_EQ(peak.load(), 0.0f);

    audio->play(snd_hit, 1, false);
    ASSERT_TRUE(wait_for([&] { return peak.load() > 0.2f; }));
    EXPECT_NEAR(peak.load(), 0.25f, 1e-3);
    audio->stop(snd_hit);

    peak = 0.0f;
    audio->play(snd_song, 1, true);
    // 0.5 from the song alone (the hit is stopped).
    ASSERT_TRUE(wait_for([&] { return peak.load() > 0.45f; }));
    audio->stop_all();
    EXPECT_FALSE(bad_size.load());
    EXPECT_TRUE(log.lines().empty());
}

TEST(DeviceAudio, OpenedInBackgroundPlaysWhatCameBeforeTheDevice) {
    use_driver("dummy");
    std::atomic<float> peak{0.0f};
    testing::LogLines log;
    DeviceAudioOptions options;
    options.log = log.sink();
    options.block_observer = [&](std::span<const float> block) {
        for (const float s : block) {
            if (std::fabs(s) > peak) {
                peak = std::fabs(s);
            }
        }
    };
    const GameData data = testing::game_with({testing::constant_sound("snd_hit", 2, 44100, 8192)});
    std::unique_ptr<AudioOut> audio = open_device_audio_in_background(data, "", std::move(options));
    audio->play(snd_hit, 1, true);  // most likely before the device is open
    // The game ends a step every 33 ms; here every 5.
    ASSERT_TRUE(wait_for([&] {
        audio->end_step();
        return peak.load() > 0.2f;
    }));
    EXPECT_NEAR(peak.load(), 0.25f, 1e-3);
    audio->stop_all();
    EXPECT_TRUE(log.lines().empty());
}

TEST(DeviceAudio, NoDeviceInBackgroundGivesOneLineAndPlaysNothing) {
    use_driver("no_such_driver");
    std::atomic<int> blocks{0};
    testing::LogLines log;
    DeviceAudioOptions options;
    options.log = log.sink();
    options.block_observer = [&](std::span<const float>) { ++blocks; };
    const GameData data = testing::game_with({testing::constant_sound("snd_hit", 1, 100, 1000)});
    std::unique_ptr<AudioOut> audio = open_device_audio_in_background(data, "", std::move(options));
    audio->play(snd_hit, 1, false);
    ASSERT_TRUE(wait_for([&] { return !log.lines().empty(); }));
    audio->play(snd_hit, 1, false);
    audio.reset();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("silent"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(blocks.load(), 0);
}

}  // namespace
}  // namespace qs
