// The windowed main loop.
#include "engine/platform/sdl/paced_loop.h"

namespace qs::sdl {

LoopOutcome run_paced_loop(SteppedGame& game, Presenter& presenter, EventPump& pump,
                           StepPacer& pacer, Clock& clock, const PresentHook& on_present) {
    pacer.start();
    for (std::int64_t step = 0;; ++step) {
        pacer.wait_for_next_step();
        // Input is taken just before the step so a key waits at most one period.
        if (pump.pump(game) == PumpResult::CloseRequested) {
            game.window_closed();
            return LoopOutcome{LoopEnd::WindowClosed, std::nullopt};
        }
        LoopStep result = game.step();
        if (result.presented) {
            presenter.present(game.frame());
            if (on_present) {
                on_present(step, clock.now());
            }
        }
        if (result.fatal) {
            return LoopOutcome{LoopEnd::Fatal, std::move(result.fatal)};
        }
        if (result.ended) {
            return LoopOutcome{LoopEnd::GameEnded, std::nullopt};
        }
    }
}

}  // namespace qs::sdl
