// Runs the game's executable as a child process with a plain argument vector
// (no shell), its standard output and error captured in files, or its
// standard output sent to a given path or closed, and optionally a cap on the
// size of the files it writes, to see how failed writes are reported.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qs::test {

struct ChildRun {
    int exit_code = -1;  // 128 + signal when killed
    std::string out;     // standard output, when captured
    std::string err;     // standard error
};

// Where the child's standard output goes.
struct ChildStdout {
    enum class Kind { Captured, Path, Closed };
    Kind kind = Kind::Captured;
    std::filesystem::path path;  // for Path
};

// Limits the child runs under.
struct ChildLimits {
    // Files may not grow past this; the write that would is cut short and the
    // next fails with "File too large" (the signal for it is ignored).
    std::optional<rlim_t> file_size;
};

// Runs the game with `args` (without the program); its captured output is
// kept in files in `dir`.
ChildRun run_game(const std::vector<std::string>& args, const std::filesystem::path& dir,
                  const ChildStdout& stdout_to = {}, const ChildLimits& limits = {});

// A fresh scratch folder for the running test.
std::filesystem::path scratch_dir();

}  // namespace qs::test
