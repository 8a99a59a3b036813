// SDL window, renderer and texture handling for the presenter.
#include "engine/platform/sdl/presenter.h"

#include <vector>

namespace qs::sdl {

WindowSettings window_settings_from(const GameOptions& options) {
    WindowSettings settings;
    settings.caption = options.caption.empty() ? options.name : options.caption;
    settings.width = options.window_width;
    settings.height = options.window_height;
    settings.resizable = options.sizeable;
    settings.show_cursor = options.show_cursor;
    return settings;
}

std::unique_ptr<Presenter> Presenter::open(const WindowSettings& settings, std::string& error) {
    if (settings.width <= 0 || settings.height <= 0) {
        error = "the window size " + std::to_string(settings.width) + " x " +
                std::to_string(settings.height) + " has no pixels";
        return nullptr;
    }
    std::unique_ptr<Presenter> presenter(new Presenter());
    // Full screen must not minimise itself when another window takes the focus:
    // the game runs on while inactive.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    presenter->m_video_started = true;
    presenter->m_width = settings.width;
    presenter->m_height = settings.height;

    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;  // sizing border with minimise and maximise boxes
    }
    presenter->m_window = SDL_CreateWindow(settings.caption.c_str(),
                                           SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED,
                                           settings.width,
                                           settings.height,
                                           flags);
    if (presenter->m_window == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    // No vsync: each step's frame is shown as soon as it is drawn, none are queued.
    presenter->m_renderer = SDL_CreateRenderer(presenter->m_window, -1, 0);
    if (presenter->m_renderer == nullptr) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    presenter->m_texture = SDL_CreateTexture(presenter->m_renderer,
                                             SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING,
                                             settings.width,
                                             settings.height);
    if (presenter->m_texture == nullptr) {
        error = std::string("cannot create the frame texture: ") + SDL_GetError();
        return nullptr;
    }
    // The frame is opaque; copying it must not blend with the black bars.
    SDL_SetTextureBlendMode(presenter->m_texture, SDL_BLENDMODE_NONE);
    // Crisp pixels when scaled up, as the game's art is pixel art.
    SDL_SetTextureScaleMode(presenter->m_texture, SDL_ScaleModeNearest);
    SDL_ShowCursor(settings.show_cursor ? SDL_ENABLE : SDL_DISABLE);
    return presenter;
}

Presenter::~Presenter() {
    if (m_texture != nullptr) {
        SDL_DestroyTexture(m_texture);
    }
    if (m_renderer != nullptr) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    if (m_video_started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Letterbox Presenter::render() {
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(m_renderer, &out_w, &out_h);
    const Letterbox box = fit_letterbox(out_w, out_h, m_width, m_height);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const SDL_Rect dst{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &dst);
    return box;
}

void Presenter::present(const Image& frame) {
    if (frame.width == m_width && frame.height == m_height &&
        frame.rgba.size() == static_cast<std::size_t>(m_width) * m_height * 4) {
        SDL_UpdateTexture(m_texture, nullptr, frame.rgba.data(), m_width * 4);
    }
    render();
    SDL_RenderPresent(m_renderer);
}

bool Presenter::read_back(Image& picture, std::string& error) {
    // What a renderer keeps after presenting is undefined, so the last frame is
    // drawn again and read before it would be presented.
    const Letterbox box = render();
    picture.width = box.width;
    picture.height = box.height;
    picture.rgba.assign(static_cast<std::size_t>(box.width) * box.height * 4, 0);
    const SDL_Rect rect{box.x, box.y, box.width, box.height};
    if (SDL_RenderReadPixels(
            m_renderer, &rect, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), box.width * 4) != 0) {
        error = std::string("cannot read the window back: ") + SDL_GetError();
        return false;
    }
    return true;
}

RoomPoint Presenter::to_room(int wx, int wy) const {
    // Mouse positions are in window coordinates, which on a high-density
    // display differ from output pixels; fit the picture in those.
    int win_w = 0;
    int win_h = 0;
    SDL_GetWindowSize(m_window, &win_w, &win_h);
    return room_point_from_window(
        fit_letterbox(win_w, win_h, m_width, m_height), m_width, m_height, wx, wy);
}

void Presenter::toggle_fullscreen() {
    SDL_SetWindowFullscreen(m_window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Presenter::fullscreen() const {
    return (SDL_GetWindowFlags(m_window) &
            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace qs::sdl
