// Child-process runs of the game (see child_process.h), started with fork and
// execv so that the child's limits can be set between the two.
#include "tests/command_line/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/scratch_root.h"

namespace qs::test {
namespace {

// Starts the game with fork and execv, waits for it, and gathers its exit code and output. The
// parent prepares the argument vector and paths, and the child then only redirects its streams,
// sets its limit and executes. Output goes through files in the caller's folder, read once the
// child has ended, so there is no pipe that could fill up and block it.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// In the forked child: only async-signal-safe calls until execv.
[[noreturn]] void exec_child(char* const* argv, const char* out_path, bool close_stdout,
                             const char* err_path, const ChildLimits& limits) {
    if (close_stdout) {
        ::close(STDOUT_FILENO);
    } else {
        const int out = ::open(out_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0)
            ::_exit(126);
        ::close(out);
    }
    // If standard output was closed, this open may get its descriptor number, the lowest free one;
    // the close after dup2 frees it again, so the game still starts without standard output.
    const int err = ::open(err_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || ::dup2(err, STDERR_FILENO) < 0)
        ::_exit(126);
    ::close(err);
    if (limits.file_size) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both set, and like the ignored signal they stay in force across
        // execv.
        const rlimit limit{*limits.file_size, *limits.file_size};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(126);
    }
    ::execv(argv[0], argv);
    ::_exit(127);
}

}  // namespace

std::filesystem::path scratch_dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise make nested folders.
    for (char& ch : name) {
        if (ch == '/')
            ch = '_';
    }
    const std::filesystem::path dir = test::scratch_root() / "command_line" / name;
    // A second call in the same test empties the folder that the first one returned.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

ChildRun run_game(const std::vector<std::string>& args, const std::filesystem::path& dir,
                  const ChildStdout& stdout_to, const ChildLimits& limits) {
    const std::filesystem::path out_file =
        stdout_to.kind == ChildStdout::Kind::Path ? stdout_to.path : dir / "child_stdout.txt";
    const std::filesystem::path err_file = dir / "child_stderr.txt";
    std::vector<std::string> all{QS_GAME_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must not change until the child has
    // started.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0) {
        exec_child(argv.data(),
                   out_file.c_str(),
                   stdout_to.kind == ChildStdout::Kind::Closed,
                   err_file.c_str(),
                   limits);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        throw std::runtime_error("waitpid failed");
    ChildRun run;
    // A child killed by signal 11 gives 139.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A given path is not read back: it may be a device such as /dev/full, which can be read
    // without end.
    if (stdout_to.kind == ChildStdout::Kind::Captured)
        run.out = read_file(out_file);
    run.err = read_file(err_file);
    return run;
}

}  // namespace qs::test
