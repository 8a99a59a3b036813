// Quibblestomp: the game's executable. With --headless it is the engine's
// test runner (no window, no audio device); otherwise it loads the game data
// from the hand-over record and runs the game in its window.
#include <future>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "engine/data/loader.h"
#include "engine/platform/sdl/presenter.h"
#include "engine/platform/sdl/windowed/windowed_game.h"
#include "engine/runner/command_line.h"
#include "engine/runner/headless_run.h"
#include "objects/game_handover.h"

namespace {

// The windowed game's random choices start from a fixed seed: no clock.
constexpr std::uint64_t windowed_seed = 0;

const qs::ProgramInfo program{
    "quibblestomp", QS_VERSION, "Quibblestomp, a four-lane falling-note rhythm game."};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<const char*> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const qs::CommandLine command = qs::parse_command_line(args, program, std::cout, std::cerr);
    if (command.mode == qs::CommandLine::Mode::Exit) {
        return command.exit_code;
    }
    const qs::HandoverRecord& record = qs::game_handover();
    if (command.mode == qs::CommandLine::Mode::Headless) {
        return qs::run_headless(command.headless, record);
    }
    // Loading SDL and its video start-up (the X connection and its queries)
    // run while the game data loads on another thread: neither needs the other.
    std::string error;
    std::future<std::optional<qs::GameData>> loading =
        std::async(std::launch::async, [&record, &error] {
            return qs::load_game_data(std::span(record.game_data, record.game_data_size), error);
        });
    const qs::sdl::VideoStart video;
    const std::optional<qs::GameData> data = loading.get();
    if (!data) {
        std::cerr << "quibblestomp: game data: " << error << "\n";
        return 1;
    }
    return qs::run_windowed(*data, record, windowed_seed);
}
