// What the game's event handlers may call: the engine's operations, its
// variable and with-loop services, and the types they pass.
//
// A handler runs on one instance (self) with the other instance of its event
// (other) and is told as a list of these operations, in order. Operations that
// honour the relative flag (set with action_set_relative) say so; every event
// starts with the flag cleared and the caller's flag is restored after it.
// Conditions return 1.0 or 0.0; a handler takes the branch when the result is
// greater than 0.5.
//
// Everything here runs on the engine's main thread inside a step.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/api/value.h"

namespace qs {

class Engine;
struct Instance;

// The engine and the two instances a handler runs with.
struct Ctx {
    Engine& engine;
    Instance& self;
    Instance& other;
};

using Handler = void (*)(Ctx&);

// ---- Variables -------------------------------------------------------------

// A user-variable slot: of each instance (UserVar) or of the game (GlobalVar).
// The game names its slots with constants of these types, numbered in the
// order its hand-over record lists their names; the engine knows them only
// by that number.
enum class UserVar : int {};
enum class GlobalVar : int {};

// Built-in instance and room variables that handlers read or write.
enum class Builtin : int {
    x,
    y,
    depth,
    visible,
    image_alpha,
    image_xscale,
    image_yscale,
    room_width,
    background_visible,  // indexed 0..7
    background_hspeed,   // indexed 0..7
};

// User variable of self. A relative set-variable action is variable_add.
double variable_get(Ctx& c, UserVar v);
void variable_set(Ctx& c, UserVar v, double value);
void variable_add(Ctx& c, UserVar v,
                  double value);  // fatal "unable to add a number to string" on a string

double global_get(Ctx& c, GlobalVar v);
void global_set(Ctx& c, GlobalVar v, double value);

// Built-in variables of self (or of the room, for room_width and background_*).
// Float-stored fields (x, y, depth, scales, alpha) round to single precision;
// an add reads the stored value widened to double, adds in double, rounds once.
double builtin_variable_get(Ctx& c, Builtin v, int index = 0);
void builtin_variable_set(Ctx& c, Builtin v, double value, int index = 0);
void builtin_variable_add(Ctx& c, Builtin v, double value, int index = 0);
// Writes v on every live instance of `object`; with none alive the game stops with
// "Unable to find any instance for object index '<object>'".
void builtin_variable_set_all(Ctx& c, int object, Builtin v, double value);
// User variable v of the first live instance of `object` (fatal when there is none).
double instance_variable_get(Ctx& c, int object, UserVar v);

// ---- with (target) ----------------------------------------------------------

// with-loop targets besides object indices and instance ids.
inline constexpr int with_other = -2;

// A with-loop: the list of live targets is taken when it begins; each turn runs
// with self = the target and other = the caller's self; destroyed instances are
// skipped.
struct WithLoop {
    Engine* engine = nullptr;
    Instance* caller = nullptr;
    std::vector<std::uint32_t> ids;  // instance ids taken at the start
    std::size_t next = 0;
    bool test_live = true;  // false for with (other): its one turn runs without a test
};
WithLoop with_begin(Ctx& c, int target);
// The next live target, or false at the end; `out` is rebound to it.
bool with_next(WithLoop& loop, Instance*& out);
void with_end(WithLoop& loop);

// Runs body(Ctx&) once on each live target of `target`.
template <class Body>
void with(Ctx& c, int target, Body&& body) {
    WithLoop loop = with_begin(c, target);
    Instance* inst = nullptr;
    while (with_next(loop, inst)) {
        Ctx inner{c.engine, *inst, c.self};
        body(inner);
    }
    with_end(loop);
}

// ---- Operations -------------------------------------------------------------

void action_set_relative(Ctx& c, int on);

// Motion and paths.
void action_move(Ctx& c, std::string_view mask, float speed);  // relative: speed added
void action_reverse_ydir(Ctx& c);
void action_path(Ctx& c, int path, float speed, int end_action, int absolute);
void action_path_end(Ctx& c);
void action_move_to(Ctx& c, double x, double y);  // relative: added to the position
void action_set_vspeed(Ctx& c, double speed);     // relative: added

// Instances and events.
void action_create_object(Ctx& c, int object, double x, double y);  // relative: offset
void action_kill_object(Ctx& c);
void action_set_alarm(Ctx& c, double steps, int alarm);  // relative: added while running
void action_inherited(Ctx& c);
void event_user(Ctx& c, int n);

// Sprite of self.
void action_sprite_set(Ctx& c, int sprite, double frame, double speed);
void action_sprite_transform(Ctx& c, double xscale, double yscale, double angle, int mirror);
void action_sprite_color(Ctx& c, double colour, double alpha);

// Conditions: 1.0 or 0.0.
double action_if_variable(Ctx& c, double a, double b, int op);    // 0 = 1 < 2 > 3 <= 4 >=
double action_if_object(Ctx& c, int object, double x, double y);  // relative: offset
double action_if_score(Ctx& c, double value, int op);             // 1 <, 2 >, else =

// Score and lives.
void action_set_score(Ctx& c, double value);  // relative: added
void action_set_life(Ctx& c, double value);   // relative: added

// Rooms and the game.
void action_another_room(Ctx& c, int room);
void action_restart_game(Ctx& c);

// Sound.
void action_sound(Ctx& c, int sound, int loop);
void action_end_sound(Ctx& c, int sound);
void audio_play_sound(Ctx& c, int sound, double priority, int loop);
void audio_stop_sound(Ctx& c, int sound);

// Drawing state.
void action_color(Ctx& c, double colour);
void action_font(Ctx& c, int font, int halign);
void draw_set_color(Ctx& c, double colour);
void draw_set_alpha(Ctx& c, double alpha);
void draw_set_halign(Ctx& c, int halign);

// Drawing (the draw_/action_draw_ operations; relative ones offset by self's x, y).
void action_draw_text(Ctx& c, std::string_view text, double x, double y);
void draw_text_color(Ctx& c, double x, double y, std::string_view text, double c1, double c2,
                     double c3, double c4, double alpha);
void action_draw_variable(Ctx& c, double value, double x, double y);
void action_draw_score(Ctx& c, double x, double y, std::string_view caption);
void action_draw_life(Ctx& c, double x, double y, std::string_view caption);
void action_draw_sprite(Ctx& c, int sprite, double x, double y, double frame);
void action_draw_rectangle(Ctx& c, double x1, double y1, double x2, double y2, int outline);
void draw_rectangle(Ctx& c, double x1, double y1, double x2, double y2, int outline);
void draw_self(Ctx& c);
double string_width(Ctx& c, std::string_view text);

// Maths.
double sin(Ctx& c, double radians);
double cos(Ctx& c, double radians);
double abs(Ctx& c, double value);

// The system's browser.
void url_open(Ctx& c, std::string_view address);

// A named text setting of the game data; the game stops with a fatal error
// when the game data has no such setting.
std::string_view game_setting(Ctx& c, std::string_view name);

// ---- Fatal errors and calls by slot -----------------------------------------

// Reports the printf-formatted message as a fatal error and ends the game; the
// running handler does not go on.
[[noreturn]] void runtime_error(Ctx& c, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The slot of an engine function: its position in the record's function-name
// table, or -1 when the table lacks it.
int builtin_slot(const Engine& engine, std::string_view name);
// Calls the engine function of `slot` with real or string arguments; the
// result is a real for conditions and string_width, undefined otherwise.
Value call_builtin(Ctx& c, int slot, std::span<const Value> args);

// The slot of a variable: its position in the record's variable-name table,
// or -1 when the table lacks it.
int variable_slot(const Engine& engine, std::string_view name);
// Reads the variable of `slot` (a user variable of self, a global, or a
// built-in; `index` for the indexed built-ins). The result is a copy to release.
Value variable_slot_get(Ctx& c, int slot, int index = 0);
// Writes the variable of `slot`; built-ins take reals only.
void variable_slot_set(Ctx& c, int slot, const Value& value, int index = 0);

}  // namespace qs
