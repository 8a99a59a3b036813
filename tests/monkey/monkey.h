// The monkey: the whole game played in process by seeded random input (lane
// keys, the game's other keys, unbound keys, mouse moves and clicks), from
// the first room and from each room in turn, with the game's invariants
// checked after every step:
//   - the score is never negative;
//   - no song has more than one voice;
//   - no fatal error;
//   - at most one obj_global_vars;
//   - the room is always one of the game's nine.
// Whatever rooms the game data holds are played, so new rooms are covered
// as they come.
#pragma once

#include <cstdint>
#include <string>

namespace qs::test {

struct MonkeyResult {
    long long steps = 0;    // steps run, all segments together
    double seconds = 0;     // wall time of the run (reported, never asserted)
    std::string violation;  // the first broken invariant, empty when none
};

// Plays `steps` steps in all, split evenly over the segments, with random
// choices from `seed`; stops at the first violation. Songs are looked up in
// `song_dir` only for their lengths.
MonkeyResult run_monkey(long long steps, std::uint64_t seed, const std::string& song_dir);

}  // namespace qs::test
