// Writing the trace lines.
#include "engine/runner/trace_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/instance.h"

namespace qs {
namespace {

// Builds the trace's JSON as plain strings, one object to a line, leaving the newline to the sink.
// trace_step_line describes the step just run, with its globals and events; trace_dump_line lists
// the live instances and the background slots. Both only read the engine, and both pass names and
// values through the small helpers, which keep the output valid JSON on a single line. The run
// loop calls them after engine.step(), since they report the state that step left.
std::string event_json(const TraceEvent& e) {
    switch (e.kind) {
        case TraceEvent::Kind::SoundPlay:
            return "{\"sound_play\":" + json_string(e.name) +
                   ",\"priority\":" + json_number(e.priority) +
                   ",\"loop\":" + (e.loop ? "true" : "false") + "}";
        case TraceEvent::Kind::SoundStop:
            return "{\"sound_stop\":" + json_string(e.name) + "}";
        case TraceEvent::Kind::RoomGoto:
            return "{\"room_goto\":" + json_string(e.name) + "}";
        case TraceEvent::Kind::Restart:
            return "{\"restart\":true}";
        case TraceEvent::Kind::UrlOpen:
            return "{\"url_open\":" + json_string(e.name) + "}";
    }
    // Reached for a kind without a case above; an empty object keeps the events array well formed.
    return "{}";
}

// The kind decides which payload member may be read. Kinds without a case become null, so the key
// still appears in the line.
std::string value_json(const Value& v) {
    switch (value_kind(v)) {
        case ValueKind::Real:
            return json_number(v.payload.real);
        case ValueKind::String:
            return json_string(v.payload.string);
        case ValueKind::Int32:
            return json_number(v.payload.int32);
        case ValueKind::Int64:
            // Goes through double, which holds whole numbers exactly up to 2^53 in magnitude.
            return json_number(static_cast<double>(v.payload.int64));
        default:
            return "null";
    }
}

}  // namespace

std::string json_number(double v) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(v)) {
        return "null";
    }
    char buffer[64];
    // Without a format or precision, to_chars gives the shortest text that reads back as the same
    // double, whatever the locale: 0.1 is "0.1" and 3.0 is "3". The buffer has ample room for that
    // form.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "null";
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters in the test below. As unsigned they are copied unchanged, so UTF-8 text stays
        // as it is.
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (u < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
            out += buffer;
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

std::string trace_step_line(const Engine& engine, long long step, const StepResult& result) {
    const GameData& data = engine.data();
    const int room = engine.step_room();
    // A negative room index is written as null; any other must be a valid index into data.rooms.
    std::string line = "{\"step\":" + std::to_string(step) +
                       ",\"room\":" + (room >= 0 ? json_string(data.rooms[room].name) : "null") +
                       ",\"room_step\":" + std::to_string(engine.step_room_step()) +
                       ",\"score\":" + std::to_string(engine.score()) +
                       ",\"lives\":" + std::to_string(engine.lives()) + ",\"globals\":{";
    const std::span<const Value> globals = engine.globals();
    // Runs parallel to `globals`: entry g names value g, so it must be at least as long.
    const std::span<const std::string> global_names = engine.global_names();
    for (std::size_t g = 0; g < globals.size(); ++g) {
        if (g > 0) {
            line += ',';
        }
        line += json_string(global_names[g]);
        line += ':';
        line += value_json(globals[g]);
    }
    line += "},\"events\":[";
    // Shared by the events and the fatal entry below, so that a comma is put before the fatal
    // entry only when an event precedes it.
    bool first = true;
    for (const TraceEvent& e : engine.step_events()) {
        if (!first) {
            line += ',';
        }
        line += event_json(e);
        first = false;
    }
    // The fatal error is added as the last entry of the events array, so a reader finds it in
    // order after what the step did before failing.
    if (result.fatal) {
        if (!first) {
            line += ',';
        }
        line += "{\"fatal\":";
        line += json_string(*result.fatal);
        line += '}';
    }
    line += "],\"presented\":";
    line += result.presented ? "true" : "false";
    line += "}";
    return line;
}

std::string trace_dump_line(const Engine& engine, long long step) {
    const GameData& data = engine.data();
    // One list of names serves all the instances: slot v of an instance's `user` values belongs to
    // variable_names[v].
    const std::span<const std::string> variable_names = engine.instance_variable_names();
    const std::vector<const Instance*> live = engine.live_instances();
    std::string line = "{\"step\":" + std::to_string(step) + ",\"instances\":[";
    bool first = true;
    for (const Instance* inst : live) {
        line += first ? "{" : ",{";
        first = false;
        line += "\"id\":" + std::to_string(inst->id);
        // The object index is used unchecked and must be valid, unlike the sprite index below,
        // which may be out of range.
        line += ",\"object\":" + json_string(data.objects[inst->object].name);
        line += ",\"x\":" + json_number(inst->x) + ",\"y\":" + json_number(inst->y);
        line += ",\"depth\":" + json_number(inst->depth);
        // The std::string is needed because two character pointers cannot be added.
        line += std::string(",\"visible\":") + (inst->visible ? "true" : "false");
        // An index outside the sprite table, such as -1, gives null instead of a name.
        line += ",\"sprite\":" +
                (inst->sprite >= 0 && inst->sprite < static_cast<int>(data.sprites.size())
                     ? json_string(data.sprites[inst->sprite].name)
                     : std::string("null"));
        line += ",\"image_index\":" + json_number(inst->image_index);
        line += ",\"image_speed\":" + json_number(inst->image_speed);
        line +=
            ",\"xscale\":" + json_number(inst->xscale) + ",\"yscale\":" + json_number(inst->yscale);
        line += ",\"angle\":" + json_number(inst->angle);
        line += ",\"blend\":" + std::to_string(inst->blend);
        line += ",\"alpha\":" + json_number(inst->alpha);
        line +=
            ",\"hspeed\":" + json_number(inst->hspeed) + ",\"vspeed\":" + json_number(inst->vspeed);
        // The position is given only while a path is running; otherwise the key stays with null,
        // so each instance has the same set of keys.
        if (inst->path.running && inst->path.path >= 0) {
            line += ",\"path\":{\"name\":" + json_string(data.paths[inst->path.path].name) +
                    ",\"position\":" + json_number(inst->path.position) + "}";
        } else {
            line += ",\"path\":null";
        }
        line += ",\"alarms\":[";
        // Writes all alarm_count entries, so the place in the array is the alarm's number.
        for (int a = 0; a < alarm_count; ++a) {
            if (a > 0) {
                line += ',';
            }
            line += std::to_string(inst->alarms[a]);
        }
        line += "],\"variables\":{";
        // Bounded by the instance's own values, so an instance with fewer values than there are
        // names lists just the ones it has.
        for (std::size_t v = 0; v < inst->user.size(); ++v) {
            if (v > 0) {
                line += ',';
            }
            line += json_string(variable_names[v]);
            line += ':';
            line += value_json(inst->user[v]);
        }
        line += "}}";
    }
    // The room's background slots: what the room's code turns on and moves.
    line += "],\"backgrounds\":[";
    const std::span<const BackgroundSlot> slots = engine.backgrounds();
    // Slots that are not visible are written too, so the place in the array is the slot's number.
    for (std::size_t b = 0; b < slots.size(); ++b) {
        const BackgroundSlot& slot = slots[b];
        line += b > 0 ? ",{" : "{";
        line += std::string("\"visible\":") + (slot.visible ? "true" : "false");
        line += ",\"x\":" + json_number(slot.x) + ",\"y\":" + json_number(slot.y);
        line +=
            ",\"hspeed\":" + json_number(slot.hspeed) + ",\"vspeed\":" + json_number(slot.vspeed);
        line += "}";
    }
    line += "]}";
    return line;
}

}  // namespace qs
