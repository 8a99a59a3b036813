// Performing events: the handler lookup, the relative flag, the nesting
// limit and the rule that nothing runs while a room change is pending.
#include "engine/core/engine_state.h"

namespace qs {
namespace {

// Events nest at most this deep; one more stops the game.
constexpr std::size_t max_event_nesting = 32;

}  // namespace

const char* phase_name(Phase phase) {
    switch (phase) {
    case Phase::Animation: return "Animation";
    case Phase::BeginStep: return "Begin Step";
    case Phase::Alarms: return "Alarms";
    case Phase::Keyboard: return "Keyboard";
    case Phase::Mouse: return "Mouse";
    case Phase::Step: return "Step";
    case Phase::Motion: return "Motion";
    case Phase::Boundary: return "Boundary";
    case Phase::Collisions: return "Collisions";
    case Phase::EndStep: return "End Step";
    case Phase::Draw: return "Draw";
    case Phase::Backgrounds: return "Backgrounds";
    case Phase::RoomChange: return "Room Change";
    }
    return "?";
}

void EngineState::fail(const std::string& message) { throw FatalError{message}; }

int EngineState::dense(EventCode code) const {
    const auto found = dense_events.find(code.packed());
    return found == dense_events.end() ? -1 : found->second;
}

bool EngineState::perform(Instance& self, Instance& other, EventCode code) {
    const int event = dense(code);
    return event >= 0 && perform_dense(self, other, event);
}

bool EngineState::perform_dense(Instance& self, Instance& other, int event) {
    const ResolvedHandler& handler = resolved[self.object][event];
    if (handler.fn == nullptr) {
        return false;
    }
    return run_handler(self, other, event_codes[event], handler);
}

bool EngineState::run_handler(Instance& self, Instance& other, EventCode code,
                              const ResolvedHandler& handler) {
    if (pending != Pending::None && !(code.kind == EventKind::Create && self.persistent)) {
        return false;
    }
    if (frames.size() >= max_event_nesting) {
        fail("events nest deeper than " + std::to_string(max_event_nesting) + " at " +
             handler_name(data.objects[self.object].name, code));
    }
    // Every event starts non-relative; the caller's flag comes back afterwards.
    const bool caller_relative = relative;
    relative = false;
    frames.push_back(EventFrame{&self, &other, code, handler.owner});
    Ctx ctx{engine, self, other};
    handler.fn(ctx);
    frames.pop_back();
    relative = caller_relative;
    return true;
}

void EngineState::perform_all(int event) {
    if (event < 0) {
        return;
    }
    const std::vector<Instance*>& list = event_lists[event];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Instance& inst = *list[i];
        if (live_in_phase(inst)) {
            perform_dense(inst, inst, event);
        }
    }
}

}  // namespace qs
