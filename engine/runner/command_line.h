// The executable's whole command line, in both of its modes:
//   PROGRAM                                  runs the game in its window
//   PROGRAM --headless --steps N [OPTION]...  runs it as the headless test runner
//   PROGRAM --help | --version
// The headless options are those of HeadlessOptions. Every option but
// --global, --dump-at and --frame-at is taken once; the headless ones only
// with --headless; a headless run needs --steps, and the steps of --dump-at
// and --frame-at lie within it. A refused command line is reported as one
// line, what it echoes escaped.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "engine/runner/headless_options.h"

namespace qs {

// What the usage and version texts say of the program.
struct ProgramInfo {
    std::string name;         // as typed, e.g. "mygame"
    std::string version;      // e.g. "1.2.0"
    std::string description;  // one sentence
};

// What the command line asks for.
struct CommandLine {
    enum class Mode { Windowed, Headless, Exit };
    Mode mode = Mode::Windowed;
    HeadlessOptions headless;  // the options of a headless run
    int exit_code = 0;         // for Exit: 0 after --help or --version, 2 after a refusal
};

// Parses the arguments (without the program name). --help and --version write
// their text to `out`; a refused command line writes one line to `err`.
CommandLine parse_command_line(std::span<const char* const> args, const ProgramInfo& program,
                               std::ostream& out, std::ostream& err);

}  // namespace qs
