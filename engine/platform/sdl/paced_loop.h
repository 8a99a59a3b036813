// The windowed main loop: wait for the step's time, take the input that came
// in, run the step, present its frame at once. Shared by the game and the
// latency tool so both measure the same path.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/data/game_data.h"
#include "engine/platform/sdl/event_pump.h"
#include "engine/platform/sdl/presenter.h"
#include "engine/platform/sdl/step_pacer.h"

namespace qs::sdl {

// What one step produced.
struct LoopStep {
    bool presented = false;            // the frame should be shown
    bool ended = false;                // the game is over
    std::optional<std::string> fatal;  // a fatal error's message
};

// The game as the loop drives it.
class SteppedGame : public InputSink {
public:
    // Runs one step.
    virtual LoopStep step() = 0;
    // The frame the last step drew.
    virtual const Image& frame() = 0;
    // The window was closed: end the game cleanly.
    virtual void window_closed() = 0;
};

// How the loop ended.
enum class LoopEnd { GameEnded, WindowClosed, Fatal };

struct LoopOutcome {
    LoopEnd end = LoopEnd::GameEnded;
    std::optional<std::string> fatal;
};

// Called after each present with the step's number (from 0) and the time on the loop's clock.
using PresentHook = std::function<void(std::int64_t step, std::chrono::nanoseconds presented_at)>;

// Runs steps on the pacer's schedule until the game ends or the window closes.
LoopOutcome run_paced_loop(SteppedGame& game, Presenter& presenter, EventPump& pump,
                           StepPacer& pacer, Clock& clock, const PresentHook& on_present = {});

}  // namespace qs::sdl
