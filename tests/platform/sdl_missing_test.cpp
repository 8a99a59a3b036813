// The game with no SDL2 it can load: ctest runs these with LD_LIBRARY_PATH
// naming a folder whose libSDL2-2.0.so.0 is not a library. Headless runs
// never need SDL, so they start as ever; the window fails with one line
// naming the library, and the sound device falls back to silence with one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/sdl/audio/device_audio.h"
#include "engine/platform/sdl/presenter.h"
#include "engine/platform/sdl/sdl_library.h"
#include "tests/audio/sound_fixture.h"
#include "tests/command_line/child_process.h"

namespace qs {
namespace {

// One line that names the library SDL was to come from.
void expect_one_line_naming_sdl(const std::string& text) {
    EXPECT_NE(text.find(sdl::sdl_library_name), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 0) << text;
}

TEST(SdlMissing, GameRunsHeadlessAndItsWindowFailsWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        int exit_code;
    };
    const Case cases[] = {
        {{"--version"}, 0}, {{"--headless", "--steps", "3"}, 0}, {{}, 1},  // the window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "windowed" : c.args[0]);
        const test::ChildRun run = test::run_game(c.args, test::scratch_dir());
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        if (c.exit_code != 0) {
            ASSERT_FALSE(run.err.empty());
            EXPECT_EQ(run.err.back(), '\n');
            expect_one_line_naming_sdl(run.err.substr(0, run.err.size() - 1));
        }
    }
}

TEST(SdlMissing, WindowOpenFailsNamingTheLibrary) {
    std::string error;
    EXPECT_EQ(sdl::Presenter::open(sdl::WindowSettings{}, error), nullptr);
    expect_one_line_naming_sdl(error);
    std::string again;
    EXPECT_EQ(sdl::load_sdl_library(again), nullptr);
    EXPECT_EQ(again, error);
}

TEST(SdlMissing, SoundRunsSilentWithOneLine) {
    testing::LogLines log;
    DeviceAudioOptions options;
    options.log = log.sink();
    const GameData data = testing::game_with({testing::constant_sound("snd_hit", 1, 100, 1000)});
    const std::unique_ptr<AudioOut> audio = open_device_audio(data, "", std::move(options));
    EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    audio->play(0, 1, false);
    audio->end_step();
    ASSERT_EQ(log.lines().size(), 1u);
    expect_one_line_naming_sdl(log.lines()[0]);
    EXPECT_NE(log.lines()[0].find("silent"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace qs
