// Where the game's songs lie: the folder of the running executable.
#pragma once

#include <string>

namespace qs {

// The folder holding the running executable (from /proc/self/exe), without a
// trailing slash; "." if it cannot be found out.
std::string executable_dir();

}  // namespace qs
