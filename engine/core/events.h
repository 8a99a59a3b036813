// Event codes: each event of an object is a kind and a number, such as
// Alarm 3, KeyPress 81 or Collision with object 20.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qs {

enum class EventKind : std::uint8_t {
    Create,
    Destroy,
    Alarm,
    Step,       // number: 0 normal, 1 begin, 2 end
    Collision,  // number: the other object's index
    Keyboard,
    KeyPress,
    KeyRelease,
    Mouse,
    Other,
    Draw,
};
inline constexpr std::size_t event_kind_count = 11;

// One event of an object, packed into an int for tables.
struct EventCode {
    EventKind kind = EventKind::Create;
    int number = 0;
    int packed() const { return static_cast<int>(kind) << 16 | number; }
    friend bool operator==(EventCode, EventCode) = default;
};

inline constexpr int step_normal = 0;
inline constexpr int step_begin = 1;
inline constexpr int step_end = 2;

inline constexpr int key_any = 1;
inline constexpr int key_none = 0;
inline constexpr int key_first = 8;
inline constexpr int key_last = 255;

inline constexpr int mouse_left_held = 0;
inline constexpr int mouse_left_pressed = 4;
inline constexpr int mouse_global_left_held = 50;
inline constexpr int mouse_global_left_pressed = 53;

inline constexpr int other_outside_room = 0;
inline constexpr int other_intersect_boundary = 1;
inline constexpr int other_game_end = 3;
inline constexpr int other_room_start = 4;
inline constexpr int other_room_end = 5;
inline constexpr int other_no_more_lives = 6;
inline constexpr int other_end_of_path = 8;
inline constexpr int other_user_first = 10;

// The name of an event kind as handler names spell it ("KeyPress").
std::string_view event_kind_name(EventKind kind);
// The kind a handler name spells, if any.
std::optional<EventKind> event_kind_from_name(std::string_view name);
// The handler name of an object's event: gml_Object_<object>_<kind>_<number>.
std::string handler_name(std::string_view object, EventCode event);

}  // namespace qs
