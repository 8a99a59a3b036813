// Stand-in for the headless runner while the game's executable is not part of
// the build: runs the engine in process on the same RunSpec and writes the
// same JSON Lines trace (per-step records and --dump-at dumps), so the
// end-to-end tests read one format whichever way they ran.
#pragma once

#include <string>

#include "tests/note_play/headless_run.h"

namespace qs::test {

// The trace text of running `spec` in process.
std::string run_in_process_trace(const RunSpec& spec, int& exit_code, std::string& error);

}  // namespace qs::test
