// Rooms: entering one (placed instances, carried persistent ones, Create and
// Room Start), and the room change or restart asked for during a step.
#include "engine/core/engine_state.h"

namespace qs {

void EngineState::enter_room(int room_index, std::vector<Instance*> carried) {
    const Room& r = data.rooms[room_index];
    room = room_index;
    room_step = 0;
    backgrounds = r.backgrounds;
    // What happens at a room's start is traced with the step that follows.
    trace.to_next = true;
    begin_phase(Phase::RoomChange);

    instances = std::move(carried);
    by_id.clear();
    // The derived lists still name the old room's instances: empty them.
    order.clear();
    collision_order.clear();
    for (auto& list : event_lists) {
        list.clear();
    }
    for (auto& list : object_lists) {
        list.clear();
    }
    for (Instance* inst : instances) {
        by_id[inst->id] = inst;
        object_lists[inst->object].push_back(inst);
    }
    order_dirty = true;
    order_resort = true;

    // Placed instances in the room's order, each getting its fields from the
    // room entry before its Create runs. A carried persistent instance holding
    // a placed one's id takes its place: the placed one is not made at all.
    for (const RoomInstance& placed : r.instances) {
        const auto id = static_cast<std::uint32_t>(placed.id);
        if (find(id) != nullptr) {
            continue;
        }
        Instance& inst = create_instance(placed.object, placed.x, placed.y, id);
        inst.xscale = placed.xscale;
        inst.yscale = placed.yscale;
        inst.angle = placed.angle;
        inst.blend = placed.colour & 0xFFFFFFu;
        inst.alpha = static_cast<float>((placed.colour >> 24) / 255.0);
        update_box(inst);
        perform(inst, inst, EventCode{EventKind::Create, 0});
    }

    settle();
    begin_phase(Phase::RoomChange);
    perform_all(dense(EventCode{EventKind::Other, other_room_start}));
    settle();
}

void EngineState::run_room_end() {
    settle();
    begin_phase(Phase::RoomChange);
    perform_all(dense(EventCode{EventKind::Other, other_room_end}));
}

void EngineState::finish_pending() {
    Pending what = pending;
    int target = pending_room;
    pending = Pending::None;
    run_room_end();
    if (pending != Pending::None) {
        // A Room End asked for something else: the latest request wins.
        what = pending;
        target = pending_room;
        pending = Pending::None;
    }
    if (what == Pending::Restart) {
        settle();
        begin_phase(Phase::RoomChange);
        perform_all(dense(EventCode{EventKind::Other, other_game_end}));
        pending = Pending::None;
        // Every instance goes, persistent ones too, and none runs its Destroy.
        for (Instance* inst : instances) {
            pool.free(inst);
        }
        instances.clear();
        enter_room(data.options.first_room, {});
        return;
    }
    // Instances that end with their room run no Destroy; persistent ones come along.
    std::vector<Instance*> carried;
    for (Instance* inst : instances) {
        if (inst->persistent && !inst->destroyed) {
            carried.push_back(inst);
        } else {
            pool.free(inst);
        }
    }
    instances.clear();
    enter_room(target, std::move(carried));
}

}  // namespace qs
