// Instances: creation, destruction, collision boxes and the cached instance
// order with the per-object and per-event lists derived from it.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/engine_state.h"

namespace qs {
namespace {

// Speeds within this of a whole number are snapped to it, so that a move
// straight down at 6 is exactly 6 and not 6 minus a rounding error.
constexpr double speed_snap = 0.0001;

double snap_speed(double v) {
    const double whole = std::round(v);
    return std::fabs(v - whole) < speed_snap ? whole : v;
}

// Rounds to the nearest whole number, a half to the even neighbour: the
// default rounding mode. On x86-64 one conversion instruction does it, where a
// libm call would cost more than the rest of the box.
int round_half_even(double v) {
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return static_cast<int>(std::nearbyint(v));
#endif
}

}  // namespace

Instance& EngineState::create_instance(int object, double x, double y, std::uint32_t id) {
    if (object < 0 || object >= static_cast<int>(data.objects.size())) {
        fail("object index " + std::to_string(object) + " does not exist");
    }
    const ObjectDef& def = data.objects[object];
    Instance& inst = *pool.make();
    inst.id = id;
    inst.object = object;
    inst.persistent = def.persistent;
    inst.x = static_cast<float>(x);
    inst.y = static_cast<float>(y);
    inst.depth = static_cast<float>(def.depth);
    inst.visible = def.visible;
    inst.sprite = def.sprite;
    inst.mask = def.mask;
    inst.user.assign(instance_variable_names.size(), value_real(0));
    inst.serial = next_serial++;
    object_lists[object].push_back(&inst);
    update_box(inst);
    instances.push_back(&inst);
    by_id[id] = &inst;
    order_dirty = true;
    order_resort = true;
    return inst;
}

Instance& EngineState::create_and_run(int object, double x, double y) {
    Instance& inst = create_instance(object, x, y, next_id++);
    perform(inst, inst, EventCode{EventKind::Create, 0});
    return inst;
}

void EngineState::destroy_instance(Instance& inst) {
    if (inst.destroyed) {
        return;
    }
    // Marked first: every later test and with-loop skips it, and its own
    // Destroy cannot destroy it twice.
    inst.destroyed = true;
    order_dirty = true;
    perform(inst, inst, EventCode{EventKind::Destroy, 0});
}

Instance* EngineState::find(std::uint32_t id) const {
    const auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : found->second;
}

namespace {

struct Shape {
    double left, right, top, bottom;
};

// The box's outer edges relative to the instance's position, unrounded: the
// right and bottom ones lie one past the last column and row.
std::optional<Shape> shape_of(const GameData& data, const Instance& inst) {
    const int sprite_index = inst.mask >= 0 ? inst.mask : inst.sprite;
    if (sprite_index < 0 || sprite_index >= static_cast<int>(data.sprites.size())) {
        return std::nullopt;
    }
    const Sprite& s = data.sprites[sprite_index];
    const double xs = inst.xscale;
    const double ys = inst.yscale;
    const double left = (s.bbox_left - s.origin_x) * xs;
    const double right = left + (s.bbox_right - s.bbox_left + 1) * xs;
    const double top = (s.bbox_top - s.origin_y) * ys;
    const double bottom = top + (s.bbox_bottom - s.bbox_top + 1) * ys;
    return Shape{
        std::min(left, right), std::max(left, right), std::min(top, bottom), std::max(top, bottom)};
}

// The left edge rounded to the nearest whole pixel, a half to the even
// neighbour; the right edge is that plus the scaled width, rounded, less 1
// (so a 62.5-row box from row 256 ends at row 317, since 318.5 gives 318).
// Top and bottom likewise.
Box place_shape(double x, double y, double left, double right, double top, double bottom) {
    const int l = round_half_even(x + left);
    const int t = round_half_even(y + top);
    return Box{l,
               t,
               round_half_even(l + (right - left)) - 1,
               round_half_even(t + (bottom - top)) - 1,
               true};
}

}  // namespace

Box EngineState::box_at(const Instance& inst, double x, double y) const {
    const std::optional<Shape> shape = shape_of(data, inst);
    if (!shape) {
        return Box{};
    }
    return place_shape(x, y, shape->left, shape->right, shape->top, shape->bottom);
}

void EngineState::update_box(Instance& inst) {
    const std::optional<Shape> shape = shape_of(data, inst);
    inst.has_shape = shape.has_value();
    if (shape) {
        inst.shape_left = shape->left;
        inst.shape_right = shape->right;
        inst.shape_top = shape->top;
        inst.shape_bottom = shape->bottom;
    }
    move_box(inst);
}

void EngineState::move_box(Instance& inst) {
    const Box box = inst.has_shape ? place_shape(inst.x,
                                                 inst.y,
                                                 inst.shape_left,
                                                 inst.shape_right,
                                                 inst.shape_top,
                                                 inst.shape_bottom)
                                   : Box{};
    inst.box = box;
    object_lists[inst.object].set_box(inst, box);
}

void EngineState::move_box_vertically(Instance& inst) {
    if (!inst.has_shape) {
        move_box(inst);
        return;
    }
    // The same rounding as place_shape, for the rows only: the columns follow
    // from x and the shape, which have not changed. Only the two rows are
    // stored, here and in the list: copying the whole box right after writing
    // two of its fields would stall on the half-finished stores.
    const int top = round_half_even(inst.y + inst.shape_top);
    const int bottom = round_half_even(top + (inst.shape_bottom - inst.shape_top)) - 1;
    inst.box.top = top;
    inst.box.bottom = bottom;
    object_lists[inst.object].set_rows(inst, top, bottom);
}

void EngineState::collect(int object, std::vector<Instance*>& out) const {
    out.clear();
    if (object < 0 || object >= static_cast<int>(descendants.size())) {
        return;
    }
    for (const int member : descendants[object]) {
        for (Instance* inst : object_lists[member]) {
            if (!inst->destroyed) {
                out.push_back(inst);
            }
        }
    }
    if (descendants[object].size() > 1) {
        std::sort(out.begin(), out.end(), instance_order_less);
    }
}

void EngineState::begin_phase(Phase p) {
    phase = p;
    phase_first_serial = next_serial;
}

void EngineState::settle() {
    if (!order_dirty) {
        return;
    }
    order_dirty = false;
    if (!order_resort) {
        // Read before the destroyed instances are freed below.
        std::erase_if(order, [](const Instance* inst) { return inst->destroyed; });
    }
    // Destroyed instances leave; nothing refers to them past their phase.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        Instance* const inst = instances[i];
        if (inst->destroyed) {
            by_id.erase(inst->id);
            pool.free(inst);
        } else {
            instances[kept++] = inst;
        }
    }
    instances.resize(kept);

    if (order_resort) {
        order_resort = false;
        order.assign(instances.begin(), instances.end());
        std::sort(order.begin(), order.end(), [](const Instance* a, const Instance* b) {
            return instance_order_less(a, b);
        });
    }

    for (auto& list : object_lists) {
        list.clear();
    }
    for (auto& list : event_lists) {
        list.clear();
    }
    collision_order.clear();
    for (Instance* inst : order) {
        object_lists[inst->object].push_back(inst);
        for (const int event : object_events[inst->object]) {
            event_lists[event].push_back(inst);
        }
        const std::vector<CollisionTarget>& targets = collision_targets[inst->object];
        if (!targets.empty()) {
            collision_order.push_back(CollisionEntry{inst, targets, inst->object, inst->list_slot});
        }
    }
}

void EngineState::set_depth(Instance& inst, double depth) {
    const float stored = static_cast<float>(depth);
    if (stored != inst.depth) {
        inst.depth = stored;
        order_dirty = true;
        order_resort = true;
    }
}

void EngineState::set_motion(Instance& inst, double hspeed, double vspeed) {
    inst.hspeed = hspeed;
    inst.vspeed = vspeed;
    inst.speed = std::hypot(hspeed, vspeed);
    double direction = std::atan2(-vspeed, hspeed) * 180.0 / std::numbers::pi;
    if (direction < 0) {
        direction += 360.0;
    }
    inst.direction = direction;
}

void EngineState::set_speed_direction(Instance& inst, double speed, double direction) {
    const double radians = direction * std::numbers::pi / 180.0;
    inst.speed = speed;
    inst.direction = direction;
    inst.hspeed = snap_speed(speed * std::cos(radians));
    inst.vspeed = snap_speed(-speed * std::sin(radians));
}

}  // namespace qs
