// In-process runs of the engine writing the runner's trace format (see
// in_process_run.h). Dumps read the engine's internals, which tests may.
#include "tests/note_play/in_process_run.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/engine_state.h"
#include "engine/data/embedded.h"
#include "engine/data/loader.h"
#include "objects/handover.h"

namespace qs::test {
namespace {

// Runs the engine in this process from a RunSpec and returns the trace as JSON Lines: one record
// per step, followed by a dump of the live instances for the steps that ask for one. The run loads
// the data, presets globals, starts the room, then repeats input, engine step and record until the
// step limit or the engine's end. Small helpers format the JSON and translate key names; numbers
// get 17 significant digits, enough for a double to read back unchanged.
std::string number(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Letters and digits use their character code, so the one-character name "4" is the key 4 with
// code 52, not code 4. F keys count up from 112: F10 gives 111 + 10 = 121. A lone F is caught by
// the first test and stays a letter. Other names must start with a decimal code, since std::stoi
// throws on plain text.
int key_code(const std::string& key) {
    if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'))) {
        return key[0];
    }
    if (key.size() >= 2 && key[0] == 'F') return 111 + std::stoi(key.substr(1));
    if (key == "SPACE") return 32;
    if (key == "ENTER") return 13;
    return std::stoi(key);
}

struct InputLine {
    std::string kind;
    std::string key;
    double x = 0;
    double y = 0;
};

// Indexed by GlobalVar's numeric value, both for presetting and for the trace, so the order must
// follow that enum and each index below global_var_count needs a name.
const char* global_names[] = {"autoplayon", "showreflines", "titlesong"};

std::string dump_line(const Engine& engine, int step) {
    const EngineState& state = engine.state();
    const GameData& data = engine.data();
    std::vector<const Instance*> live;
    for (const auto& inst : state.instances) {
        if (!inst->destroyed) live.push_back(inst.get());
    }
    // Lowest depth comes first; equal depths fall back to serial, so the order of a dump does not
    // depend on how the engine stores its instances.
    std::stable_sort(live.begin(), live.end(), [](const Instance* a, const Instance* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
    });
    static const char* const user_names[] = {"soundname", "reflinecount", "reflinecount_counted",
                                             "introskipped", "startpaused", "sinx", "fadedin"};
    std::ostringstream out;
    out << "{\"step\":" << step << ",\"instances\":[";
    bool first = true;
    for (const Instance* inst : live) {
        out << (first ? "" : ",") << "{\"id\":" << inst->id
            << ",\"object\":" << quoted(data.objects[static_cast<std::size_t>(inst->object)].name)
            << ",\"x\":" << number(inst->x) << ",\"y\":" << number(inst->y)
            << ",\"depth\":" << number(inst->depth) << ",\"visible\":" << (inst->visible ? "true" : "false")
            << ",\"xscale\":" << number(inst->xscale) << ",\"yscale\":" << number(inst->yscale)
            << ",\"alpha\":" << number(inst->alpha) << ",\"hspeed\":" << number(inst->hspeed)
            << ",\"vspeed\":" << number(inst->vspeed) << ",\"variables\":{";
        // Names and values are matched by index, so user_names has to follow the slots of
        // inst->user. A value that is not a real is written as 0.
        for (int v = 0; v < user_var_count; ++v) {
            const Value& value = inst->user[static_cast<std::size_t>(v)];
            const double real = value_kind(value) == ValueKind::Real ? value.payload.real : 0;
            out << (v ? "," : "") << quoted(user_names[v]) << ":" << number(real);
        }
        out << "}}";
        first = false;
    }
    out << "]}";
    return out.str();
}

std::string event_json(const TraceEvent& e) {
    switch (e.kind) {
        case TraceEvent::Kind::SoundPlay:
            return "{\"sound_play\":" + quoted(e.name) + ",\"priority\":" + number(e.priority) +
                   ",\"loop\":" + (e.loop ? "true" : "false") + "}";
        case TraceEvent::Kind::SoundStop: return "{\"sound_stop\":" + quoted(e.name) + "}";
        case TraceEvent::Kind::RoomGoto: return "{\"room_goto\":" + quoted(e.name) + "}";
        case TraceEvent::Kind::Restart: return "{\"restart\":true}";
        case TraceEvent::Kind::UrlOpen: return "{\"url_open\":" + quoted(e.name) + "}";
    }
    return "{}";
}

}  // namespace

std::string run_in_process_trace(const RunSpec& spec, int& exit_code, std::string& error) {
    std::vector<std::uint8_t> block_bytes;
    std::span<const std::uint8_t> block = embedded_game_data();
    if (spec.data) {
        std::ifstream in(*spec.data, std::ios::binary);
        block_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The span only views block_bytes, which is declared outside this branch so that the bytes
        // still exist when the data is loaded.
        block = block_bytes;
    }
    std::optional<GameData> data = load_game_data(block, error);
    if (!data) {
        exit_code = 1;
        return "";
    }
    std::multimap<int, InputLine> input;
    for (const std::string& line : spec.input) {
        std::istringstream words(line);
        int step = 0;
        InputLine in;
        words >> step >> in.kind;
        if (in.kind == "key-down" || in.kind == "key-up") {
            words >> in.key;
        } else {
            words >> in.x >> in.y;
        }
        // A multimap keeps entries with equal keys in insertion order, so several lines for one
        // step are applied in the order the spec lists them.
        input.emplace(step, in);
    }

    NullGraphics graphics;
    SilentAudio audio;
    Engine engine(*data, game_handover(), Services{&graphics, &audio, nullptr}, 1);
    // Globals are preset before engine.start, and a name that matches no entry of global_names is
    // skipped silently.
    for (const auto& [name, value] : spec.globals) {
        for (int g = 0; g < global_var_count; ++g) {
            if (name == global_names[g]) engine.preset_global(static_cast<GlobalVar>(g), value);
        }
    }
    std::optional<int> room;
    for (std::size_t r = 0; r < data->rooms.size(); ++r) {
        if (data->rooms[r].name == spec.start_room) room = static_cast<int>(r);
    }
    engine.start(room);

    std::set<int> dumps(spec.dump_at.begin(), spec.dump_at.end());
    std::ostringstream trace;
    exit_code = 0;
    // A step count of 0 sets no limit, so the run then lasts until the engine reports its end.
    // Counting starts at 1, so input given for step 0 is never applied.
    for (int step = 1; spec.steps == 0 || step <= spec.steps; ++step) {
        auto [from, to] = input.equal_range(step);
        for (auto it = from; it != to; ++it) {
            const InputLine& in = it->second;
            if (in.kind == "key-down") engine.key_down(key_code(in.key));
            if (in.kind == "key-up") engine.key_up(key_code(in.key));
            // The position is sent before the button change, so a press or release happens at its
            // own coordinates.
            if (in.kind == "mouse-move" || in.kind == "mouse-down" || in.kind == "mouse-up") {
                engine.mouse_move(in.x, in.y);
            }
            if (in.kind == "mouse-down") engine.mouse_button(true);
            if (in.kind == "mouse-up") engine.mouse_button(false);
        }
        const StepResult r = engine.step();
        trace << "{\"step\":" << step
              << ",\"room\":" << quoted(data->rooms[static_cast<std::size_t>(engine.step_room())].name)
              << ",\"room_step\":" << engine.step_room_step() << ",\"score\":" << engine.score()
              << ",\"lives\":" << engine.lives() << ",\"globals\":{";
        for (int g = 0; g < global_var_count; ++g) {
            trace << (g ? "," : "") << quoted(global_names[g]) << ":"
                  << number(engine.global(static_cast<GlobalVar>(g)));
        }
        trace << "},\"events\":[";
        bool first = true;
        for (const TraceEvent& e : engine.step_events()) {
            trace << (first ? "" : ",") << event_json(e);
            first = false;
        }
        trace << "],\"presented\":" << (r.presented ? "true" : "false") << "}\n";
        if (dumps.count(step) != 0) trace << dump_line(engine, step) << "\n";
        // The ending step has already been recorded, and a fatal end still returns the trace up to
        // and including it, with exit_code 1 and the reason in error.
        if (r.ended) {
            if (r.fatal) {
                exit_code = 1;
                error = *r.fatal;
            }
            break;
        }
    }
    return trace.str();
}

}  // namespace qs::test
