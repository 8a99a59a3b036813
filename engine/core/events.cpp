// Event names as handler names spell them.
#include "engine/core/events.h"

#include <array>

namespace qs {
namespace {

// Translates event kinds to and from the text in handler names and builds whole handler names.
// Both directions share this table, indexed by the EventKind value, so its entries must keep the
// enum's order: two swapped entries would bind handlers to the wrong events.
constexpr std::array<std::string_view, 11> kind_names = {
    "Create",
    "Destroy",
    "Alarm",
    "Step",
    "Collision",
    "Keyboard",
    "KeyPress",
    "KeyRelease",
    "Mouse",
    "Other",
    "Draw",
};

}  // namespace

std::string_view event_kind_name(EventKind kind) {
    return kind_names[static_cast<std::size_t>(kind)];
}

std::optional<EventKind> event_kind_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kind_names.size(); ++i) {
        if (kind_names[i] == name) {
            return static_cast<EventKind>(i);
        }
    }
    return std::nullopt;
}

std::string handler_name(std::string_view object, EventCode event) {
    std::string name = "gml_Object_";
    name += object;
    name += '_';
    name += event_kind_name(event.kind);
    name += '_';
    name += std::to_string(event.number);
    return name;
}

}  // namespace qs
