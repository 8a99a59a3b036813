// Parsing the executable's command line with CLI11. CLI11 takes care of the
// option syntax (names, values, repeats, --headless needed); the values are
// then checked here, each with a message naming its option.
#include "engine/runner/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>
#include <vector>

#include "engine/data/printable.h"

namespace qs {
namespace {

constexpr int exit_usage = 2;
const char* const headless_group = "Headless run (with --headless)";

// The usage lines of both modes, in place of CLI11's single one; an option's
// line shows only its value's form (the group's title says what it needs).
class UsageFormatter final : public CLI::Formatter {
public:
    // The left column of the help is 26 characters wide; descriptions start after it.
    UsageFormatter() { column_width(26); }
    std::string make_option_opts(const CLI::Option* option) const override {
        // A type size of 0 marks a flag, which takes no value and so shows nothing after its name;
        // any other option shows the form given to add(), such as " N" or " FILE".
        return option->get_type_size() == 0 ? "" : " " + option->get_type_name();
    }
    std::string make_usage(const CLI::App*, std::string name) const override {
        const std::string indent = "  " + name;
        // The run of blanks is as long as the text after the name on the next line, so the two
        // descriptions line up whatever the length of the program's name.
        return "\nUsage:\n" + indent +
               "                                 run the game in its window\n" + indent +
               " --headless --steps N [OPTIONS]  run it with no window or sound\n" + indent +
               " --help | --version\n";
    }
};

// Succeeds only if the number takes up the whole text: "12x" stops early and is refused, and so
// are an empty text, a leading blank or plus sign, and a value out of range for T. After a refusal
// `out` may still have changed, as "12x" leaves 12 in it.
template <class T>
bool whole_number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Zero passes here, so --steps 0 is accepted; callers that count from 1 check for that themselves.
bool parse_count(std::string_view text, long long& out) {
    return whole_number(text, out) && out >= 0;
}

// Appends to `out`, so a repeated option adds to the earlier lists: "3,5" and then "9" give 3, 5,
// 9, with order and duplicates kept. A bad item leaves those before it in `out`, and the caller
// then refuses the whole command line.
bool parse_step_list(std::string_view text, std::vector<long long>& out) {
    while (true) {
        const std::size_t comma = text.find(',');
        long long s = 0;
        // Without a comma the position is npos, and substr then takes all the remaining text as
        // the last item.
        if (!parse_count(text.substr(0, comma), s) || s < 1) {
            return false;
        }
        out.push_back(s);
        if (comma == std::string_view::npos) {
            return true;
        }
        // After a trailing comma, as in "3,", this leaves an empty text, which the next round
        // refuses as a number.
        text = text.substr(comma + 1);
    }
}

bool parse_global(std::string_view text, std::pair<std::string, double>& out) {
    const std::size_t eq = text.find('=');
    // The first '=' ends the name: "speed=1.5" gives "speed" and 1.5, while "a=b=1" fails because
    // "b=1" is no number. from_chars reads "inf" and "nan" as doubles, hence the finite test.
    if (eq == std::string_view::npos || eq == 0 || !whole_number(text.substr(eq + 1), out.second) ||
        !std::isfinite(out.second)) {
        return false;
    }
    out.first = std::string(text.substr(0, eq));
    return true;
}

// Every option collects its values as text; a repeat of a single one is
// refused after parsing, with a message of ours.
struct RawOption {
    // Points to an option that m_app owns.
    CLI::Option* option = nullptr;
    // CLI11 keeps a reference to this vector from add() on, so a RawOption has to stay in place
    // until parsing is over.
    std::vector<std::string> values;
};

// Parses one command line: the constructor declares the options, parse() lets CLI11 collect their
// texts, and check() turns those into HeadlessOptions. The collected texts stay in the members, so
// each command line gets a Parser of its own.
class Parser {
public:
    explicit Parser(const ProgramInfo& program) : m_app(program.description, program.name) {
        m_app.formatter(std::make_shared<UsageFormatter>());
        m_app.set_help_flag("-h,--help", "Print this help and exit");
        m_app.set_version_flag(
            "--version", program.name + " " + program.version, "Print the version and exit");
        // Unknown arguments are set aside instead of making CLI11 throw, so that check() can word
        // the refusal.
        m_app.allow_extras();
        // This has to come before the add() calls, which hand m_headless to needs().
        m_headless =
            m_app.add_flag("--headless", m_headless_on, "Run without window or sound, for tests");
        add(m_steps, "--steps", "N", "Run N steps, fewer if the game ends first (needed)");
        add(m_start_room, "--start-room", "ROOM", "Start in this room (index or name)");
        add(m_global,
            "--global",
            "NAME=VALUE",
            "Set a global variable before the first step; repeatable");
        add(m_input, "--input", "FILE", "Input script: one 'STEP ACTION ...' line each");
        add(m_trace, "--trace", "FILE", "Write the JSON Lines trace there ('-': standard output)");
        add(m_dump_at,
            "--dump-at",
            "S[,S...]",
            "Add a dump of every instance to the trace at these steps");
        add(m_frames, "--frames", "DIR", "Write the frames of --frame-at there as PNG");
        add(m_frame_at, "--frame-at", "S[,S...]", "Steps whose frames --frames writes");
        add(m_seed, "--seed", "N", "Seed of the game's random choices (default 0)");
        add(m_data, "--data", "FILE", "Game data block to run instead of the built-in one");
        add(m_audio_out, "--audio-out", "FILE.wav", "Mix the run's sound into this WAV file");
    }

    CommandLine parse(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
        CommandLine result;
        // Set first, so that each early return below means exit; the exit code stays 0 unless
        // refuse() changes it.
        result.mode = CommandLine::Mode::Exit;
        // CLI11 takes its arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        try {
            // Help and version requests arrive as exceptions derived from ParseError, so their
            // handlers must stand before the general one.
            m_app.parse(reversed);
        } catch (const CLI::CallForHelp&) {
            out << m_app.help();
            return result;
        } catch (const CLI::CallForVersion& e) {
            out << e.what() << "\n";
            return result;
        } catch (const CLI::ParseError& e) {
            // CLI11's message may quote an argument, so it is escaped before it is printed.
            return refuse(result, err, printable(e.what()));
        }
        std::string error;
        if (!check(result.headless, error)) {
            return refuse(result, err, error);
        }
        result.mode =
            m_headless->count() > 0 ? CommandLine::Mode::Headless : CommandLine::Mode::Windowed;
        return result;
    }

private:
    void add(RawOption& raw, const char* name, const char* type, const char* help) {
        // Each occurrence takes exactly one value, so a second word after it is left over as an
        // unexpected argument. TakeAll keeps the values of repeats, which single() needs to notice
        // them.
        raw.option = m_app.add_option(name, raw.values, help)
                         ->type_name(type)
                         ->expected(1)
                         ->allow_extra_args(false)
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                         ->needs(m_headless)
                         ->group(headless_group);
    }

    // Sets only the exit code; the mode must already be Exit.
    static CommandLine& refuse(CommandLine& result, std::ostream& err, const std::string& message) {
        err << message << "\n";
        result.exit_code = exit_usage;
        return result;
    }

    // The value of a single option, if given; false when it is given twice.
    static bool single(const RawOption& raw, std::optional<std::string>& out, std::string& error) {
        if (raw.values.size() > 1) {
            error = raw.option->get_name() + " given more than once";
            return false;
        }
        // An option that was not given leaves `out` as it was.
        if (!raw.values.empty()) {
            out = raw.values.front();
        }
        return true;
    }

    // The last step itself is allowed: with --steps 100, "50,100" passes and "50,120" is refused
    // for step 120.
    static bool within_steps(const RawOption& raw, const std::vector<long long>& steps,
                             long long last, std::string& error) {
        for (const long long s : steps) {
            if (s > last) {
                error = raw.option->get_name() + " step " + std::to_string(s) +
                        " is beyond --steps " + std::to_string(last);
                return false;
            }
        }
        return true;
    }

    bool check(HeadlessOptions& o, std::string& error) const {
        const std::vector<std::string>& rest = m_app.remaining();
        if (!rest.empty()) {
            error = (rest.front().starts_with("-") ? "unknown option " : "unexpected argument ") +
                    printable(rest.front());
            return false;
        }
        std::optional<std::string> steps;
        std::optional<std::string> seed;
        // The chain stops at the first repeated option in this order, so one message is reported
        // even if several are repeated.
        if (!single(m_steps, steps, error) || !single(m_start_room, o.start_room, error) ||
            !single(m_input, o.input_file, error) || !single(m_trace, o.trace_file, error) ||
            !single(m_frames, o.frames_dir, error) || !single(m_seed, seed, error) ||
            !single(m_data, o.data_file, error) || !single(m_audio_out, o.audio_out, error)) {
            return false;
        }
        // Returns false in every case, so a failed check can set the message and leave in one
        // statement.
        const auto bad = [&](const RawOption& raw, const std::string& value) {
            error = "bad value for " + raw.option->get_name() + ": " + printable(value);
            return false;
        };
        if (steps) {
            long long n = 0;
            if (!parse_count(*steps, n))
                return bad(m_steps, *steps);
            o.steps = n;
        }
        if (seed && !whole_number(*seed, o.seed))
            return bad(m_seed, *seed);
        for (const std::string& g : m_global.values) {
            std::pair<std::string, double> global;
            if (!parse_global(g, global))
                return bad(m_global, g);
            o.globals.push_back(global);
        }
        for (const std::string& list : m_dump_at.values) {
            if (!parse_step_list(list, o.dump_at))
                return bad(m_dump_at, list);
        }
        for (const std::string& list : m_frame_at.values) {
            if (!parse_step_list(list, o.frame_at))
                return bad(m_frame_at, list);
        }
        // A list that parsed holds at least one step, so frame_at is empty exactly when --frame-at
        // was not given. The test is true when just one of the two options is present.
        if (o.frames_dir.has_value() != !o.frame_at.empty()) {
            error = "--frames and --frame-at go together";
            return false;
        }
        // The remaining rules concern a headless run only.
        if (!m_headless_on) {
            return true;
        }
        // A headless run ends when the game does, which may be never: it is
        // bounded, and every asked-for step is within the bound.
        if (!o.steps) {
            error = "--headless needs --steps N";
            return false;
        }
        // Reading *o.steps relies on the test just above.
        return within_steps(m_dump_at, o.dump_at, *o.steps, error) &&
               within_steps(m_frame_at, o.frame_at, *o.steps, error);
    }

    CLI::App m_app;
    bool m_headless_on = false;
    CLI::Option* m_headless = nullptr;
    RawOption m_steps, m_start_room, m_global, m_input, m_trace, m_dump_at, m_frames, m_frame_at,
        m_seed, m_data, m_audio_out;
};

}  // namespace

CommandLine parse_command_line(std::span<const char* const> args, const ProgramInfo& program,
                               std::ostream& out, std::ostream& err) {
    return Parser(program).parse(args, out, err);
}

}  // namespace qs
