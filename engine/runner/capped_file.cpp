// Capped whole-file reads (see capped_file.h).
#include "engine/runner/capped_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace qs {
namespace {

std::string system_reason() { return std::generic_category().message(errno); }

// Reads what `fd` holds, up to one byte past `cap`; the reason on failure.
std::string read_all(int fd, std::size_t cap, std::string& out) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return system_reason();
    if (S_ISDIR(info.st_mode))
        return "is a directory";
    const std::string too_large = "is larger than " + std::to_string(cap) + " bytes";
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > cap)
        return too_large;
    // Devices and pipes tell no size: read one byte past the cap to know.
    constexpr std::size_t chunk = std::size_t{1} << 16;
    while (out.size() <= cap) {
        const std::size_t old = out.size();
        out.resize(old + chunk);
        const ssize_t got = ::read(fd, out.data() + old, chunk);
        out.resize(old + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got == 0)
            return "";
        if (got < 0 && errno != EINTR)
            return system_reason();
    }
    return too_large;
}

}  // namespace

bool read_capped_file(const std::string& path, std::size_t cap, std::string& out,
                      std::string& error) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = system_reason();
        return false;
    }
    const std::string reason = read_all(fd, cap, out);
    ::close(fd);
    if (!reason.empty()) {
        out.clear();
        error = reason;
        return false;
    }
    return true;
}

}  // namespace qs
