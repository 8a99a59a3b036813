// The engine's internals: what Engine hides behind its platform-facing API.
// The operations and the core's tests work on this directly; nothing outside
// the core includes it.
//
// Instances live in creation order in `instances`; `order` is the cached
// instance order (ascending depth, then creation) and the per-object and
// per-event lists are derived from it. They are rebuilt only between phases
// and only when membership or a depth changed, so an ordinary step allocates
// nothing. An instance created during a phase is in `instances` and in its
// object's list at once (so overlap tests and with-loops see it) but joins the
// phase lists only when the phase is over.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/api/handler_api.h"
#include "engine/core/builtin_table.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/instance.h"
#include "engine/core/instance_pool.h"
#include "engine/core/trace.h"

namespace qs {

// The phases of one step, in the order they run.
enum class Phase : std::uint8_t {
    Animation,
    BeginStep,
    Alarms,
    Keyboard,
    Mouse,
    Step,
    Motion,
    Boundary,
    Collisions,
    EndStep,
    Draw,
    Backgrounds,
    RoomChange,  // outside the step: a room's end and the next one's start
};

// The name of a phase in fatal errors ("begin step").
const char* phase_name(Phase phase);

// Thrown by a fatal error; caught where the engine's entry points return.
struct FatalError {
    std::string message;
};

enum class Pending : std::uint8_t { None, RoomChange, Restart };

// An object's handler for one event, found on the object or up its parent chain.
struct ResolvedHandler {
    Handler fn = nullptr;
    int owner = -1;  // the object in the chain that holds the handler
};

// One collision event of an object: the other object and the dense event index.
struct CollisionEvent {
    int other_object = 0;
    int event = 0;
};

// What an object's instances are tested against in the collision phase: the
// instances of `object` (the other object of a collision event or one of its
// children), raising the dense `event`.
struct CollisionTarget {
    int object = 0;
    int event = 0;
};

// An instance with a Collision event, with where its box lies in its
// object's list and what it is tested against: the collision phase reads the
// box there and looks at the instance itself only when the box overlaps another.
struct CollisionEntry {
    Instance* inst = nullptr;
    std::span<const CollisionTarget> targets;  // its object's collision_targets
    int object = 0;
    std::uint32_t list_slot = 0;
};

// The drawing state, global to the engine.
struct DrawState {
    std::uint32_t colour = 0;
    double alpha = 1;
    int font = -1;
    int halign = 0;
};

// What a variable slot of the record names.
struct VariableRef {
    enum class Kind : std::uint8_t { User, Global, Builtin } kind = Kind::User;
    int index = 0;
};

// Events nest at most this deep; one more stops the game.
inline constexpr std::size_t max_event_nesting = 32;

// The event being performed, for action_inherited and messages.
struct EventFrame {
    Instance* self = nullptr;
    Instance* other = nullptr;
    int event = 0;  // dense
    int owner = -1;
};

// The frame of `sprite` that an image index shows, wrapped into its frames.
int sprite_frame(const Sprite& sprite, double image_index);

struct EngineState {
    EngineState(Engine& engine, const GameData& data, const HandoverRecord& record,
                Services services, std::uint64_t seed);
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    Engine& engine;
    const GameData& data;
    Services services;
    std::mt19937_64 rng;

    // Handlers, bound at construction.
    std::array<std::vector<int>, event_kind_count> dense_events;  // [kind][number] -> dense index
    std::vector<EventCode> event_codes;                           // dense index -> code
    std::vector<ResolvedHandler> resolved;        // [object * event_count + dense event]
    std::size_t event_count = 0;                  // event_codes.size()
    std::vector<std::vector<int>> object_events;  // dense events each object resolves
    // Per object: by other object, then by the index of it and its children.
    std::vector<std::vector<CollisionTarget>> collision_targets;
    std::vector<std::vector<int>> descendants;  // per object: itself and every child
    std::vector<BuiltinFn> builtin_slots;       // by the record's function-name table
    std::vector<VariableRef> variable_slots;    // by the record's variable-name table
    std::vector<std::string> function_names;
    std::vector<std::string> variable_names;
    std::vector<std::string> instance_variable_names;  // by UserVar
    std::vector<std::string> global_variable_names;    // by GlobalVar
    std::vector<double> path_lengths;                  // by path index
    std::vector<double> sprite_frames;                 // frame count by sprite index

    // Globals.
    std::vector<Value> globals;  // by GlobalVar
    std::int64_t score = 0;
    std::int64_t lives = 0;
    DrawState draw;

    // The room.
    int room = -1;
    int room_step = 0;
    std::array<BackgroundSlot, background_slot_count> backgrounds{};

    // Instances, made in and freed to `pool`.
    InstancePool pool;
    std::vector<Instance*> instances;  // creation order
    std::unordered_map<std::uint32_t, Instance*> by_id;
    std::vector<Instance*> order;                     // instance order
    std::vector<ObjectList> object_lists;             // [object], instance order
    std::vector<std::vector<Instance*>> event_lists;  // [dense event], instance order
    std::vector<CollisionEntry> collision_order;      // instances with a Collision event
    std::vector<Instance*> scratch;
    std::uint64_t next_serial = 1;
    std::uint32_t next_id = 1;
    std::uint64_t phase_first_serial = 0;  // instances from here on were made during the phase
    bool order_dirty = true;
    // An instance was made or a depth changed since the last settle: `order`
    // must be sorted again (else dropping the destroyed ones keeps it sorted).
    bool order_resort = true;

    // Input, gathered between steps and taken once at the start of a step.
    std::array<bool, 256> key_held{};
    std::array<bool, 256> key_pressed_pending{};
    std::array<bool, 256> key_released_pending{};
    std::array<bool, 256> key_pressed{};
    std::array<bool, 256> key_released{};
    double mouse_x = 0;
    double mouse_y = 0;
    bool mouse_down = false;
    bool mouse_pressed_pending = false;
    bool mouse_pressed = false;

    // Control.
    bool relative = false;
    Pending pending = Pending::None;
    int pending_room = -1;
    Phase phase = Phase::RoomChange;
    // The events being performed, innermost last: the first event_depth frames.
    std::array<EventFrame, max_event_nesting> event_stack{};
    std::size_t event_depth = 0;
    bool ended = false;
    std::optional<std::string> fatal;
    int last_step_room = -1;
    int last_step_room_step = 0;

    // Trace: the current step's events, and those of a room's start that
    // belong to the following step.
    TraceLog trace;

    // ---- binding (handover_bind.cpp)
    void bind(const HandoverRecord& record);

    // ---- events (dispatch.cpp; the short ones every event goes through are below)
    // Dense index of an event, or -1 when no object handles it.
    int dense(EventCode code) const;
    // The handler of `object` for a dense event (fn null when it has none).
    const ResolvedHandler& handler_of(int object, int event) const {
        return resolved[static_cast<std::size_t>(object) * event_count +
                        static_cast<std::size_t>(event)];
    }
    // The innermost event being performed, or null outside every event.
    const EventFrame* current_event() const {
        return event_depth == 0 ? nullptr : &event_stack[event_depth - 1];
    }
    // Performs the event on `self`; false when it has no handler for it.
    // The last two are inlined where they are called: every event of every
    // instance passes through them.
    bool perform(Instance& self, Instance& other, EventCode code);
    [[gnu::always_inline]] bool perform_dense(Instance& self, Instance& other, int event);
    [[gnu::always_inline]] bool run_handler(Instance& self, Instance& other, int event,
                                            const ResolvedHandler& h);
    // Runs `event` on every instance of the phase lists that handles it.
    void perform_all(int event);
    [[noreturn]] void fail(const std::string& message);
    [[noreturn, gnu::cold]] void nested_too_deep();

    // ---- instances (instances.cpp)
    Instance& create_instance(int object, double x, double y, std::uint32_t id);
    Instance& create_and_run(int object, double x, double y);
    void destroy_instance(Instance& inst);
    Instance* find(std::uint32_t id) const;
    // Recomputes the box from the sprite, mask, scales and position.
    void update_box(Instance& inst);
    // Moves the box to the instance's position, its shape unchanged.
    void move_box(Instance& inst);
    // The same after a move that left x as it was (the box is kept current
    // with every change of position, scale, sprite and mask).
    void move_box_vertically(Instance& inst);
    Box box_at(const Instance& inst, double x, double y) const;
    // Live instances of `object` and its children, in instance order, into `out`.
    void collect(int object, std::vector<Instance*>& out) const;
    bool live_in_phase(const Instance& inst) const {
        return !inst.destroyed && inst.serial < phase_first_serial;
    }
    // The same for a member of the phase lists (`order`, the event lists,
    // `collision_order`): they are rebuilt only between phases, so each of
    // their instances was made before the phase began.
    bool live_listed(const Instance& inst) const {
        assert(inst.serial < phase_first_serial);
        return !inst.destroyed;
    }
    void settle();
    void begin_phase(Phase p);
    void set_depth(Instance& inst, double depth);
    void set_motion(Instance& inst, double hspeed, double vspeed);
    void set_speed_direction(Instance& inst, double speed, double direction);

    // ---- rooms (rooms.cpp)
    void enter_room(int room_index, std::vector<Instance*> carried);
    void finish_pending();
    void run_room_end();

    // ---- the step (step.cpp)
    StepResult step();
    void animate();
    void alarms();
    void keyboard();
    void mouse();
    void motion();
    void advance_path(Instance& inst);
    void boundary();
    void collisions();
    // The first entry of `collision_order` from `from` on whose box overlaps
    // one of its targets' boxes, or its size.
    std::size_t next_collision(std::size_t from) const;
    void draw_pass();
    void draw_instance_sprite(const Instance& inst);
    void move_backgrounds();
};

inline int EngineState::dense(EventCode code) const {
    const std::vector<int>& numbers = dense_events[static_cast<std::size_t>(code.kind)];
    const auto n = static_cast<std::size_t>(code.number);
    return n < numbers.size() ? numbers[n] : -1;
}

inline bool EngineState::perform(Instance& self, Instance& other, EventCode code) {
    const int event = dense(code);
    return event >= 0 && perform_dense(self, other, event);
}

inline bool EngineState::perform_dense(Instance& self, Instance& other, int event) {
    const ResolvedHandler& handler = handler_of(self.object, event);
    return handler.fn != nullptr && run_handler(self, other, event, handler);
}

inline bool EngineState::run_handler(Instance& self, Instance& other, int event,
                                     const ResolvedHandler& handler) {
    if (pending != Pending::None &&
        !(event_codes[event].kind == EventKind::Create && self.persistent)) {
        return false;
    }
    if (event_depth == max_event_nesting) [[unlikely]] {
        nested_too_deep();
    }
    // Every event starts non-relative; the caller's flag comes back afterwards.
    const bool caller_relative = relative;
    relative = false;
    event_stack[event_depth++] = EventFrame{&self, &other, event, handler.owner};
    Ctx ctx{engine, self, other};
    handler.fn(ctx);
    --event_depth;
    relative = caller_relative;
    return true;
}

inline EngineState& state_of(Engine& engine) { return *engine.m_state; }
inline const EngineState& state_of(const Engine& engine) { return *engine.m_state; }

}  // namespace qs
