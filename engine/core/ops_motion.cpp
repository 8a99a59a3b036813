// Motion and paths: speeds, directions, positions and path following.
#include <array>

#include "engine/core/ops_support.h"

namespace qs {
namespace {

using ops::state;

// The direction of each position of action_move's nine-character mask;
// the centre position stands for "stop".
constexpr std::array<double, 9> mask_directions = {225, 270, 315, 180, 0, 0, 135, 90, 45};
// Index 4 is the centre of the mask. action_move returns before using its entry in
// mask_directions, so the 0 stored there is a filler.
constexpr std::size_t mask_stop = 4;

}  // namespace

void action_set_relative(Ctx& c, int on) { state(c).relative = on != 0; }

// Each '1' among the first nine characters is a candidate, and one is picked. The mask "100000001"
// gives direction 225 or 45; a mask without a '1' leaves the motion unchanged.
void action_move(Ctx& c, std::string_view mask, float speed) {
    EngineState& s = state(c);
    std::array<std::size_t, 9> choices{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < mask.size() && i < choices.size(); ++i) {
        if (mask[i] == '1') {
            choices[count++] = i;
        }
    }
    if (count == 0) {
        return;
    }
    // The random choice comes from the engine's seeded generator.
    const std::size_t chosen = count == 1 ? choices[0] : choices[s.rng() % count];
    if (chosen == mask_stop) {
        // The current direction is passed back in, so stopping does not turn the instance.
        s.set_speed_direction(c.self, 0, c.self.direction);
        return;
    }
    // Relative affects the speed only; the direction comes from the mask either way. Speed 2 with
    // a relative 3 becomes 5.
    const double new_speed = s.relative ? c.self.speed + speed : static_cast<double>(speed);
    s.set_speed_direction(c.self, new_speed, mask_directions[chosen]);
}

void action_reverse_ydir(Ctx& c) { state(c).set_motion(c.self, c.self.hspeed, -c.self.vspeed); }

void action_set_vspeed(Ctx& c, double speed) {
    const double v = state(c).relative ? c.self.vspeed + speed : speed;
    state(c).set_motion(c.self, c.self.hspeed, v);
}

void action_move_to(Ctx& c, double x, double y) {
    EngineState& s = state(c);
    if (s.relative) {
        c.self.x = ops::add_rounded(c.self.x, x);
        c.self.y = ops::add_rounded(c.self.y, y);
    } else {
        c.self.x = static_cast<float>(x);
        c.self.y = static_cast<float>(y);
    }
    // The stored box follows the position, so it is refreshed after both coordinates are written.
    s.update_box(c.self);
}

void action_path(Ctx& c, int path, float speed, int end_action, int absolute) {
    EngineState& s = state(c);
    // All checks come before the first write to the path state, so a rejected path leaves the
    // previous one untouched.
    ops::check_index(c, "action_path", "path", path, s.data.paths.size());
    const Path& p = s.data.paths[path];
    if (end_action != 0) {
        s.fail("action_path: end action " + std::to_string(end_action) + " is not supported");
    }
    if (p.smooth || p.points.empty()) {
        s.fail("action_path: path '" + p.name + "' is smooth or empty, which is not supported");
    }
    PathState& ps = c.self.path;
    ps.path = path;
    ps.running = true;
    ps.position = 0;
    ps.speed = speed;
    if (absolute != 0) {
        // The points are room coordinates: the instance goes to the first.
        ps.offset_x = 0;
        ps.offset_y = 0;
        c.self.x = static_cast<float>(p.points.front().x);
        c.self.y = static_cast<float>(p.points.front().y);
        s.update_box(c.self);
    } else {
        // advance_path adds this offset to every sample, so the path begins where the instance
        // stands. At (100, 80) with a first point of (30, 20) the offset is (70, 60).
        ps.offset_x = static_cast<float>(c.self.x - p.points.front().x);
        ps.offset_y = static_cast<float>(c.self.y - p.points.front().y);
    }
}

// The motion phase then skips advance_path, so no End of Path event is raised; the path and
// position stay stored.
void action_path_end(Ctx& c) { c.self.path.running = false; }

}  // namespace qs
