// The game window: an SDL window whose surface shows the canvas frame. The
// engine draws into its own framebuffer, so presenting is only a copy into the
// window's surface (scaled nearest-pixel and letterboxed when the window is
// not the picture's shape: resized, maximised or full screen) and handing
// that to the window system. No GL is loaded for it.
//
// read_back() returns what the window shows, for tests that compare the
// window's picture with the headless frame.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/data/game_data.h"
#include "engine/platform/sdl/letterbox.h"

namespace qs::sdl {

// What the window looks like, from the game's options.
struct WindowSettings {
    std::string caption;
    int width = 416;
    int height = 640;
    bool resizable = true;
    bool show_cursor = true;
};

// The window settings the game data asks for.
WindowSettings window_settings_from(const GameOptions& options);

// What input handling needs from the window.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    // The room pixel under a window position (mouse coordinates).
    virtual RoomPoint to_room(int wx, int wy) const = 0;
    // Switches between the window and full screen.
    virtual void toggle_fullscreen() = 0;
};

// SDL loaded and its video started ahead of the window, so that both can
// overlap other work; the window's own start then only counts it. A failure
// is left for Presenter::open to report.
class VideoStart {
public:
    VideoStart();
    ~VideoStart();
    VideoStart(const VideoStart&) = delete;
    VideoStart& operator=(const VideoStart&) = delete;

private:
    bool m_started = false;
};

class Presenter final : public WindowControl {
public:
    // Opens the window (loading SDL, initialising its video); null with
    // `error` set when that fails.
    static std::unique_ptr<Presenter> open(const WindowSettings& settings, std::string& error);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Shows `frame` at once (no vsync wait): letterboxed copy, then update the window.
    void present(const Image& frame);
    // The picture area of the window as last presented, read from its surface.
    bool read_back(Image& picture, std::string& error);
    // The size of what the window shows, in pixels; false when it has none.
    bool output_size(int& width, int& height) const;

    RoomPoint to_room(int wx, int wy) const override;
    void toggle_fullscreen() override;
    // Whether the window is full screen now.
    bool fullscreen() const;
    // The SDL window, for callers that need its id or size.
    SDL_Window* window() const { return m_window; }

private:
    Presenter() = default;
    // Where the picture lies in `surface`.
    Letterbox box_in(const SDL_Surface& surface) const;

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_frame = nullptr;  // the frame's pixels as a blit source
    int m_width = 0;                 // picture size in pixels
    int m_height = 0;
    bool m_video_started = false;
};

}  // namespace qs::sdl
