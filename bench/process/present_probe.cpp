// Preloaded into the real game by process_figures.sh to time its start: at
// the first frame the game presents in its window, it prints the time since
// QS_PROBE_T0_NS (CLOCK_REALTIME in nanoseconds, taken by the script just
// before it starts the game) and ends the process.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

[[noreturn]] void report_and_exit() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* t0 = std::getenv("QS_PROBE_T0_NS");
    const long long start = t0 != nullptr ? std::atoll(t0) : 0;
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    std::fprintf(stderr, "first present %.3f ms\n", static_cast<double>(ns - start) / 1e6);
    std::fflush(stderr);
    _exit(0);
}

template <typename Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto next = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    next(renderer);
    report_and_exit();
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto next = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    next(window);
    report_and_exit();
}
