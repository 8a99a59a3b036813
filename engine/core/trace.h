// The trace: what the engine did that a test run wants to see besides the
// state (sounds started and stopped, room changes, restarts, browser pages).
#pragma once

#include <string>
#include <vector>

namespace qs {

struct TraceEvent {
    enum class Kind { SoundPlay, SoundStop, RoomGoto, Restart, UrlOpen };
    Kind kind = Kind::SoundPlay;
    std::string name;  // sound or room name, or the address
    double priority = 0;
    bool loop = false;
};

// The events of the running step. Events of a room's start (its Create and
// Room Start events) are kept apart and belong to the step that follows.
struct TraceLog {
    std::vector<TraceEvent> step;
    std::vector<TraceEvent> next;
    bool to_next = false;  // recording a room's start

    void add(TraceEvent e) { (to_next ? next : step).push_back(std::move(e)); }
    // At the start of a step: what the last room start left becomes this step's.
    void begin_step() {
        step.swap(next);
        next.clear();
        to_next = false;
    }
};

}  // namespace qs
