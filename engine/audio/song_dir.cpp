// Finds the executable's folder (see song_dir.h).
#include "engine/audio/song_dir.h"

#include <filesystem>
#include <system_error>

namespace qs {

std::string executable_dir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !exe.has_parent_path()) {
        return ".";
    }
    return exe.parent_path().string();
}

}  // namespace qs
