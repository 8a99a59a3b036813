// Child-process runs of the headless game (see headless_run.h). The child is
// started with posix_spawn and a plain argument vector: no shell is involved.
#include "tests/note_play/headless_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/scratch_root.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child
// inherits the test's environment.
extern char** environ;

namespace qs::test {
namespace {

// Seventeen significant digits let any finite double survive the trip through text: 0.1 becomes
// 0.10000000000000001, while 1 stays 1.
std::string format_number(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// A file that cannot be opened yields an empty string. A child that dies before writing its trace
// therefore still gives run_headless a result, with no steps but with its exit code.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int spawn_and_wait(const std::vector<std::string>& args, const std::filesystem::path& out_file,
                   const std::filesystem::path& err_file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child, so the test's own stdout and stderr are untouched.
    posix_spawn_file_actions_addopen(
        &actions, STDOUT_FILENO, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(
        &actions, STDERR_FILENO, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must stay alive and unchanged until the
    // spawn call returns. The cast only satisfies the parameter type.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly, and pid means nothing after a failure, so
    // this check comes before waitpid.
    if (rc != 0)
        throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        throw std::runtime_error("waitpid failed");
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child ended by a signal is reported as a shell would do it: signal 11 gives 139, which
    // keeps a crash distinct from exit code 0.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string join_steps(const std::vector<int>& steps) {
    std::string list;
    for (int s : steps) {
        if (!list.empty())
            list += ',';
        list += std::to_string(s);
    }
    return list;
}

}  // namespace

// The tag "run" in test Hit.HeldKeyPressesOnce gives a folder such as
// run_Hit_HeldKeyPressesOnce_0. The counter keeps several runs within one test apart.
std::filesystem::path scratch_dir(const std::string& tag) {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = tag;
    if (info != nullptr)
        name += std::string("_") + info->test_suite_name() + "_" + info->name();
    // Parameterised test names contain slashes, which would otherwise split the name into nested
    // folders.
    for (char& ch : name) {
        if (ch == '/' || ch == ' ')
            ch = '_';
    }
    std::filesystem::path dir =
        test::scratch_root() / "note_play" / (name + "_" + std::to_string(counter.fetch_add(1)));
    // The counter restarts at 0 in each process, so an earlier process may have left a folder of
    // this name; its old files must not be read as new results.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Builds the argument list from the filled-in parts of the spec, waits for the child, then sorts
// the trace lines into steps and dumps. A nonzero exit code does not throw; callers check
// exit_code themselves.
Trace run_headless(const RunSpec& spec) {
    const std::filesystem::path dir = scratch_dir("run");
    const char* const game = QS_GAME_EXE;
    std::vector<std::string> args{game, "--headless", "--seed", "1"};
    if (!spec.start_room.empty()) {
        args.push_back("--start-room");
        args.push_back(spec.start_room);
    }
    for (const auto& [name, value] : spec.globals) {
        args.push_back("--global");
        args.push_back(name + "=" + format_number(value));
    }
    if (!spec.input.empty()) {
        // The stream is closed at the end of this block, so the script is fully written before the
        // child starts.
        std::ofstream input(dir / "input.txt");
        for (const std::string& line : spec.input)
            input << line << "\n";
        args.push_back("--input");
        args.push_back((dir / "input.txt").string());
    }
    args.push_back("--steps");
    args.push_back(std::to_string(spec.steps));
    if (!spec.dump_at.empty()) {
        args.push_back("--dump-at");
        args.push_back(join_steps(spec.dump_at));
    }
    if (!spec.frame_at.empty()) {
        std::filesystem::create_directories(dir / "frames");
        args.push_back("--frames");
        args.push_back((dir / "frames").string());
        args.push_back("--frame-at");
        args.push_back(join_steps(spec.frame_at));
    }
    if (spec.data) {
        args.push_back("--data");
        args.push_back(spec.data->string());
    }
    args.push_back("--trace");
    args.push_back((dir / "trace.jsonl").string());

    Trace trace;
    trace.dir = dir;
    trace.exit_code = spawn_and_wait(args, dir / "stdout.txt", dir / "stderr.txt");
    trace.stderr_text = read_file(dir / "stderr.txt");
    const std::string text = read_file(dir / "trace.jsonl");
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank lines are counted too, so error messages give the real position in the trace file.
        ++number;
        if (line.empty())
            continue;
        std::string error;
        std::optional<Json> record = Json::parse(line, error);
        if (!record)
            throw std::runtime_error("trace line " + std::to_string(number) + ": " + error);
        const int step = static_cast<int>((*record)["step"].number());
        // A record with an "instances" member is a dump and is filed by its step; anything else is
        // the step's ordinary record.
        if (record->find("instances") != nullptr) {
            trace.dumps[step] = std::move(*record);
        } else {
            // Step records must run 1, 2, 3 without gaps, because Trace::step finds step s at
            // index s - 1.
            if (step != static_cast<int>(trace.steps.size()) + 1) {
                throw std::runtime_error("trace steps out of order at line " +
                                         std::to_string(number));
            }
            trace.steps.push_back(std::move(*record));
        }
    }
    return trace;
}

const Json& Trace::step(int s) const {
    if (s < 1 || s > static_cast<int>(steps.size())) {
        throw std::runtime_error("no step " + std::to_string(s) + " in the trace (" +
                                 std::to_string(steps.size()) + " steps; stderr: " + stderr_text +
                                 ")");
    }
    return steps[static_cast<std::size_t>(s - 1)];
}

// The pointers lead into this Trace and are valid only while it lives unchanged. A step that was
// not dumped throws, while a dump without the object gives an empty list, so a removed instance
// cannot be confused with a forgotten dump_at entry.
std::vector<const Json*> Trace::instances(int s, const std::string& object) const {
    auto it = dumps.find(s);
    if (it == dumps.end())
        throw std::runtime_error("no dump at step " + std::to_string(s));
    std::vector<const Json*> out;
    for (const Json& inst : it->second["instances"].array()) {
        if (inst["object"].string() == object)
            out.push_back(&inst);
    }
    return out;
}

std::vector<const Json*> Trace::events(int s, const std::string& key) const {
    std::vector<const Json*> out;
    for (const Json& event : step(s)["events"].array()) {
        if (event.find(key) != nullptr)
            out.push_back(&event);
    }
    return out;
}

// Each event adds one entry, so two notes hit by one press list the same sound twice.
std::vector<std::string> Trace::sounds_played(int s) const {
    std::vector<std::string> out;
    for (const Json* e : events(s, "sound_play"))
        out.push_back((*e)["sound_play"].string());
    return out;
}

std::vector<std::string> Trace::sounds_stopped(int s) const {
    std::vector<std::string> out;
    for (const Json* e : events(s, "sound_stop"))
        out.push_back((*e)["sound_stop"].string());
    return out;
}

// Without a value, the key's presence is enough. With one, the kind is tested before the text is
// read, so a number under that key is passed over.
std::optional<int> Trace::first_step_with(const std::string& key,
                                          const std::optional<std::string>& value) const {
    for (int s = 1; s <= static_cast<int>(steps.size()); ++s) {
        for (const Json* e : events(s, key)) {
            if (!value ||
                ((*e)[key].kind() == Json::Kind::String && (*e)[key].string() == *value)) {
                return s;
            }
        }
    }
    return std::nullopt;
}

// A member directly on the instance wins over a nested one. Otherwise the first group present is
// used, and later groups are not searched.
double user_var(const Json& instance, const std::string& name) {
    if (const Json* direct = instance.find(name))
        return direct->number();
    for (const char* nest : {"variables", "vars", "user", "user_variables"}) {
        if (const Json* group = instance.find(nest))
            return (*group)[name].number();
    }
    throw std::runtime_error("dump has no user variable " + name);
}

}  // namespace qs::test
