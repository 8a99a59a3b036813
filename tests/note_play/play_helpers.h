// Helpers shared by the end-to-end tests: the fixture song room's slot and
// runs, and the score and combo of a traced step.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/note_play/fixture_room.h"
#include "tests/note_play/headless_run.h"

namespace qs::test {

// Fixture rooms take the place of song 1's room.
inline constexpr int fixture_room_index = 4;
inline const char* const fixture_room_name = "rm_song_Velloran_Glimmerholt";

// The score and combo at the end of step s.
inline int score(const Trace& t, int s) { return static_cast<int>(t.step(s)["score"].number()); }
inline int lives(const Trace& t, int s) { return static_cast<int>(t.step(s)["lives"].number()); }
// Their change in step s against the step before (0 before step 1).
inline int score_gain(const Trace& t, int s) { return score(t, s) - (s > 1 ? score(t, s - 1) : 0); }
inline int combo_gain(const Trace& t, int s) { return lives(t, s) - (s > 1 ? lives(t, s - 1) : 0); }

// A run of the fixture song room holding `instances`, both switches off
// unless `globals` says otherwise.
inline RunSpec fixture_run(const std::vector<Placed>& instances, std::vector<std::string> input,
                           int steps, std::vector<int> dumps = {},
                           std::vector<std::pair<std::string, double>> globals = {
                               {"autoplayon", 0}, {"showreflines", 0}}) {
    RunSpec spec;
    spec.data = pack_with_rooms({{fixture_room_index, instances}});
    spec.start_room = fixture_room_name;
    spec.globals = std::move(globals);
    spec.input = std::move(input);
    spec.steps = steps;
    spec.dump_at = std::move(dumps);
    return spec;
}

// A run of one of the game's own rooms.
inline RunSpec room_run(const std::string& room, std::vector<std::string> input, int steps,
                        std::vector<int> dumps = {}, double autoplay = 0, double guide_lines = 0) {
    RunSpec spec;
    spec.start_room = room;
    spec.globals = {{"autoplayon", autoplay}, {"showreflines", guide_lines}};
    spec.input = std::move(input);
    spec.steps = steps;
    spec.dump_at = std::move(dumps);
    return spec;
}

}  // namespace qs::test
