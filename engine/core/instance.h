// Instances: the live copies of objects in the current room.
//
// x, y, the image scales, the depth and the alpha are stored as 32-bit floats,
// as the games written for this engine expect: an addition reads the stored
// value widened to double, adds in double and rounds once back to float. That
// is why a fade adding 0.025 a step takes 41 steps, not 40, to reach 1.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/api/handler_api.h"

namespace qs {

inline constexpr int alarm_count = 12;

// A collision box in whole pixels, both ends included.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool valid = false;  // false: the instance has neither sprite nor mask
};

// True when the two boxes share at least one pixel. The edges come first,
// the rows before the columns: in the collision phase almost every pair is
// told apart by them, as most things move up or down.
inline bool boxes_overlap(const Box& a, const Box& b) {
    return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right &&
           a.valid && b.valid;
}

// A path being followed.
struct PathState {
    int path = -1;  // -1: no path
    bool running = false;
    float position = 0;  // 0 at the first point, 1 at the last
    float speed = 0;     // pixels per step
    float offset_x = 0;  // added to the path's points (a relative path)
    float offset_y = 0;
};

// An Instance's list_slot before it joins its object's list.
inline constexpr std::uint32_t unlisted = 0xFFFFFFFFu;

// Laid out so that each pass of the step reads few cache lines: the first
// line holds what every pass tests and what motion moves, the second what
// animation and drawing read, the third the box's shape and the path.
struct alignas(64) Instance {
    // First line.
    double hspeed = 0;
    double vspeed = 0;
    std::uint64_t serial = 0;  // creation order
    float x = 0;
    float y = 0;
    Box box;  // kept current with position, scale, sprite and mask
    int object = 0;
    std::uint32_t list_slot = unlisted;  // its place in its object's list
    bool destroyed = false;
    bool visible = true;
    bool has_shape = false;  // the shape_ fields below hold the box's edges
    bool persistent = false;

    // Second line.
    double image_index = 0;
    double image_speed = 1;
    double angle = 0;
    int sprite = -1;
    float depth = 0;
    float xscale = 1;
    float yscale = 1;
    std::uint32_t blend = 0xFFFFFF;
    float alpha = 1;
    double speed = 0;
    double direction = 0;

    // Third line. The box's edges relative to (x, y) before rounding, for
    // the current sprite, mask and scales: they let motion move a box with a
    // few additions.
    double shape_top = 0;
    double shape_bottom = 0;
    double shape_left = 0;
    double shape_right = 0;
    PathState path;
    std::uint32_t id = 0;
    int mask = -1;

    std::array<int, alarm_count> alarms{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<Value> user;  // by UserVar, as many as the record's instance slots

    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance() {
        for (Value& v : user) {
            value_release(v);
        }
    }
};

// The instances of one object in instance order, with a copy of each one's
// box kept beside it in one array: the collision phase and the overlap tests
// scan the boxes without touching the instances.
class ObjectList {
public:
    void clear() {
        m_members.clear();
        m_boxes.clear();
    }
    void push_back(Instance* inst) {
        inst->list_slot = static_cast<std::uint32_t>(m_members.size());
        m_members.push_back(inst);
        m_boxes.push_back(inst->box);
    }
    // Keeps the copy of a member's box current; `box` is its new box. Every
    // instance is a member of its object's list from its creation until it is
    // freed, so the slot is not looked up.
    void set_box(const Instance& inst, const Box& box) {
        assert(listed(inst));
        m_boxes[inst.list_slot] = box;
    }
    // The same when only the rows changed.
    void set_rows(const Instance& inst, int top, int bottom) {
        assert(listed(inst));
        m_boxes[inst.list_slot].top = top;
        m_boxes[inst.list_slot].bottom = bottom;
    }
    std::size_t size() const { return m_members.size(); }
    bool empty() const { return m_members.empty(); }
    Instance* operator[](std::size_t i) const { return m_members[i]; }
    const Box& box(std::size_t i) const { return m_boxes[i]; }
    std::span<const Box> boxes() const { return m_boxes; }
    // The first member from `from` on whose box overlaps `box`, or size().
    std::size_t first_overlap(const Box& box, std::size_t from) const {
        const std::size_t count = size();
        while (from < count && !boxes_overlap(box, m_boxes[from])) {
            ++from;
        }
        return from;
    }
    auto begin() const { return m_members.begin(); }
    auto end() const { return m_members.end(); }

private:
    bool listed(const Instance& inst) const {
        return inst.list_slot < m_boxes.size() && m_members[inst.list_slot] == &inst;
    }

    std::vector<Instance*> m_members;
    std::vector<Box> m_boxes;
};

// Instance order: ascending depth, then creation.
inline bool instance_order_less(const Instance* a, const Instance* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
}

}  // namespace qs
