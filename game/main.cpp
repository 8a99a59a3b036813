// Quibblestomp: the game's executable. With --headless it is the engine's
// test runner (no window, no audio device); otherwise it loads the game data
// from the hand-over record and runs the game in its window.
#include <iostream>
#include <span>
#include <string>

#include "engine/data/loader.h"
#include "engine/platform/sdl/windowed_game.h"
#include "engine/runner/headless_options.h"
#include "engine/runner/headless_run.h"
#include "objects/handover.h"

namespace {

// The windowed game's random choices start from a fixed seed: no clock.
constexpr std::uint64_t windowed_seed = 0;

}  // namespace

int main(int argc, char** argv) {
    const qs::HandoverRecord& record = qs::game_handover();
    const std::span<char* const> args(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0);
    if (qs::wants_headless(args)) {
        return qs::run_headless(argc, argv, record);
    }
    std::string error;
    const std::optional<qs::GameData> data =
        qs::load_game_data(std::span(record.game_data, record.game_data_size), error);
    if (!data) {
        std::cerr << "quibblestomp: game data: " << error << "\n";
        return 1;
    }
    return qs::run_windowed(*data, record, windowed_seed);
}
