// Child-process runs of the game (see child_process.h), started with
// posix_spawn.
#include "tests/command_line/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

extern char** environ;

namespace qs::test {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

std::filesystem::path scratch_dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& ch : name) {
        if (ch == '/')
            ch = '_';
    }
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "command_line" /
                                      (name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

ChildRun run_game(const std::vector<std::string>& args, const std::filesystem::path& dir,
                  const ChildStdout& stdout_to) {
    const std::filesystem::path out_file = dir / "child_stdout.txt";
    const std::filesystem::path err_file = dir / "child_stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (stdout_to.kind) {
        case ChildStdout::Kind::Captured:
            posix_spawn_file_actions_addopen(
                &actions, STDOUT_FILENO, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            break;
        case ChildStdout::Kind::Path:
            posix_spawn_file_actions_addopen(&actions,
                                             STDOUT_FILENO,
                                             stdout_to.path.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
            break;
        case ChildStdout::Kind::Closed:
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
            break;
    }
    posix_spawn_file_actions_addopen(
        &actions, STDERR_FILENO, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{QS_GAME_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + all[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        throw std::runtime_error("waitpid failed");
    ChildRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (stdout_to.kind == ChildStdout::Kind::Captured)
        run.out = read_file(out_file);
    run.err = read_file(err_file);
    return run;
}

}  // namespace qs::test
