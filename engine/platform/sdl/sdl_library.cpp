// SDL2 loaded at run time (see sdl_library.h).
#include "engine/platform/sdl/sdl_library.h"

#include <dlfcn.h>

namespace qs::sdl {
namespace {

struct Loaded {
    SdlLibrary library;
    std::string error;  // empty once every function is taken
};

template <typename Fn>
bool take(const char* symbol, Fn& slot, std::string& error) {
    // Looked up in the process's global scope, so the functions bind as they
    // would had the game linked SDL, and a preloaded library can still stand
    // in for one (the start-up figure's probe does).
    slot = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, symbol));
    if (slot == nullptr) {
        error = std::string("cannot load ") + sdl_library_name + ": it has no " + symbol;
        return false;
    }
    return true;
}

Loaded load() {
    Loaded loaded;
    // Never closed: SDL keeps threads and handlers of its own until exit.
    // Bound lazily, as the linker binds a linked library: binding SDL's whole
    // library tree at once costs the start about a millisecond more.
    if (dlopen(sdl_library_name, RTLD_LAZY | RTLD_GLOBAL) == nullptr) {
        const char* reason = dlerror();
        loaded.error = std::string("cannot load ") + sdl_library_name + ": " +
                       (reason != nullptr ? reason : "unknown reason");
        return loaded;
    }
    bool ok = true;
#define QS_SDL_TAKE(member, symbol) ok = ok && take(#symbol, loaded.library.member, loaded.error);
    QS_SDL_FUNCTIONS(QS_SDL_TAKE)
#undef QS_SDL_TAKE
    return loaded;
}

const Loaded& loaded() {
    static const Loaded once = load();
    return once;
}

}  // namespace

const SdlLibrary* load_sdl_library(std::string& error) {
    const Loaded& l = loaded();
    if (!l.error.empty()) {
        error = l.error;
        return nullptr;
    }
    return &l.library;
}

const SdlLibrary& sdl() { return loaded().library; }

}  // namespace qs::sdl
