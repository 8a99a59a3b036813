// Gathers the object files' handler lists into the one table the hand-over
// record carries.
#include "objects/handler_registry.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace qs {
namespace {

struct Registry {
    std::vector<HandlerEntry> entries;
    bool sorted = false;
};

// Built on first use, so registrations from any file's static initialiser
// find it ready whatever the order the files are initialised in.
Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

HandlerRegistration::HandlerRegistration(std::span<const HandlerEntry> entries) {
    Registry& r = registry();
    r.entries.insert(r.entries.end(), entries.begin(), entries.end());
    r.sorted = false;
}

std::span<const HandlerEntry> game_handler_table() {
    Registry& r = registry();
    if (!r.sorted) {
        std::sort(
            r.entries.begin(), r.entries.end(), [](const HandlerEntry& a, const HandlerEntry& b) {
                return std::string_view(a.name) < std::string_view(b.name);
            });
        r.sorted = true;
    }
    return r.entries;
}

}  // namespace qs
