// Calls by slot: the table of engine functions by name, each adapting Value
// arguments to the typed operation; the variable slots; fatal errors.
// Longer than most files because the table holds one short entry per engine
// function and reads best whole, beside the list the handlers call.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/ops_support.h"

namespace qs {
namespace {

using ops::state;

// Lets code reach engine functions and variables by slot number or name, with arguments passed as
// Values. Each table entry is an adapter that reads the arguments it needs through real_arg,
// int_arg, flag_arg or text_arg, calls the typed operation and returns its result, or a default
// Value, to the caller. Slots index lists kept in the engine state: call_builtin runs the adapter
// in a slot, while the variable accessors resolve a slot to an instance variable, a global or a
// built-in variable. Bad slots and arguments end in the state's fail(), and the code after such a
// call relies on it not returning.
double real_arg(Ctx& c, std::span<const Value> args, std::size_t i) {
    if (i >= args.size()) {
        state(c).fail("an engine function was called with too few arguments");
    }
    switch (value_kind(args[i])) {
        case ValueKind::Real:
            return args[i].payload.real;
        case ValueKind::Int32:
            return args[i].payload.int32;
        case ValueKind::Int64:
            // A double holds integers exactly up to 2^53; a larger Int64 may lose its low digits
            // here.
            return static_cast<double>(args[i].payload.int64);
        default:
            break;
    }
    state(c).fail("argument " + std::to_string(i) + " of an engine function is not a number");
}

// Goes through real_arg, so it accepts the same kinds and stops the game on the same errors. Even
// an integer argument is rounded as a double.
int int_arg(Ctx& c, std::span<const Value> args, std::size_t i) {
    return static_cast<int>(ops::round_to_int(real_arg(c, args, i)));
}

// A flag passed as a real: set from 0.5 up.
int flag_arg(Ctx& c, std::span<const Value> args, std::size_t i) {
    // 0.49 gives 0 and 0.5 gives 1; negative numbers and NaN give 0.
    return real_arg(c, args, i) >= 0.5 ? 1 : 0;
}

// Numbers are not turned into text: any kind but String stops the game. The view returned borrows
// the argument's characters, so it is valid only while that Value keeps its string.
std::string_view text_arg(Ctx& c, std::span<const Value> args, std::size_t i) {
    if (i >= args.size()) {
        state(c).fail("an engine function was called with too few arguments");
    }
    // The null test has to come before the return, since a string_view must not be built from a
    // null pointer.
    if (value_kind(args[i]) != ValueKind::String || args[i].payload.string == nullptr) {
        state(c).fail("argument " + std::to_string(i) + " of an engine function is not a string");
    }
    return args[i].payload.string;
}

// The result of adapters whose operation returns nothing, so that they fit the same BuiltinFn
// signature as the rest.
Value none() { return Value{}; }

using A = std::span<const Value>;

// Each engine function by name, with its arguments in the order handlers pass them.
const std::pair<std::string_view, BuiltinFn> builtin_table[] = {
    {"action_if_variable",
     [](Ctx& c, A a) {
         // C++ leaves open the order in which these arguments are evaluated, so when two of them
         // are bad, either may be the one named in the error.
         return value_real(
             action_if_variable(c, real_arg(c, a, 0), real_arg(c, a, 1), int_arg(c, a, 2)));
     }},
    {"action_if_object",
     [](Ctx& c, A a) {
         return value_real(
             action_if_object(c, int_arg(c, a, 0), real_arg(c, a, 1), real_arg(c, a, 2)));
     }},
    {"event_user",
     [](Ctx& c, A a) {
         event_user(c, int_arg(c, a, 0));
         return none();
     }},
    {"action_set_score",
     [](Ctx& c, A a) {
         action_set_score(c, real_arg(c, a, 0));
         return none();
     }},
    {"action_set_life",
     [](Ctx& c, A a) {
         action_set_life(c, real_arg(c, a, 0));
         return none();
     }},
    {"audio_play_sound",
     [](Ctx& c, A a) {
         audio_play_sound(c, int_arg(c, a, 0), real_arg(c, a, 1), int_arg(c, a, 2));
         return none();
     }},
    {"action_inherited",
     [](Ctx& c, A) {
         // The argument span is ignored, so passing some causes no error. The other adapters
         // likewise look only at the positions they read.
         action_inherited(c);
         return none();
     }},
    {"action_color",
     [](Ctx& c, A a) {
         action_color(c, real_arg(c, a, 0));
         return none();
     }},
    {"action_draw_variable",
     [](Ctx& c, A a) {
         action_draw_variable(c, real_arg(c, a, 0), real_arg(c, a, 1), real_arg(c, a, 2));
         return none();
     }},
    {"action_font",
     [](Ctx& c, A a) {
         action_font(c, int_arg(c, a, 0), int_arg(c, a, 1));
         return none();
     }},
    {"action_draw_text",
     [](Ctx& c, A a) {
         // A number as argument 0 stops the game rather than being drawn as digits.
         action_draw_text(c, text_arg(c, a, 0), real_arg(c, a, 1), real_arg(c, a, 2));
         return none();
     }},
    {"string_width", [](Ctx& c, A a) { return value_real(string_width(c, text_arg(c, a, 0))); }},
    {"action_another_room",
     [](Ctx& c, A a) {
         action_another_room(c, int_arg(c, a, 0));
         return none();
     }},
    {"action_sprite_set",
     [](Ctx& c, A a) {
         action_sprite_set(c, int_arg(c, a, 0), real_arg(c, a, 1), real_arg(c, a, 2));
         return none();
     }},
    {"action_path_end",
     [](Ctx& c, A) {
         action_path_end(c);
         return none();
     }},
    {"action_move_to",
     [](Ctx& c, A a) {
         action_move_to(c, real_arg(c, a, 0), real_arg(c, a, 1));
         return none();
     }},
    {"action_sprite_transform",
     [](Ctx& c, A a) {
         action_sprite_transform(
             c, real_arg(c, a, 0), real_arg(c, a, 1), real_arg(c, a, 2), int_arg(c, a, 3));
         return none();
     }},
    {"action_set_vspeed",
     [](Ctx& c, A a) {
         action_set_vspeed(c, real_arg(c, a, 0));
         return none();
     }},
    {"action_sprite_color",
     [](Ctx& c, A a) {
         action_sprite_color(c, real_arg(c, a, 0), real_arg(c, a, 1));
         return none();
     }},
    {"sin", [](Ctx& c, A a) { return value_real(sin(c, real_arg(c, a, 0))); }},
    {"draw_text_color",
     [](Ctx& c, A a) {
         // All eight arguments are required, as no adapter fills in defaults: a call with seven
         // stops the game.
         draw_text_color(c,
                         real_arg(c, a, 0),
                         real_arg(c, a, 1),
                         text_arg(c, a, 2),
                         real_arg(c, a, 3),
                         real_arg(c, a, 4),
                         real_arg(c, a, 5),
                         real_arg(c, a, 6),
                         real_arg(c, a, 7));
         return none();
     }},
    {"action_if_score",
     [](Ctx& c, A a) {
         return value_real(action_if_score(c, real_arg(c, a, 0), int_arg(c, a, 1)));
     }},
    {"action_draw_score",
     [](Ctx& c, A a) {
         action_draw_score(c, real_arg(c, a, 0), real_arg(c, a, 1), text_arg(c, a, 2));
         return none();
     }},
    {"action_draw_life",
     [](Ctx& c, A a) {
         action_draw_life(c, real_arg(c, a, 0), real_arg(c, a, 1), text_arg(c, a, 2));
         return none();
     }},
    {"audio_stop_sound",
     [](Ctx& c, A a) {
         audio_stop_sound(c, int_arg(c, a, 0));
         return none();
     }},
    {"url_open",
     [](Ctx& c, A a) {
         url_open(c, text_arg(c, a, 0));
         return none();
     }},
    {"action_draw_sprite",
     [](Ctx& c, A a) {
         action_draw_sprite(
             c, int_arg(c, a, 0), real_arg(c, a, 1), real_arg(c, a, 2), real_arg(c, a, 3));
         return none();
     }},
    {"draw_rectangle",
     [](Ctx& c, A a) {
         draw_rectangle(c,
                        real_arg(c, a, 0),
                        real_arg(c, a, 1),
                        real_arg(c, a, 2),
                        real_arg(c, a, 3),
                        flag_arg(c, a, 4));
         return none();
     }},
    {"action_draw_rectangle",
     [](Ctx& c, A a) {
         action_draw_rectangle(c,
                               real_arg(c, a, 0),
                               real_arg(c, a, 1),
                               real_arg(c, a, 2),
                               real_arg(c, a, 3),
                               flag_arg(c, a, 4));
         return none();
     }},
    // Called directly by the handlers, and by slot as well.
    {"action_move",
     [](Ctx& c, A a) {
         // The cast narrows the number to float, so a value such as 0.1 loses precision before the
         // operation sees it.
         action_move(c, text_arg(c, a, 0), static_cast<float>(real_arg(c, a, 1)));
         return none();
     }},
    {"action_reverse_ydir",
     [](Ctx& c, A) {
         action_reverse_ydir(c);
         return none();
     }},
    {"action_path",
     [](Ctx& c, A a) {
         action_path(c,
                     int_arg(c, a, 0),
                     static_cast<float>(real_arg(c, a, 1)),
                     int_arg(c, a, 2),
                     int_arg(c, a, 3));
         return none();
     }},
    {"action_create_object",
     [](Ctx& c, A a) {
         action_create_object(c, int_arg(c, a, 0), real_arg(c, a, 1), real_arg(c, a, 2));
         return none();
     }},
    {"action_kill_object",
     [](Ctx& c, A) {
         action_kill_object(c);
         return none();
     }},
    {"action_sound",
     [](Ctx& c, A a) {
         action_sound(c, int_arg(c, a, 0), int_arg(c, a, 1));
         return none();
     }},
    {"action_end_sound",
     [](Ctx& c, A a) {
         action_end_sound(c, int_arg(c, a, 0));
         return none();
     }},
    {"action_set_alarm",
     [](Ctx& c, A a) {
         // The real comes first and the integer second. Swapped arguments would pass unnoticed,
         // because both readers accept any number.
         action_set_alarm(c, real_arg(c, a, 0), int_arg(c, a, 1));
         return none();
     }},
    {"action_restart_game",
     [](Ctx& c, A) {
         action_restart_game(c);
         return none();
     }},
    {"action_set_relative",
     [](Ctx& c, A a) {
         action_set_relative(c, int_arg(c, a, 0));
         return none();
     }},
    {"draw_set_color",
     [](Ctx& c, A a) {
         draw_set_color(c, real_arg(c, a, 0));
         return none();
     }},
    {"draw_set_alpha",
     [](Ctx& c, A a) {
         draw_set_alpha(c, real_arg(c, a, 0));
         return none();
     }},
    {"draw_set_halign",
     [](Ctx& c, A a) {
         draw_set_halign(c, int_arg(c, a, 0));
         return none();
     }},
    {"draw_self",
     [](Ctx& c, A) {
         draw_self(c);
         return none();
     }},
    {"abs", [](Ctx& c, A a) { return value_real(abs(c, real_arg(c, a, 0))); }},
    {"cos", [](Ctx& c, A a) { return value_real(cos(c, real_arg(c, a, 0))); }},
};

// A name without a row here is unknown to builtin_from_name, so a new built-in variable needs a
// row as well as its enumerator.
constexpr std::pair<std::string_view, Builtin> builtin_variables[] = {
    {"x", Builtin::x},
    {"y", Builtin::y},
    {"depth", Builtin::depth},
    {"visible", Builtin::visible},
    {"image_alpha", Builtin::image_alpha},
    {"image_xscale", Builtin::image_xscale},
    {"image_yscale", Builtin::image_yscale},
    {"room_width", Builtin::room_width},
    {"background_visible", Builtin::background_visible},
    {"background_hspeed", Builtin::background_hspeed},
};

// The position of `name` in a slot table's names, or -1.
int index_of(const std::vector<std::string>& names, std::string_view name) {
    // Slot numbers are positions in this list; if a name occurred twice, the first one would win.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    // No error is raised for an unknown name here; call_builtin and variable_ref stop the game
    // when they are handed the -1.
    return -1;
}

// What variable slot `slot` names; stops the game if there is no such slot.
VariableRef variable_ref(EngineState& s, int slot) {
    // With 10 slots, 0 to 9 pass, while 10 and the -1 of a failed lookup stop the game. The sign
    // is tested before the cast, which would turn -1 into a huge unsigned number.
    if (slot < 0 || static_cast<std::size_t>(slot) >= s.variable_slots.size()) {
        s.fail("variable slot " + std::to_string(slot) + " does not exist");
    }
    return s.variable_slots[slot];
}

}  // namespace

// Compares the name with one table row after another; the match is exact, including case. An
// unknown name gives a null pointer, so test the result before calling it.
BuiltinFn find_builtin(std::string_view name) {
    for (const auto& [entry, fn] : builtin_table) {
        if (entry == name) {
            return fn;
        }
    }
    return nullptr;
}

// An empty result means only that the name has no row in builtin_variables; variable_slot is the
// lookup that also covers globals and instance variables.
std::optional<Builtin> builtin_from_name(std::string_view name) {
    for (const auto& [entry, v] : builtin_variables) {
        if (entry == name) {
            return v;
        }
    }
    return std::nullopt;
}

// Searches function_names, whereas call_builtin indexes builtin_slots, so both lists must keep the
// same order. A slot number that a caller holds on to is good only while that order stands.
int builtin_slot(const Engine& engine, std::string_view name) {
    return index_of(state_of(engine).function_names, name);
}

// Checks the slot but not the number or kinds of the arguments; the adapter does that as it reads
// them, so a bad argument is found only once the adapter is running.
Value call_builtin(Ctx& c, int slot, std::span<const Value> args) {
    EngineState& s = state(c);
    if (slot < 0 || static_cast<std::size_t>(slot) >= s.builtin_slots.size()) {
        s.fail("engine function slot " + std::to_string(slot) + " does not exist");
    }
    return s.builtin_slots[slot](c, args);
}

// The position found in variable_names is later used on variable_slots, so these two lists must
// run parallel as well.
int variable_slot(const Engine& engine, std::string_view name) {
    return index_of(state_of(engine).variable_names, name);
}

// Two indexes meet here. ref.index is the position among the user or global variables or, for a
// built-in variable, its Builtin enumerator. The parameter `index` is handed on for built-in
// variables only and ignored for the other two kinds.
Value variable_slot_get(Ctx& c, int slot, int index) {
    EngineState& s = state(c);
    const VariableRef ref = variable_ref(s, slot);
    Value result;
    switch (ref.kind) {
        case VariableRef::Kind::User:
            // Read from the instance in c.self, so one slot can give different values in different
            // contexts.
            value_copy(result, c.self.user[ref.index]);
            break;
        case VariableRef::Kind::Global:
            value_copy(result, s.globals[ref.index]);
            break;
        case VariableRef::Kind::Builtin:
            // Comes back as a Real, the one kind variable_slot_set accepts for a built-in
            // variable, so the result can be passed straight to it.
            result = value_real(builtin_variable_get(c, static_cast<Builtin>(ref.index), index));
            break;
    }
    return result;
}

// Resolves the slot as variable_slot_get does. The kind of the value is checked only for built-in
// variables; user and global ones are handed whatever Value arrives.
void variable_slot_set(Ctx& c, int slot, const Value& value, int index) {
    EngineState& s = state(c);
    const VariableRef ref = variable_ref(s, slot);
    switch (ref.kind) {
        case VariableRef::Kind::User:
            value_copy(c.self.user[ref.index], value);
            break;
        case VariableRef::Kind::Global:
            value_copy(s.globals[ref.index], value);
            break;
        case VariableRef::Kind::Builtin:
            // Integers are refused too, unlike in real_arg: a Real 5.0 is accepted, an Int32 5
            // stops the game.
            if (value_kind(value) != ValueKind::Real) {
                s.fail("built-in variable " + s.variable_names[slot] + " takes numbers only");
            }
            builtin_variable_set(c, static_cast<Builtin>(ref.index), value.payload.real, index);
            break;
    }
}

// Formats as printf does, so the arguments must match the format, and text must be passed as a
// char pointer, not a std::string. A message longer than 1,023 characters is cut, since the buffer
// also holds the terminating zero.
void runtime_error(Ctx& c, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Comes after va_end, which C++ requires for each va_start and which a fail() that does not
    // return would otherwise skip.
    state(c).fail(buffer);
}

}  // namespace qs
