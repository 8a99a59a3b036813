// Instances and events, sprites of self, conditions, score and lives, rooms
// and with-loops.
#include <algorithm>
#include <cmath>

#include "engine/core/ops_support.h"

namespace qs {
namespace {

using ops::state;

}  // namespace

// The index is checked before create_and_run sees it, and the offset changes just the local x and
// y. With relative set and self at (100, 50), arguments (8, -4) create at (108, 46).
void action_create_object(Ctx& c, int object, double x, double y) {
    EngineState& s = state(c);
    ops::check_index(c, "action_create_object", "object", object, s.data.objects.size());
    ops::offset(c, x, y);
    s.create_and_run(object, x, y);
}

void action_kill_object(Ctx& c) { state(c).destroy_instance(c.self); }

// EngineState::alarms skips negative values, subtracts 1 and raises the event at exactly 0. So 1
// fires in the next alarms pass, while a stored 0 drops to -1 without an event.
void action_set_alarm(Ctx& c, double steps, int alarm) {
    EngineState& s = state(c);
    if (alarm < 0 || alarm >= alarm_count) {
        s.fail("action_set_alarm: alarm " + std::to_string(alarm) + " does not exist");
    }
    // Halves go to the even neighbour: 2.5 steps become 2 and 3.5 become 4.
    const auto count = static_cast<int>(ops::round_to_int(steps));
    int& held = c.self.alarms[alarm];
    // Relative adds only to a running alarm (one holding 0 or more).
    held = s.relative && held >= 0 ? held + count : count;
}

// The lookup starts at the parent of the object named in the current event's frame, not at the
// object of self. With no current event, no parent or no handler there, the call does nothing.
void action_inherited(Ctx& c) {
    EngineState& s = state(c);
    if (s.current_event() == nullptr) {
        return;
    }
    // A copy, so the owner and event stay readable while run_handler runs, even if the engine's
    // current event changes meanwhile.
    const EventFrame frame = *s.current_event();
    const int parent = s.data.objects[frame.owner].parent;
    if (parent < 0) {
        return;
    }
    const ResolvedHandler& handler = s.handler_of(parent, frame.event);
    if (handler.fn != nullptr) {
        s.run_handler(c.self, c.other, frame.event, handler);
    }
}

void event_user(Ctx& c, int n) {
    state(c).perform(c.self, c.other, EventCode{EventKind::Other, other_user_first + n});
}

void action_sprite_set(Ctx& c, int sprite, double frame, double speed) {
    EngineState& s = state(c);
    // -1 is let through as "no sprite": draw_instance_sprite then draws nothing, and animate
    // advances the frame without wrapping it.
    if (sprite != -1) {
        ops::check_index(c, "action_sprite_set", "sprite", sprite, s.data.sprites.size());
    }
    c.self.sprite = sprite;
    c.self.image_index = frame;
    c.self.image_speed = speed;
    // Collisions, mouse events and the boundary test read the stored box, so it is refreshed once
    // the new sprite is in place.
    s.update_box(c.self);
}

void action_sprite_transform(Ctx& c, double xscale, double yscale, double angle, int mirror) {
    // Mirror: 1 horizontal, 2 vertical, 3 both.
    const double xs = (mirror & 1) != 0 ? -xscale : xscale;
    // Each bit is tested by itself: mirror 3 with scales 2 and 1 stores -2 and -1, and 0 keeps
    // both signs.
    const double ys = (mirror & 2) != 0 ? -yscale : yscale;
    c.self.xscale = static_cast<float>(xs);
    c.self.yscale = static_cast<float>(ys);
    c.self.angle = angle;
    state(c).update_box(c.self);
}

void action_sprite_color(Ctx& c, double colour, double alpha) {
    c.self.blend = ops::colour_of(colour);
    c.self.alpha = static_cast<float>(alpha);
}

// An op outside 0 to 4 gives 0. Equality is exact, without a tolerance.
double action_if_variable(Ctx&, double a, double b, int op) {
    bool result = false;
    switch (op) {
        case 0:
            result = a == b;
            break;
        case 1:
            result = a < b;
            break;
        case 2:
            result = a > b;
            break;
        case 3:
            result = a <= b;
            break;
        case 4:
            result = a >= b;
            break;
        default:
            break;
    }
    return result ? 1.0 : 0.0;
}

double action_if_object(Ctx& c, int object, double x, double y) {
    EngineState& s = state(c);
    ops::check_index(c, "action_if_object", "object", object, s.data.objects.size());
    ops::offset(c, x, y);
    // Self's box as it would be at (x, y); self's own position is not written here.
    const Box box = s.box_at(c.self, x, y);
    if (!box.valid) {
        return 0.0;
    }
    for (const int member : s.descendants[object]) {
        const ObjectList& others = s.object_lists[member];
        for (std::size_t j = 0; j < others.size(); ++j) {
            // The box array is tested first, so an instance is looked at only when the boxes
            // overlap. Self and destroyed instances do not count, and the first hit ends the
            // search.
            if (boxes_overlap(box, others.box(j)) && others[j] != &c.self &&
                !others[j]->destroyed) {
                return 1.0;
            }
        }
    }
    return 0.0;
}

// Op 1 is less, 2 is greater and every other op tests equality, whereas action_if_variable answers
// 0 to an op it does not know.
double action_if_score(Ctx& c, double value, int op) {
    const auto score = static_cast<double>(state(c).score);
    bool result = false;
    if (op == 1) {
        result = score < value;
    } else if (op == 2) {
        result = score > value;
    } else {
        result = score == value;
    }
    return result ? 1.0 : 0.0;
}

// The sum is formed in double and rounded once: a relative 2.5 on a score of 10 gives 12, on 11 it
// gives 14.
void action_set_score(Ctx& c, double value) {
    EngineState& s = state(c);
    s.score = ops::round_to_int(s.relative ? static_cast<double>(s.score) + value : value);
}

void action_set_life(Ctx& c, double value) {
    EngineState& s = state(c);
    const std::int64_t before = s.lives;
    s.lives = ops::round_to_int(s.relative ? static_cast<double>(before) + value : value);
    // Raised only on the crossing from positive to 0 or less: 1 to 0 raises it, 0 to -1 does not
    // again. The new count is already stored, so handlers read it.
    if (before > 0 && s.lives <= 0) {
        // No more lives: raised on every live instance.
        std::vector<Instance*> all;
        // The live instances are copied to a separate list first, because a handler may create
        // instances while the events run.
        for (Instance* inst : s.instances) {
            if (!inst->destroyed) {
                all.push_back(inst);
            }
        }
        std::sort(all.begin(), all.end(), instance_order_less);
        for (Instance* inst : all) {
            // Tested again because an earlier handler in this loop may have destroyed this
            // instance.
            if (!inst->destroyed) {
                s.perform(*inst, *inst, EventCode{EventKind::Other, other_no_more_lives});
            }
        }
    }
}

void action_another_room(Ctx& c, int room) {
    EngineState& s = state(c);
    ops::check_index(c, "action_another_room", "room", room, s.data.rooms.size());
    // This only records the request, and a later one overwrites it. The step stops after the
    // current phase, and finish_pending then changes the room.
    s.pending = Pending::RoomChange;
    s.pending_room = room;
    s.trace.add(TraceEvent{TraceEvent::Kind::RoomGoto, s.data.rooms[room].name});
}

void action_restart_game(Ctx& c) {
    EngineState& s = state(c);
    s.pending = Pending::Restart;
    s.trace.add(TraceEvent{TraceEvent::Kind::Restart, {}});
}

WithLoop with_begin(Ctx& c, int target) {
    EngineState& s = state(c);
    WithLoop loop;
    loop.engine = &c.engine;
    loop.caller = &c.self;
    if (target == with_other) {
        // The other instance, once, without any test.
        loop.ids.push_back(c.other.id);
        loop.test_live = false;
    } else if (target >= 0 && static_cast<std::size_t>(target) < s.data.objects.size()) {
        // The ids are copied out of the shared scratch list at once, so a nested loop can reuse
        // it. Keeping ids instead of pointers lets with_next look each instance up afresh.
        s.collect(target, s.scratch);
        for (const Instance* inst : s.scratch) {
            loop.ids.push_back(inst->id);
        }
    } else if (target >= 0) {
        // Targets past the object table are taken as instance ids. An unknown or destroyed one
        // leaves the loop empty.
        if (const Instance* inst = s.find(static_cast<std::uint32_t>(target));
            inst && !inst->destroyed) {
            loop.ids.push_back(inst->id);
        }
    }
    return loop;
}

bool with_next(WithLoop& loop, Instance*& out) {
    EngineState& s = state_of(*loop.engine);
    while (loop.next < loop.ids.size()) {
        // The position moves on before the test, so a skipped id is not tried again.
        Instance* inst = s.find(loop.ids[loop.next++]);
        if (inst != nullptr && (!loop.test_live || !inst->destroyed)) {
            out = inst;
            return true;
        }
    }
    return false;
}

void with_end(WithLoop& loop) {
    loop.ids.clear();
    loop.next = 0;
}

}  // namespace qs
