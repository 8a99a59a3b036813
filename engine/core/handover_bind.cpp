// Binding the hand-over record: handler names to objects' events, resolved
// up the parent chains, and the variable and engine-function names to slots.
#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/builtin_table.h"
#include "engine/core/engine_state.h"
#include "engine/core/handover_record.h"
#include "engine/core/paths.h"

namespace qs {
namespace {

// Turns the game data and the hand-over record into index tables, so that running the game needs
// no lookup by name. The constructor prepares the id counter and the object lists, then calls
// bind, which parses the handler names, checks the parent chains, resolves events along them and
// lastly assigns the variable and function slots. The order matters, since later passes walk
// parent links and descendant lists that earlier ones checked or filled. A FatalError on the way
// ends up as a stored message in the constructor.
constexpr std::string_view handler_prefix = "gml_Object_";

std::optional<int> parse_number(std::string_view text) {
    int value = 0;
    // At most six characters keep the value at or below 999999, so it cannot overflow an int.
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so "3x" is caught by
    // comparing the end. It does accept a minus sign: "-1" parses here and is turned down by
    // valid_number.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Whether `number` is one the event kind can carry.
bool valid_number(EventKind kind, int number, int object_count) {
    switch (kind) {
        case EventKind::Create:
        case EventKind::Destroy:
        case EventKind::Draw:
            return number == 0;
        case EventKind::Alarm:
            return number >= 0 && number < alarm_count;
        case EventKind::Step:
            return number >= step_normal && number <= step_end;
        case EventKind::Collision:
            // bind later uses this number as an index into descendants, so the bound keeps that
            // lookup in range.
            return number >= 0 && number < object_count;
        case EventKind::Keyboard:
        case EventKind::KeyPress:
        case EventKind::KeyRelease:
            return number >= 0 && number <= key_last;
        case EventKind::Mouse:
        case EventKind::Other:
            return number >= 0;
    }
    return false;
}

struct ParsedName {
    int object = -1;
    EventCode code;
};

// gml_Object_<object>_<event>_<number>: the event name holds no underscore, so
// the last two pieces are the event and the number, and the rest must be the
// name of an object of the game data (object names may hold underscores).
std::optional<ParsedName> parse_handler_name(std::string_view name,
                                             const std::unordered_map<std::string, int>& objects) {
    if (!name.starts_with(handler_prefix)) {
        return std::nullopt;
    }
    std::string_view rest = name.substr(handler_prefix.size());
    // Splitting from the right lets object names hold underscores: "obj_wall_Collision_20" gives
    // 20, then Collision, and leaves "obj_wall" as the object.
    const std::size_t last = rest.rfind('_');
    if (last == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> number = parse_number(rest.substr(last + 1));
    rest = rest.substr(0, last);
    const std::size_t second = rest.rfind('_');
    if (!number || second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<EventKind> kind = event_kind_from_name(rest.substr(second + 1));
    const auto object = objects.find(std::string(rest.substr(0, second)));
    if (!kind || object == objects.end() ||
        !valid_number(*kind, *number, static_cast<int>(objects.size()))) {
        return std::nullopt;
    }
    return ParsedName{object->second, EventCode{*kind, *number}};
}

}  // namespace

EngineState::EngineState(Engine& owner, const GameData& game_data, const HandoverRecord& record,
                         Services services_in, std::uint64_t seed)
    : engine(owner), data(game_data), services(services_in), rng(seed) {
    // Ids made during play start above both this floor and the highest placed id, so they never
    // repeat a placed one. With a highest placed id of 100050 the next is 100051; with none above
    // the floor it is 100001.
    std::uint32_t highest_placed = 100000;
    for (const Room& r : data.rooms) {
        for (const RoomInstance& ri : r.instances) {
            highest_placed = std::max(highest_placed, static_cast<std::uint32_t>(ri.id));
        }
    }
    next_id = highest_placed + 1;
    object_lists.resize(data.objects.size());
    try {
        if (services.graphics == nullptr || services.audio == nullptr) {
            fail("the engine needs a drawing and a sound sink");
        }
        bind(record);
    } catch (const FatalError& e) {
        // The exception stops here, so construction completes and the destructor will run as
        // usual. The failure is left to be read from fatal and ended.
        fatal = e.message;
        ended = true;
    }
}

void EngineState::bind(const HandoverRecord& record) {
    // The negative tests come first because a negative count cast to std::size_t would become
    // huge. With 7 instance and 3 global slots at least 10 names are needed; names past those are
    // taken as built-ins.
    if (record.global_slots < 0 || record.instance_slots < 0 ||
        record.variable_names.size() < static_cast<std::size_t>(record.instance_slots) +
                                           static_cast<std::size_t>(record.global_slots)) {
        fail("the hand-over record holds " + std::to_string(record.instance_slots) +
             " instance and " + std::to_string(record.global_slots) +
             " global variable slots but names " + std::to_string(record.variable_names.size()) +
             " variables");
    }
    const std::size_t object_count = data.objects.size();
    std::unordered_map<std::string, int> object_index;
    for (std::size_t i = 0; i < object_count; ++i) {
        object_index.emplace(data.objects[i].name, static_cast<int>(i));
    }

    // Each object's own handlers.
    std::vector<std::unordered_map<int, Handler>> own(object_count);
    std::unordered_set<std::string_view> seen;
    std::unordered_map<int, int> dense_of;  // EventCode::packed() -> dense index
    for (const HandlerEntry& entry : record.handlers) {
        const std::string_view name = entry.name == nullptr ? "" : entry.name;
        const std::optional<ParsedName> parsed = parse_handler_name(name, object_index);
        if (!parsed || entry.fn == nullptr) {
            fail("unknown handler name '" + std::string(name) + "'");
        }
        if (!seen.insert(name).second) {
            fail("duplicate handler name '" + std::string(name) + "'");
        }
        const int packed = parsed->code.packed();
        own[parsed->object][packed] = entry.fn;
        // The first handler for an event code gives it the next dense index, and other objects'
        // handlers for the same code reuse it. Alarm 3 packs to 2 * 65536 + 3 = 131075, yet gets
        // index 0 if it comes first.
        if (dense_of.emplace(packed, static_cast<int>(event_codes.size())).second) {
            event_codes.push_back(parsed->code);
        }
    }
    // The dense indices by kind and number, for a lookup without hashing.
    for (std::size_t e = 0; e < event_codes.size(); ++e) {
        std::vector<int>& numbers = dense_events[static_cast<std::size_t>(event_codes[e].kind)];
        const auto n = static_cast<std::size_t>(event_codes[e].number);
        if (numbers.size() <= n) {
            // Numbers without a handler hold -1. If Step 2 is the only step event, the list
            // becomes -1, -1 and its dense index.
            numbers.resize(n + 1, -1);
        }
        numbers[n] = static_cast<int>(e);
    }

    // Parent chains: every object must reach the top without a loop.
    for (std::size_t i = 0; i < object_count; ++i) {
        int parent = data.objects[i].parent;
        // A negative parent ends the chain. A loop never reaches one, so the hop count stops it:
        // with two objects naming each other, the fourth pass has hops 3 > 2 and fails. The loops
        // below follow parents with no such guard and rely on this check having run.
        for (std::size_t hops = 0; parent >= 0; ++hops) {
            if (parent >= static_cast<int>(object_count) || hops > object_count) {
                fail("object '" + data.objects[i].name + "' has a broken parent chain");
            }
            parent = data.objects[parent].parent;
        }
    }

    // Resolve every event of every object up its parent chain.
    event_count = event_codes.size();
    // One flat table with a row per object and a column per dense event: with 10 events, object
    // 3's event 4 is at 34. A null fn means that neither the object nor an ancestor handles the
    // event.
    resolved.assign(object_count * event_count, ResolvedHandler{});
    object_events.assign(object_count, {});
    std::vector<std::vector<CollisionEvent>> collision_events(object_count);
    descendants.assign(object_count, {});
    event_lists.assign(event_count, {});
    for (std::size_t i = 0; i < object_count; ++i) {
        for (std::size_t e = 0; e < event_count; ++e) {
            const int packed = event_codes[e].packed();
            // The walk starts at the object itself and stops at the first match, so its own
            // handler overrides an inherited one. The holder stored beside the function tells
            // whose handler it is.
            for (int holder = static_cast<int>(i); holder >= 0;
                 holder = data.objects[holder].parent) {
                const auto found = own[holder].find(packed);
                if (found != own[holder].end()) {
                    resolved[i * event_count + e] = ResolvedHandler{found->second, holder};
                    break;
                }
            }
            if (resolved[i * event_count + e].fn == nullptr) {
                continue;
            }
            // Only events with a handler get here, so settle puts an instance just in the event
            // lists it can respond to.
            object_events[i].push_back(static_cast<int>(e));
            if (event_codes[e].kind == EventKind::Collision) {
                collision_events[i].push_back(
                    CollisionEvent{event_codes[e].number, static_cast<int>(e)});
            }
        }
        std::sort(collision_events[i].begin(),
                  collision_events[i].end(),
                  [](const CollisionEvent& a, const CollisionEvent& b) {
                      return a.other_object < b.other_object;
                  });
        // An object counts as its own descendant, which collect relies on to include its direct
        // instances. As i rises, each list comes out in ascending object index.
        for (int holder = static_cast<int>(i); holder >= 0; holder = data.objects[holder].parent) {
            descendants[holder].push_back(static_cast<int>(i));
        }
    }
    // This needs a second pass because a child may have a higher index than its parent, so
    // descendants is complete only now. If object 9 is a child of 5, a Collision with 5 yields
    // targets 5 and 9, both with the same event.
    collision_targets.assign(object_count, {});
    for (std::size_t i = 0; i < object_count; ++i) {
        for (const CollisionEvent& ce : collision_events[i]) {
            for (const int member : descendants[ce.other_object]) {
                collision_targets[i].push_back(CollisionTarget{member, ce.event});
            }
        }
    }

    for (const Sprite& sprite : data.sprites) {
        sprite_frames.push_back(static_cast<double>(sprite.frames.size()));
    }
    // Paths: their lengths, for the motion phase.
    for (const Path& path : data.paths) {
        path_lengths.push_back(path_length(path));
    }

    // Names of variables and engine functions: the user-variable slots
    // first, in their order, then the built-ins.
    const std::size_t user_names = static_cast<std::size_t>(record.instance_slots) +
                                   static_cast<std::size_t>(record.global_slots);
    std::unordered_set<std::string_view> variables_seen;
    for (std::size_t i = 0; i < record.variable_names.size(); ++i) {
        const char* const name = record.variable_names[i];
        const std::string_view text = name == nullptr ? "" : name;
        // The check spans the whole table, so a user variable and a built-in cannot both be listed
        // under one name.
        if (text.empty() || !variables_seen.insert(text).second) {
            fail("variable name '" + std::string(text) + "' is empty or listed twice");
        }
        VariableRef ref;
        // The position decides the kind before the text is looked at. With 7 instance and 3 global
        // slots, names 0 to 6 are instance slots, 7 to 9 become globals 0 to 2, and name 10 must
        // be a built-in.
        if (i < static_cast<std::size_t>(record.instance_slots)) {
            ref = VariableRef{VariableRef::Kind::User, static_cast<int>(i)};
            instance_variable_names.emplace_back(text);
        } else if (i < user_names) {
            ref =
                VariableRef{VariableRef::Kind::Global, static_cast<int>(i) - record.instance_slots};
            global_variable_names.emplace_back(text);
        } else if (const std::optional<Builtin> builtin = builtin_from_name(text)) {
            ref = VariableRef{VariableRef::Kind::Builtin, static_cast<int>(*builtin)};
        } else {
            fail("unknown variable name '" + std::string(text) + "'");
        }
        // One entry is pushed for each name, so an index into the record's table is also the index
        // here.
        variable_slots.push_back(ref);
        variable_names.emplace_back(text);
    }
    globals.assign(global_variable_names.size(), value_real(0));
    for (const char* const name : record.function_names) {
        const std::string_view text = name == nullptr ? "" : name;
        const BuiltinFn fn = find_builtin(text);
        if (fn == nullptr) {
            fail("unknown engine function name '" + std::string(text) + "'");
        }
        builtin_slots.push_back(fn);
        function_names.emplace_back(text);
    }
}

EngineState::~EngineState() {
    // The pool's chunks are raw bytes, and releasing them runs no Instance destructor. Freeing
    // each instance first is what releases the values in its user variables.
    for (Instance* inst : instances) {
        pool.free(inst);
    }
}

std::optional<GlobalVar> find_global(const HandoverRecord& record, std::string_view name) {
    // Works on the record alone, without bind's checks, so negative counts are clamped to 0 and
    // the end to the table's size. If the table is shorter than the instance slots, the loop does
    // not run.
    const auto first = static_cast<std::size_t>(std::max(record.instance_slots, 0));
    const std::size_t end =
        std::min(record.variable_names.size(),
                 first + static_cast<std::size_t>(std::max(record.global_slots, 0)));
    for (std::size_t i = first; i < end; ++i) {
        if (record.variable_names[i] != nullptr && record.variable_names[i] == name) {
            return GlobalVar{static_cast<int>(i - first)};
        }
    }
    return std::nullopt;
}

}  // namespace qs
