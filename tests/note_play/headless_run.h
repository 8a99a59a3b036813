// Runs the game's headless runner as a child process and reads back its JSON
// Lines trace: one record per step and one per --dump-at step.
//
// The executable's path comes from the build (QS_GAME_EXE); every run gets its
// own scratch folder for the input script, the trace and stderr.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/note_play/json.h"

namespace qs::test {

// What to start the runner with.
struct RunSpec {
    std::string start_room;                               // --start-room (name or index)
    std::vector<std::pair<std::string, double>> globals;  // --global NAME=VALUE
    std::vector<std::string> input;                       // lines of the --input file
    int steps = 0;                                        // --steps
    std::vector<int> dump_at;                             // --dump-at steps
    std::vector<int> frame_at;                            // --frame-at steps, into dir/frames
    std::optional<std::filesystem::path> data;            // --data block
};

// The trace of one run.
class Trace {
public:
    int exit_code = -1;
    std::string stderr_text;
    std::filesystem::path dir;  // the run's scratch folder: trace.jsonl, frames/frame_S.png
    std::vector<Json> steps;    // by step, steps[0] is step 1
    std::map<int, Json> dumps;  // by step

    // The record of step s (1-based); throws when the run had no such step.
    const Json& step(int s) const;
    // The instances of the dump at step s whose object is `object`.
    std::vector<const Json*> instances(int s, const std::string& object) const;
    // Names of the sounds started in step s, in order.
    std::vector<std::string> sounds_played(int s) const;
    // Names of the sounds stopped in step s, in order.
    std::vector<std::string> sounds_stopped(int s) const;
    // Every event of step s with member `key` (e.g. "room_goto"), in order.
    std::vector<const Json*> events(int s, const std::string& key) const;
    // The first step with an event holding `key` (and, if given, that string value).
    std::optional<int> first_step_with(
        const std::string& key, const std::optional<std::string>& value = std::nullopt) const;
};

// Runs the headless game; failures to start or to read the trace throw.
Trace run_headless(const RunSpec& spec);

// A fresh scratch folder under the test temp dir.
std::filesystem::path scratch_dir(const std::string& tag);

// A user variable of a dumped instance, whichever way the dump nests them.
double user_var(const Json& instance, const std::string& name);

}  // namespace qs::test
