// Performing events: the handler lookup, the relative flag, the nesting
// limit and the rule that nothing runs while a room change is pending.
#include <span>

#include "engine/core/engine_state.h"

namespace qs {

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
    const EventFrame* const frame = current_event();
    if (frame == nullptr) {
        throw FatalError{message};
    }
    const EventFrame& top = *frame;
    const EventCode code = event_codes[top.event];
    throw FatalError{data.objects[top.self->object].name + " " +
                     std::string(event_kind_name(code.kind)) + " " + std::to_string(code.number) +
                     " (instance " + std::to_string(top.self->id) + ") in the " +
                     phase_name(phase) + " phase: " + message};
}

void EngineState::nested_too_deep() {
    fail("events nest deeper than " + std::to_string(max_event_nesting));
}

void EngineState::perform_all(int event) {
    if (event < 0) {
        return;
    }
    for (Instance* const listed : std::span(event_lists[event])) {
        Instance& inst = *listed;
        if (live_listed(inst)) {
            perform_dense(inst, inst, event);
        }
    }
}

}  // namespace qs
