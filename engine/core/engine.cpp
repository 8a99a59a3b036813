// The engine's platform-facing API: a thin shell over EngineState, turning
// fatal errors into an ended game with its message.
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/engine_state.h"
#include "engine/core/handover_record.h"

namespace qs {

// The state keeps `data` by reference and a reference back to this Engine, so `data` must outlive
// the engine.
Engine::Engine(const GameData& data, const HandoverRecord& record, Services services,
               std::uint64_t seed)
    : m_state(std::make_unique<EngineState>(*this, data, record, services, seed)) {}

// Defaulted here rather than in the header because unique_ptr can delete EngineState only where
// that type is complete.
Engine::~Engine() = default;

void Engine::preset_global(GlobalVar v, double value) {
    const auto slot = static_cast<std::size_t>(v);
    if (slot < m_state->globals.size()) {
        value_release(m_state->globals[slot]);
        m_state->globals[slot] = value_real(value);
    }
}

void Engine::start(std::optional<int> room) {
    EngineState& s = *m_state;
    if (s.ended) {
        return;
    }
    try {
        const int first = room.value_or(s.data.options.first_room);
        if (first < 0 || first >= static_cast<int>(s.data.rooms.size())) {
            // fail() throws, so enter_room() never sees a bad index: with 3 rooms, 0 to 2 pass and
            // 3 or -1 end the game. No event is running yet, so the message carries no instance or
            // phase.
            s.fail("room index " + std::to_string(first) + " does not exist");
        }
        s.enter_room(first, {});
    } catch (const FatalError& e) {
        s.fatal = e.message;
        s.ended = true;
    }
}

void Engine::key_down(int code) {
    if (code < 0 || code > key_last || m_state->key_held[code]) {
        return;  // key repeat raises nothing
    }
    m_state->key_held[code] = true;
    // Kept apart from key_held so that a tap between two steps is not lost: after key_down and
    // key_up the key is no longer held, but both pending flags are set.
    m_state->key_pressed_pending[code] = true;
}

void Engine::key_up(int code) {
    if (code < 0 || code > key_last || !m_state->key_held[code]) {
        return;
    }
    m_state->key_held[code] = false;
    m_state->key_released_pending[code] = true;
}

void Engine::mouse_move(double x, double y) {
    m_state->mouse_x = x;
    m_state->mouse_y = y;
}

void Engine::mouse_button(bool down) {
    // Only the change from up to down counts as a press, and a release before the next step leaves
    // the pending flag set.
    if (down && !m_state->mouse_down) {
        m_state->mouse_pressed_pending = true;
    }
    m_state->mouse_down = down;
}

StepResult Engine::step() { return m_state->step(); }

void Engine::end_game() {
    EngineState& s = *m_state;
    if (s.ended) {
        return;
    }
    try {
        // run_handler() refuses nearly every event while a room change or restart is pending, so
        // the Room End handlers would be skipped if this were not cleared first.
        s.pending = Pending::None;
        s.run_room_end();
    } catch (const FatalError& e) {
        // Only the message is recorded here; control goes on below, so the sound stops and the
        // game ends even when a Room End handler fails.
        s.fatal = e.message;
    }
    s.services.audio->stop_all();
    s.ended = true;
}

const GameData& Engine::data() const { return m_state->data; }
const std::optional<std::string>& Engine::fatal() const { return m_state->fatal; }
bool Engine::ended() const { return m_state->ended; }
std::span<const TraceEvent> Engine::step_events() const { return m_state->trace.step; }
int Engine::step_room() const { return m_state->last_step_room; }
int Engine::step_room_step() const { return m_state->last_step_room_step; }
int Engine::room() const { return m_state->room; }
std::int64_t Engine::score() const { return m_state->score; }
std::int64_t Engine::lives() const { return m_state->lives; }

std::span<const std::string> Engine::global_names() const { return m_state->global_variable_names; }
std::span<const Value> Engine::globals() const { return m_state->globals; }
std::span<const std::string> Engine::instance_variable_names() const {
    return m_state->instance_variable_names;
}
std::span<const BackgroundSlot> Engine::backgrounds() const { return m_state->backgrounds; }

std::vector<const Instance*> Engine::live_instances() const {
    std::vector<const Instance*> live;
    // Filtered and sorted afresh from `instances`, since the cached `order` is rebuilt only
    // between phases and can lag behind. The pointers stay owned by the engine's pool, so take a
    // new list after each step.
    for (const Instance* inst : m_state->instances) {
        if (!inst->destroyed) {
            live.push_back(inst);
        }
    }
    std::sort(live.begin(), live.end(), instance_order_less);
    return live;
}

double Engine::global(GlobalVar v) const {
    const auto slot = static_cast<std::size_t>(v);
    if (slot >= m_state->globals.size()) {
        return 0.0;
    }
    const Value& value = m_state->globals[slot];
    // The kind is checked before the payload is read as a real; a caller cannot tell a stored 0
    // from a value of another kind.
    return value_kind(value) == ValueKind::Real ? value.payload.real : 0.0;
}

}  // namespace qs
