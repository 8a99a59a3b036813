// SDL2 loaded at run time. SDL pulls in some fifty libraries (X11, Wayland,
// PulseAudio, ALSA, D-Bus, ...) whose mapping and relocation cost every
// process start several milliseconds, yet headless runs never touch SDL. So
// the engine does not link it: the first window or sound device loads
// "libSDL2-2.0.so.0", and every SDL function the engine calls is taken from
// it into the one table below. SDL's headers still give the types.
//
// Thread safety: loading may happen on any thread, and at once on two; the
// first load's result holds for the life of the process.
#pragma once

#include <SDL.h>

#include <string>

namespace qs::sdl {

// The library's file name (its soname, so the installed SDL2 2.x is found).
inline constexpr const char* sdl_library_name = "libSDL2-2.0.so.0";

// Every SDL function the engine calls: the table's member and the library's
// symbol. The symbol differs where the header's name is a macro.
#define QS_SDL_FUNCTIONS(X)                                               \
    X(InitSubSystem, SDL_InitSubSystem)                                   \
    X(QuitSubSystem, SDL_QuitSubSystem)                                   \
    X(GetError, SDL_GetError)                                             \
    X(SetHint, SDL_SetHint)                                               \
    X(GetCurrentVideoDriver, SDL_GetCurrentVideoDriver)                   \
    X(CreateWindow, SDL_CreateWindow)                                     \
    X(DestroyWindow, SDL_DestroyWindow)                                   \
    X(GetWindowSurface, SDL_GetWindowSurface)                             \
    X(UpdateWindowSurface, SDL_UpdateWindowSurface)                       \
    X(GetWindowSize, SDL_GetWindowSize)                                   \
    X(GetWindowFlags, SDL_GetWindowFlags)                                 \
    X(SetWindowFullscreen, SDL_SetWindowFullscreen)                       \
    X(ShowCursor, SDL_ShowCursor)                                         \
    X(CreateRGBSurfaceWithFormatFrom, SDL_CreateRGBSurfaceWithFormatFrom) \
    X(FreeSurface, SDL_FreeSurface)                                       \
    X(SetSurfaceBlendMode, SDL_SetSurfaceBlendMode)                       \
    X(FillRect, SDL_FillRect)                                             \
    X(MapRGB, SDL_MapRGB)                                                 \
    X(BlitScaled, SDL_UpperBlitScaled)                                    \
    X(ConvertPixels, SDL_ConvertPixels)                                   \
    X(PollEvent, SDL_PollEvent)                                           \
    X(OpenAudioDevice, SDL_OpenAudioDevice)                               \
    X(PauseAudioDevice, SDL_PauseAudioDevice)                             \
    X(CloseAudioDevice, SDL_CloseAudioDevice)

// The SDL functions, each with the header's own type.
struct SdlLibrary {
#define QS_SDL_MEMBER(member, symbol) decltype(&::symbol) member = nullptr;
    QS_SDL_FUNCTIONS(QS_SDL_MEMBER)
#undef QS_SDL_MEMBER
};

// Loads SDL2 and takes its functions, the first time it is called; null with
// one line naming the library and the loader's reason in `error` when that
// fails (and on every later call).
const SdlLibrary* load_sdl_library(std::string& error);

// The loaded table, for code that runs only once load_sdl_library succeeded
// (a window or a sound device is open).
const SdlLibrary& sdl();

}  // namespace qs::sdl
