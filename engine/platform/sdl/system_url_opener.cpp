// posix_spawnp of the opener with a detached reaper thread, so no zombie is
// left and the game's thread never blocks on the child.
#include "engine/platform/sdl/system_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace qs {

SystemUrlOpener::SystemUrlOpener(std::string program) : m_program(std::move(program)) {}

void SystemUrlOpener::open(const char* address) {
    if (address == nullptr) {
        return;
    }
    std::string argument(address);
    char* argv[] = {m_program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, m_program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        std::fprintf(stderr,
                     "cannot start %s to open %s: %s\n",
                     m_program.c_str(),
                     address,
                     std::strerror(rc));
        return;
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace qs
