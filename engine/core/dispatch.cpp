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
        case Phase::Animation:
            return "animation";
        case Phase::BeginStep:
            return "begin step";
        case Phase::Alarms:
            return "alarm";
        case Phase::Keyboard:
            return "keyboard";
        case Phase::Mouse:
            return "mouse";
        case Phase::Step:
            return "step";
        case Phase::Motion:
            return "motion";
        case Phase::Boundary:
            return "boundary";
        case Phase::Collisions:
            return "collision";
        case Phase::EndStep:
            return "end step";
        case Phase::Draw:
            return "draw";
        case Phase::Backgrounds:
            return "background";
        case Phase::RoomChange:
            return "room change";
    }
    return "?";
}

// Inside an event the message first names where it arose: the instance's
// object, the innermost event, the instance id and the phase.
void EngineState::fail(const std::string& message) {
    if (event_stack.empty()) {
        throw FatalError{message};
    }
    const EventFrame& top = event_stack.back();
    throw FatalError{
        data.objects[top.self->object].name + " " + std::string(event_kind_name(top.event.kind)) +
        " " + std::to_string(top.event.number) + " (instance " + std::to_string(top.self->id) +
        ") in the " + phase_name(phase) + " phase: " + message};
}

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
    if (event_stack.size() >= max_event_nesting) {
        fail("events nest deeper than " + std::to_string(max_event_nesting));
    }
    // Every event starts non-relative; the caller's flag comes back afterwards.
    const bool caller_relative = relative;
    relative = false;
    event_stack.push_back(EventFrame{&self, &other, code, handler.owner});
    Ctx ctx{engine, self, other};
    handler.fn(ctx);
    event_stack.pop_back();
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
