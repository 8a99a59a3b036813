// The step: every phase in its fixed order, each followed by settling the
// instances it created or destroyed. A room change or restart asked for in a
// phase ends the step right after that phase.
//
// The phase lists stay as they are until the phase is settled, whatever its
// events do, so the passes walk them as fixed spans.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ranges>
#include <span>

#include "engine/core/engine_state.h"
#include "engine/core/paths.h"

namespace qs {

StepResult EngineState::step() {
    StepResult result;
    if (ended) {
        if (last_step_room < 0) {
            // The game ended while its first room started: this step's trace
            // line still tells what that start did, in that room.
            trace.begin_step();
            last_step_room = room;
            last_step_room_step = ++room_step;
        }
        result.ended = true;
        result.fatal = fatal;
        return result;
    }
    trace.begin_step();
    // The input of this step: presses and releases since the last one.
    key_pressed = key_pressed_pending;
    key_released = key_released_pending;
    key_pressed_pending.fill(false);
    key_released_pending.fill(false);
    mouse_pressed = mouse_pressed_pending;
    mouse_pressed_pending = false;
    ++room_step;
    last_step_room = room;
    last_step_room_step = room_step;

    // One phase: mark where it starts, run it, settle what it changed, and
    // tell whether the step goes on.
    const auto run = [this](Phase p, void (EngineState::*body)()) {
        begin_phase(p);
        (this->*body)();
        settle();
        return pending == Pending::None;
    };
    const auto run_event = [this](Phase p, EventCode code) {
        begin_phase(p);
        perform_all(dense(code));
        settle();
        return pending == Pending::None;
    };

    try {
        const bool completed =
            run(Phase::Animation, &EngineState::animate) &&  // image frames advance
            run_event(Phase::BeginStep, EventCode{EventKind::Step, step_begin}) &&  // Begin Step
            run(Phase::Alarms, &EngineState::alarms) &&                             // alarms 0..11
            run(Phase::Keyboard, &EngineState::keyboard) &&  // keys 8..255, any, none
            run(Phase::Mouse, &EngineState::mouse) &&        // held, then pressed
            run_event(Phase::Step, EventCode{EventKind::Step, step_normal}) &&  // Step
            run(Phase::Motion, &EngineState::motion) &&          // paths, then speeds
            run(Phase::Boundary, &EngineState::boundary) &&      // boundary, outside
            run(Phase::Collisions, &EngineState::collisions) &&  // both ways
            run_event(Phase::EndStep, EventCode{EventKind::Step, step_end}) &&  // End Step
            run(Phase::Draw, &EngineState::draw_pass) &&                        // the frame
            run(Phase::Backgrounds, &EngineState::move_backgrounds);            // slots move
        result.presented = true;
        if (!completed || pending != Pending::None) {
            // A room change's frame is not shown; a restart's is.
            result.presented = pending == Pending::Restart;
            finish_pending();
        }
    } catch (const FatalError& e) {
        fatal = e.message;
        ended = true;
        result.presented = false;
        result.ended = true;
        result.fatal = fatal;
    }
    services.audio->end_step();
    return result;
}

void EngineState::animate() {
    // The step's first phase: once settled, every instance of `order` is live,
    // so this pass reads only the animation's cache line of each instance. The
    // phase before (or the room's start) has settled already unless something
    // was changed between steps.
    settle();
    const std::span<const double> frame_counts(sprite_frames);
    for (Instance* const inst : std::span(order)) {
        inst->image_index += inst->image_speed;
        if (inst->sprite >= 0 && static_cast<std::size_t>(inst->sprite) < frame_counts.size()) {
            const double frames = frame_counts[inst->sprite];
            double& index = inst->image_index;
            if (frames > 0 && (index >= frames || index < 0)) {
                // Wrap around; one subtraction is the usual case.
                index -= frames;
                if (index >= frames || index < 0) {
                    index = std::fmod(index, frames);
                    if (index < 0) {
                        index += frames;
                    }
                }
            }
        }
    }
}

void EngineState::alarms() {
    // Alarm by alarm, each over the instances that have that alarm's event and
    // existed when the phase began: one that a lower alarm's event sets is
    // counted down in the same phase.
    for (int a = 0; a < alarm_count; ++a) {
        const int event = dense(EventCode{EventKind::Alarm, a});
        if (event < 0) {
            continue;
        }
        for (Instance* const listed : std::span(event_lists[event])) {
            Instance& inst = *listed;
            if (!live_listed(inst) || inst.alarms[a] < 0) {
                continue;
            }
            inst.alarms[a] -= 1;
            if (inst.alarms[a] == 0) {
                perform_dense(inst, inst, event);
            }
        }
    }
}

void EngineState::keyboard() {
    // Most steps have no key down, pressed or released: that is found out
    // eight keys at a time, and the key-by-key pass is skipped. (A code below
    // key_first only makes the pass run, raising nothing.)
    const auto any_key = [](const std::array<bool, 256>& keys) {
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < keys.size(); i += sizeof bits) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, keys.data() + i, sizeof eight);
            bits |= eight;
        }
        return bits != 0;
    };
    bool any_held = false;
    bool any_pressed = false;
    bool any_released = false;
    const bool keys_active = any_key(key_held) || any_key(key_pressed) || any_key(key_released);
    for (int code = key_first; keys_active && code <= key_last; ++code) {
        if (key_held[code]) {
            any_held = true;
            perform_all(dense(EventCode{EventKind::Keyboard, code}));
        }
        if (key_pressed[code]) {
            any_pressed = true;
            perform_all(dense(EventCode{EventKind::KeyPress, code}));
        }
        if (key_released[code]) {
            any_released = true;
            perform_all(dense(EventCode{EventKind::KeyRelease, code}));
        }
    }
    if (any_held) {
        perform_all(dense(EventCode{EventKind::Keyboard, key_any}));
    }
    if (any_pressed) {
        perform_all(dense(EventCode{EventKind::KeyPress, key_any}));
    }
    if (any_released) {
        perform_all(dense(EventCode{EventKind::KeyRelease, key_any}));
    }
    if (!any_held) {
        perform_all(dense(EventCode{EventKind::Keyboard, key_none}));
    }
    if (!any_pressed) {
        perform_all(dense(EventCode{EventKind::KeyPress, key_none}));
    }
    if (!any_released) {
        perform_all(dense(EventCode{EventKind::KeyRelease, key_none}));
    }
}

void EngineState::mouse() {
    // An instance's event fires when the pointer lies in its box, drawn or not.
    const auto under_pointer = [this](int number) {
        const int event = dense(EventCode{EventKind::Mouse, number});
        if (event < 0) {
            return;
        }
        for (Instance* const listed : std::span(event_lists[event])) {
            Instance& inst = *listed;
            const Box& b = inst.box;
            if (live_listed(inst) && b.valid && mouse_x >= b.left && mouse_x <= b.right &&
                mouse_y >= b.top && mouse_y <= b.bottom) {
                perform_dense(inst, inst, event);
            }
        }
    };
    if (mouse_down || mouse_pressed) {
        under_pointer(mouse_left_held);
        perform_all(dense(EventCode{EventKind::Mouse, mouse_global_left_held}));
    }
    if (mouse_pressed) {
        under_pointer(mouse_left_pressed);
        perform_all(dense(EventCode{EventKind::Mouse, mouse_global_left_pressed}));
    }
}

void EngineState::motion() {
    for (Instance* const listed : std::span(order)) {
        Instance& inst = *listed;
        if (!live_listed(inst)) {
            continue;
        }
        if (inst.path.running) {
            advance_path(inst);
        }
        if (inst.hspeed != 0) {
            inst.x = static_cast<float>(static_cast<double>(inst.x) + inst.hspeed);
            inst.y = static_cast<float>(static_cast<double>(inst.y) + inst.vspeed);
            move_box(inst);
        } else if (inst.vspeed != 0) {
            // Most things fall straight down: x, and with it the box's columns, stay.
            inst.y = static_cast<float>(static_cast<double>(inst.y) + inst.vspeed);
            move_box_vertically(inst);
        }
    }
}

void EngineState::advance_path(Instance& inst) {
    PathState& ps = inst.path;
    const Path& path = data.paths[ps.path];
    const double length = path_lengths[ps.path];
    // The position is kept in single precision, as is its growth.
    const PathSample here = path_sample(path, length, ps.position);
    const float growth =
        length > 0 ? static_cast<float>(ps.speed * (here.speed / 100.0) / length) : 1.0f;
    ps.position = ps.position + growth;
    if (ps.position >= 1.0f) {
        ps.position = 1.0f;
        ps.running = false;
    }
    const PathSample at = path_sample(path, length, ps.position);
    inst.x = static_cast<float>(at.x + ps.offset_x);
    inst.y = static_cast<float>(at.y + ps.offset_y);
    move_box(inst);
    if (!ps.running) {
        perform(inst, inst, EventCode{EventKind::Other, other_end_of_path});
    }
}

void EngineState::boundary() {
    const int width = data.rooms[room].width;
    const int height = data.rooms[room].height;
    // Instances without a box are taken at their position.
    const auto box_of = [](const Instance& inst) {
        if (inst.box.valid) {
            return inst.box;
        }
        const int x = static_cast<int>(std::nearbyint(inst.x));
        const int y = static_cast<int>(std::nearbyint(inst.y));
        return Box{x, y, x, y, true};
    };
    const int intersect = dense(EventCode{EventKind::Other, other_intersect_boundary});
    if (intersect >= 0) {
        for (Instance* const listed : std::span(event_lists[intersect])) {
            Instance& inst = *listed;
            const Box b = box_of(inst);
            const bool inside = b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height;
            if (live_listed(inst) && !inside) {
                perform_dense(inst, inst, intersect);
            }
        }
    }
    const int outside = dense(EventCode{EventKind::Other, other_outside_room});
    if (outside >= 0) {
        for (Instance* const listed : std::span(event_lists[outside])) {
            Instance& inst = *listed;
            const Box b = box_of(inst);
            const bool out = b.right < 0 || b.bottom < 0 || b.left > width || b.top > height;
            if (live_listed(inst) && out) {
                perform_dense(inst, inst, outside);
            }
        }
    }
}

void EngineState::collisions() {
    // Only object pairs that have a Collision event are tested; each
    // instance's event fires once for every overlapping instance of the other
    // object, so a pair whose objects both have the event meets both ways.
    // Entries whose box overlaps none are passed over by next_collision.
    const std::span<const CollisionEntry> entries(collision_order);
    for (std::size_t i = next_collision(0); i < entries.size(); i = next_collision(i + 1)) {
        const CollisionEntry& entry = entries[i];
        // Both boxes are read from the lists' arrays, where they are kept
        // current, and the instances are looked at only when the boxes
        // overlap (a box that is not valid overlaps nothing). The other
        // object's list may grow in an event: its size is read again after one.
        Box self_box = object_lists[entry.object].box(entry.list_slot);
        for (const CollisionTarget& target : entry.targets) {
            const ObjectList& others = object_lists[target.object];
            for (std::size_t j = others.first_overlap(self_box, 0); j < others.size();
                 j = others.first_overlap(self_box, j + 1)) {
                Instance& self = *entry.inst;
                if (!live_listed(self)) {
                    goto next_instance;
                }
                Instance& other = *others[j];
                if (&other == &self || !live_in_phase(other)) {
                    continue;
                }
                perform_dense(self, other, target.event);
                if (!live_listed(self) || !self.box.valid) {
                    goto next_instance;
                }
                self_box = self.box;  // the event may have moved it
            }
        }
    next_instance:;
    }
}

std::size_t EngineState::next_collision(std::size_t from) const {
    // Nothing changes while this looks, so each run of entries of one object
    // (they share their targets) is tested target by target: the other
    // object's boxes are scanned with everything else held still.
    const std::span<const CollisionEntry> entries(collision_order);
    while (from < entries.size()) {
        const CollisionEntry& head = entries[from];
        std::size_t end = from + 1;
        while (end < entries.size() && entries[end].object == head.object) {
            ++end;
        }
        const std::span<const Box> own = object_lists[head.object].boxes();
        std::size_t first = end;  // the run's first overlapping entry found so far
        for (const CollisionTarget& target : head.targets) {
            const std::span<const Box> others = object_lists[target.object].boxes();
            for (std::size_t k = from; k < first; ++k) {
                const Box& box = own[entries[k].list_slot];
                if (box.valid && std::ranges::any_of(others, [&box](const Box& other) {
                        return boxes_overlap(box, other);
                    })) {
                    first = k;
                    break;
                }
            }
        }
        if (first < end) {
            return first;
        }
        from = end;
    }
    return entries.size();
}

void EngineState::draw_pass() {
    Graphics& g = *services.graphics;
    const Room& r = data.rooms[room];
    const auto draw_slots = [&](bool foreground) {
        for (const BackgroundSlot& slot : backgrounds) {
            if (slot.visible && slot.foreground == foreground && slot.background >= 0 &&
                slot.background < static_cast<int>(data.backgrounds.size())) {
                g.draw_background(data.backgrounds[slot.background].image,
                                  slot.x,
                                  slot.y,
                                  slot.tile_x,
                                  slot.tile_y);
            }
        }
    };
    g.begin_frame();
    if (r.draw_colour) {
        g.clear(r.colour);
    }
    draw_slots(false);
    // Greatest depth first; equal depths in reverse instance order, so the
    // first of them is drawn last, on top.
    const int draw_event = dense(EventCode{EventKind::Draw, 0});
    for (Instance* const listed : std::span(order) | std::views::reverse) {
        Instance& inst = *listed;
        if (!live_listed(inst) || !inst.visible) {
            continue;
        }
        if (draw_event < 0 || !perform_dense(inst, inst, draw_event)) {
            if (pending == Pending::None) {
                draw_instance_sprite(inst);
            }
        }
    }
    draw_slots(true);
    g.end_frame();
}

void EngineState::draw_instance_sprite(const Instance& inst) {
    if (inst.sprite < 0 || inst.sprite >= static_cast<int>(data.sprites.size())) {
        return;
    }
    const Sprite& s = data.sprites[inst.sprite];
    if (s.frames.empty()) {
        return;
    }
    services.graphics->draw_sprite(s,
                                   sprite_frame(s, inst.image_index),
                                   inst.x,
                                   inst.y,
                                   inst.xscale,
                                   inst.yscale,
                                   inst.angle,
                                   inst.blend,
                                   inst.alpha);
}

int sprite_frame(const Sprite& sprite, double image_index) {
    const int count = static_cast<int>(sprite.frames.size());
    if (count <= 1) {
        return 0;
    }
    const int frame = static_cast<int>(std::floor(image_index)) % count;
    return frame < 0 ? frame + count : frame;
}

void EngineState::move_backgrounds() {
    // In single precision and without wrapping, visible or not.
    for (BackgroundSlot& slot : backgrounds) {
        slot.x = slot.x + slot.hspeed;
        slot.y = slot.y + slot.vspeed;
    }
}

}  // namespace qs
