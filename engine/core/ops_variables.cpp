// Variables: user variables of self, the globals, and the built-in instance
// and room variables with their single-precision storage.
#include <string>

#include "engine/core/ops_support.h"

namespace qs {
namespace {

using ops::state;

// Callers carry on as if the check had passed, so this must not return; it relies on fail not
// returning.
[[noreturn, gnu::cold]] void not_a_number(Ctx& c, const std::string& name) {
    state(c).fail("variable " + name + " does not hold a number");
}

[[noreturn, gnu::cold]] void no_slot(Ctx& c, const char* kind, std::size_t slot) {
    state(c).fail(std::string(kind) + " variable slot " + std::to_string(slot) + " does not exist");
}

// The real that `v`, the variable of `slot` among `names`, holds; the name is
// looked up only for the message.
double real_of(Ctx& c, const Value& v, const std::vector<std::string>& names, std::size_t slot) {
    if (value_kind(v) != ValueKind::Real) [[unlikely]] {
        not_a_number(c, names[slot]);
    }
    return v.payload.real;
}

// A string stops the game, and any other value that is not a real counts as 0, so adding 5 to it
// stores 5.
void add_real(Ctx& c, Value& v, double amount) {
    if (value_kind(v) == ValueKind::String) {
        state(c).fail("unable to add a number to string");
    }
    const double current = value_kind(v) == ValueKind::Real ? v.payload.real : 0.0;
    // The old number has been read by now, so the value can be released before it is overwritten.
    value_release(v);
    v = value_real(current + amount);
}

// The user variable v of `inst`; stops the game if the record has no such slot.
Value& user_value(Ctx& c, Instance& inst, UserVar v) {
    const auto slot = static_cast<std::size_t>(v);
    // The slot is unsigned, so a negative v turns into a huge number and fails this same test.
    if (slot >= inst.user.size()) [[unlikely]] {
        no_slot(c, "user", slot);
    }
    return inst.user[slot];
}

// Returns a reference into the engine's globals, so the setters write in place. It must not be
// kept across anything that resizes that vector.
Value& global_value(Ctx& c, GlobalVar v) {
    const auto slot = static_cast<std::size_t>(v);
    std::vector<Value>& globals = state(c).globals;
    if (slot >= globals.size()) [[unlikely]] {
        no_slot(c, "global", slot);
    }
    return globals[slot];
}

// Must run before backgrounds is indexed; the get and set cases for background variables each call
// it first.
void check_slot(Ctx& c, int index) {
    if (index < 0 || index >= background_slot_count) {
        state(c).fail("background index " + std::to_string(index) + " does not exist");
    }
}

}  // namespace

double variable_get(Ctx& c, UserVar v) {
    return real_of(
        c, user_value(c, c.self, v), state(c).instance_variable_names, static_cast<std::size_t>(v));
}

// The old value may be of any kind: it is released and replaced by a real, so a string variable
// can be overwritten with a number but not read by variable_get.
void variable_set(Ctx& c, UserVar v, double value) {
    Value& slot = user_value(c, c.self, v);
    value_release(slot);
    slot = value_real(value);
}

void variable_add(Ctx& c, UserVar v, double value) { add_real(c, user_value(c, c.self, v), value); }

double global_get(Ctx& c, GlobalVar v) {
    return real_of(
        c, global_value(c, v), state(c).global_variable_names, static_cast<std::size_t>(v));
}

void global_set(Ctx& c, GlobalVar v, double value) {
    Value& slot = global_value(c, v);
    value_release(slot);
    slot = value_real(value);
}

// Stored floats are widened on return, so an x set to 0.1 reads back as about 0.1000000015. The
// index matters to the background variables only.
double builtin_variable_get(Ctx& c, Builtin v, int index) {
    EngineState& s = state(c);
    const Instance& self = c.self;
    switch (v) {
        case Builtin::x:
            return self.x;
        case Builtin::y:
            return self.y;
        case Builtin::depth:
            return self.depth;
        case Builtin::visible:
            return self.visible ? 1.0 : 0.0;
        case Builtin::image_alpha:
            return self.alpha;
        case Builtin::image_xscale:
            return self.xscale;
        case Builtin::image_yscale:
            return self.yscale;
        case Builtin::room_width:
            // Read from the current room's data, so it follows a room change without being stored
            // per instance.
            return s.data.rooms[s.room].width;
        case Builtin::background_visible:
            check_slot(c, index);
            return s.backgrounds[index].visible ? 1.0 : 0.0;
        case Builtin::background_hspeed:
            check_slot(c, index);
            return s.backgrounds[index].hspeed;
    }
    return 0;
}

void builtin_variable_set(Ctx& c, Builtin v, double value, int index) {
    EngineState& s = state(c);
    Instance& self = c.self;
    // Narrowed once for the fields kept as float. Depth and the two visible flags use the full
    // double instead.
    const auto f = static_cast<float>(value);
    switch (v) {
        case Builtin::x:
            self.x = f;
            // Position and scale shape the stored box, so each of those four cases refreshes it
            // after writing.
            s.update_box(self);
            break;
        case Builtin::y:
            self.y = f;
            s.update_box(self);
            break;
        case Builtin::depth:
            // The draw pass walks an order that depends on depth, so the change goes through the
            // engine and not straight into the field.
            s.set_depth(self, value);
            break;
        case Builtin::visible:
            // Anything above 0.5 counts as true: 1 shows the instance, while 0.5 and negative
            // values hide it.
            self.visible = value > 0.5;
            break;
        case Builtin::image_alpha:
            self.alpha = f;
            break;  // never clamped
        case Builtin::image_xscale:
            self.xscale = f;
            s.update_box(self);
            break;
        case Builtin::image_yscale:
            self.yscale = f;
            s.update_box(self);
            break;
        case Builtin::room_width:
            // fail does not return, so control cannot fall into the background case below.
            s.fail("room_width cannot be assigned to");
        case Builtin::background_visible:
            check_slot(c, index);
            s.backgrounds[index].visible = value > 0.5;
            break;
        case Builtin::background_hspeed:
            check_slot(c, index);
            s.backgrounds[index].hspeed = f;
            break;
    }
}

// Built from the getter and the setter, so the slot checks and box updates of both apply. Adding
// -1 to a visible flag of true gives 0, which hides the instance; adding to room_width stops the
// game.
void builtin_variable_add(Ctx& c, Builtin v, double value, int index) {
    // The stored value widened to double plus the amount, rounded once when stored.
    builtin_variable_set(c, v, builtin_variable_get(c, v, index) + value, index);
}

void builtin_variable_set_all(Ctx& c, int object, Builtin v, double value) {
    EngineState& s = state(c);
    std::vector<Instance*> targets;
    s.collect(object, targets);
    // An object without instances is an error here, not a silent no-op.
    if (targets.empty()) {
        runtime_error(c, "Unable to find any instance for object index '%d'", object);
    }
    for (Instance* inst : targets) {
        // Each target becomes self in turn, with the caller as its other, so the ordinary setter
        // writes to the target.
        Ctx inner{c.engine, *inst, c.self};
        builtin_variable_set(inner, v, value);
    }
}

std::string_view game_setting(Ctx& c, std::string_view name) {
    for (const auto& [key, value] : state(c).data.options.settings) {
        if (key == name) {
            // The first matching key wins. The view points into the game data's settings, so it is
            // valid only as long as they are unchanged.
            return value;
        }
    }
    state(c).fail("the game data has no setting " + std::string(name));
}

double instance_variable_get(Ctx& c, int object, UserVar v) {
    EngineState& s = state(c);
    std::vector<Instance*> targets;
    s.collect(object, targets);
    if (targets.empty()) {
        runtime_error(c, "Unable to find any instance for object index '%d'", object);
    }
    // With several instances, the first one collect lists supplies the value; the empty case has
    // been handled above, since front() needs an element.
    return real_of(c,
                   user_value(c, *targets.front(), v),
                   s.instance_variable_names,
                   static_cast<std::size_t>(v));
}

}  // namespace qs
