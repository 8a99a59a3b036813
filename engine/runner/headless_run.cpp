// The headless run loop.
#include "engine/runner/headless_run.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handover_record.h"
#include "engine/data/printable.h"
#include "engine/runner/capped_file.h"
#include "engine/runner/input_script.h"
#include "engine/runner/line_sink.h"
#include "engine/runner/trace_json.h"

namespace qs {
namespace {

// Runs a game step by step and turns the outcome into an exit code. The start room, globals, input
// script, frames folder and trace file are checked first, so a bad one returns exit_usage before
// the engine is built. Then the presets go in, the engine starts, and each turn of the loop feeds
// the due input, sets the drawing gate, steps the engine and writes what was asked for that step.
// The sinks are finished after the loop, where a late write failure can still change the exit
// code.
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;
// A fatal error's message names the phase, object and event: room for all.
constexpr std::size_t fatal_message_limit = 400;

// A text that is a whole number counts as an index and is not tried as a name: with three rooms,
// "2" is the last one, "3" and "-1" give none. A text such as "2nd" is not fully consumed and is
// looked up by name, the first match winning.
std::optional<int> find_room(const GameData& data, const std::string& text) {
    int index = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (ec == std::errc() && end == text.data() + text.size()) {
        if (index >= 0 && index < static_cast<int>(data.rooms.size())) {
            return index;
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < data.rooms.size(); ++i) {
        if (data.rooms[i].name == text) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// The steps of a --frame-at or --dump-at list, sorted for quick lookup: a
// list may name every step of a long run.
std::vector<long long> sorted_steps(std::vector<long long> steps) {
    std::sort(steps.begin(), steps.end());
    return steps;
}

// Binary search, so the list must be in ascending order, as sorted_steps leaves it.
bool contains(const std::vector<long long>& sorted, long long s) {
    return std::binary_search(sorted.begin(), sorted.end(), s);
}

void apply(Engine& engine, const InputAction& a) {
    switch (a.kind) {
        case InputAction::Kind::KeyDown:
            engine.key_down(a.key);
            break;
        case InputAction::Kind::KeyUp:
            engine.key_up(a.key);
            break;
        case InputAction::Kind::MouseMove:
            engine.mouse_move(a.x, a.y);
            break;
        case InputAction::Kind::MouseDown:
            // The pointer goes to the scripted place first, so the press happens there and not
            // where the last action left it.
            engine.mouse_move(a.x, a.y);
            engine.mouse_button(true);
            break;
        case InputAction::Kind::MouseUp:
            engine.mouse_move(a.x, a.y);
            engine.mouse_button(false);
            break;
    }
}

}  // namespace

int run_headless_game(const HeadlessOptions& options, const GameData& data,
                      const HandoverRecord& record, HeadlessSinks sinks, std::ostream& out,
                      std::ostream& err) {
    std::optional<int> start_room;
    if (options.start_room) {
        start_room = find_room(data, *options.start_room);
        if (!start_room) {
            err << "no room " << printable(*options.start_room) << "\n";
            return exit_usage;
        }
    }
    // Names are resolved now, while a wrong one can still end as a usage error; the values wait
    // here until the engine exists.
    std::vector<std::pair<GlobalVar, double>> presets;
    for (const auto& [name, value] : options.globals) {
        const std::optional<GlobalVar> g = find_global(record, name);
        if (!g) {
            err << "no global variable " << printable(name) << "\n";
            return exit_usage;
        }
        presets.emplace_back(*g, value);
    }
    std::vector<InputAction> input;
    if (options.input_file) {
        std::string text;
        std::string error;
        if (!read_capped_file(*options.input_file, input_script_cap, text, error)) {
            err << "cannot read input file " << printable(*options.input_file) << ": " << error
                << "\n";
            return exit_usage;
        }
        if (!parse_input_script(text, input, error)) {
            err << printable(*options.input_file) << ": " << error << "\n";
            return exit_usage;
        }
    }
    // A frames folder that is not there would only be found out at the first
    // kept frame, after running every step before it.
    if (options.frames_dir) {
        // The overload with an error code does not throw; a folder that cannot be examined counts
        // as not a directory.
        std::error_code ec;
        if (!std::filesystem::is_directory(*options.frames_dir, ec)) {
            err << "cannot write frames into " << printable(*options.frames_dir)
                << ": not a directory\n";
            return exit_usage;
        }
    }
    // Opened after the other checks because opening empties an existing file: a bad option found
    // earlier leaves the old trace untouched.
    std::unique_ptr<LineSink> trace;
    if (options.trace_file) {
        std::string error;
        trace = *options.trace_file == "-" ? stream_line_sink(out)
                                           : open_line_file(*options.trace_file, error);
        if (!trace) {
            err << "cannot write trace file " << printable(*options.trace_file) << ": " << error
                << "\n";
            return exit_usage;
        }
    }
    // Dereferences `trace` and the trace file option, so it may be called only where a trace is
    // open.
    const auto trace_failed = [&] {
        err << "cannot write "
            << (*options.trace_file == "-" ? "the trace to standard output"
                                           : "trace file " + printable(*options.trace_file))
            << ": " << trace->error() << "\n";
        return exit_failure;
    };
    std::string frame_error;
    const auto frames_failed = [&] {
        err << "cannot write frame " << printable(frame_error) << "\n";
        return exit_failure;
    };

    // `silent` and `graphics` are declared before the engine, which receives pointers to them, so
    // they are destroyed after it.
    SilentAudio silent;
    GatedGraphics graphics(sinks.frames != nullptr ? &sinks.frames->graphics() : nullptr);
    // No browser opens in a headless run: url_open is only traced.
    Engine engine(data,
                  record,
                  Services{&graphics, sinks.audio != nullptr ? sinks.audio : &silent, nullptr},
                  options.seed);
    for (const auto& [g, value] : presets) {
        engine.preset_global(g, value);
    }
    engine.start(start_room);

    const std::vector<long long> frame_at = sorted_steps(options.frame_at);
    const std::vector<long long> dump_at = sorted_steps(options.dump_at);
    std::size_t next_input = 0;
    int code = 0;
    // Steps count from 1. Without a step limit the loop runs until the game ends or a write fails;
    // with a limit of 0 the body is skipped and the sinks are still finished.
    for (long long s = 1; !options.steps || s <= *options.steps; ++s) {
        // The script is sorted by step and next_input marks the first action not yet applied. With
        // actions for steps 3, 3 and 5, both of the first go in before step 3 and the last waits
        // for step 5.
        for (; next_input < input.size() && input[next_input].step <= s; ++next_input) {
            apply(engine, input[next_input]);
        }
        const bool keep_frame = contains(frame_at, s);
        // Must come before step(), since the drawing calls to let through or drop are made during
        // it.
        graphics.set_open(keep_frame);
        const StepResult result = engine.step();
        // Dumps are lines of the trace, each right after its step's line, so --dump-at has no
        // effect without --trace. This comes before the fatal check, so the failing step is traced
        // too.
        if (trace != nullptr) {
            if (!trace->write_line(trace_step_line(engine, s, result)) ||
                (contains(dump_at, s) && !trace->write_line(trace_dump_line(engine, s)))) {
                return trace_failed();
            }
        }
        // Comes after step(), because write() saves the frame drawn last. Step 5 goes to
        // frame_5.png, without zero padding.
        if (keep_frame && sinks.frames != nullptr && options.frames_dir) {
            const std::string path = *options.frames_dir + "/frame_" + std::to_string(s) + ".png";
            if (!sinks.frames->write(path, frame_error)) {
                return frames_failed();
            }
        }
        // Sets the exit code but does not leave the loop; that is up to `ended` below.
        if (result.fatal) {
            err << "fatal error: " << printable(*result.fatal, fatal_message_limit) << "\n";
            code = exit_failure;
        }
        if (result.ended) {
            break;
        }
    }
    // write() may only queue a frame, so its failure can first show here.
    if (sinks.frames != nullptr && !sinks.frames->finish(frame_error)) {
        return frames_failed();
    }
    // A file sink may still hold lines in its buffer, and its destructor does not write them out.
    if (trace != nullptr && !trace->finish()) {
        return trace_failed();
    }
    return code;
}

}  // namespace qs
