// The engine: owns the game data, the instances of the current room, the
// globals, and runs one fixed step at a time in the engine's phase order.
//
// Platforms (the SDL window, the headless runner) feed input between steps,
// call step(), and present the framebuffer when the step says so.
//
// This is the platform-facing part. The internals (engine_state.h) are the
// core's own and its tests'; a trace writer reads the view below.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/api/handler_api.h"
#include "engine/audio/audio_out.h"
#include "engine/core/trace.h"
#include "engine/core/url_opener.h"
#include "engine/data/game_data.h"
#include "engine/gfx/graphics.h"

namespace qs {

struct HandoverRecord;
struct EngineState;
struct Instance;

// The services an engine draws, sounds and browses through. Not owned.
struct Services {
    Graphics* graphics = nullptr;  // required
    AudioOut* audio = nullptr;     // required
    UrlOpener* url = nullptr;      // may be null: url_open is then only traced
};

struct StepResult {
    bool presented = false;            // this step's frame should be shown
    bool ended = false;                // the game has ended (normally or fatally)
    std::optional<std::string> fatal;  // the fatal error's message, when there was one
};

class Engine {
public:
    // Binds the handlers of `record` to the objects of `data`; stops with a
    // fatal error naming an unknown or duplicate handler name.
    Engine(const GameData& data, const HandoverRecord& record, Services services,
           std::uint64_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Presets a global user variable before the first room starts (none
    // when the record has no such slot).
    void preset_global(GlobalVar v, double value);
    // Enters the first room (or `room`), running its Create and Room Start events.
    void start(std::optional<int> room = std::nullopt);

    // Input, applied between steps; key codes are Windows virtual-key codes.
    void key_down(int code);
    void key_up(int code);
    void mouse_move(double x, double y);  // room pixels
    void mouse_button(bool down);         // left button

    // One whole step, including the pending room change or restart at its end.
    StepResult step();
    // The player closed the window: the current room's Room End events run.
    void end_game();

    const GameData& data() const;

    // ---- What the headless runner and the tests read between steps.

    // The fatal error that ended the game (at binding, in start or in a step).
    const std::optional<std::string>& fatal() const;
    // True once the game has ended.
    bool ended() const;
    // The trace events of the last step, in the order they happened (a room
    // start's events are counted with the step that follows it).
    std::span<const TraceEvent> step_events() const;
    // The room the last step ran in, and its count of steps since that room's entry (from 1).
    int step_room() const;
    int step_room_step() const;
    // The current room.
    int room() const;
    // The engine's integer globals.
    std::int64_t score() const;
    std::int64_t lives() const;
    // A global user variable as a real (0 when it holds something else or
    // there is no such slot).
    double global(GlobalVar v) const;

    // ---- The read-only view a trace writer reads between steps.

    // The global user variables' names and values, by slot.
    std::span<const std::string> global_names() const;
    std::span<const Value> globals() const;
    // The names of every instance's user variables, by slot.
    std::span<const std::string> instance_variable_names() const;
    // The live instances in instance order (ascending depth, then creation).
    std::vector<const Instance*> live_instances() const;
    // The room's background slots.
    std::span<const BackgroundSlot> backgrounds() const;

private:
    // The internals, for the operations and the core's tests (engine_state.h).
    friend inline EngineState& state_of(Engine& engine);
    friend inline const EngineState& state_of(const Engine& engine);

    std::unique_ptr<EngineState> m_state;
};

}  // namespace qs
