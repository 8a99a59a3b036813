// SDL window and window-surface handling for the presenter.
#include "engine/platform/sdl/presenter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/platform/sdl/sdl_library.h"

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

namespace {

// Loads SDL and starts its video; false with the reason in `error`. The
// game reads no text, yet under X SDL opens an input method, and Xlib's
// parses the locale's whole compose table for it: about 14 ms, most of
// SDL's X start-up. Unless the user names a compose file, an empty one is
// named for the start and the setting removed again, so that programs the
// game starts (the browser) keep the user's own.
bool start_video(std::string& error) {
    if (load_sdl_library(error) == nullptr) {
        return false;
    }
    const bool name_empty_compose = std::getenv("XCOMPOSEFILE") == nullptr;
    if (name_empty_compose) {
        setenv("XCOMPOSEFILE", "/dev/null", 0);
    }
    const bool started = sdl().InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (name_empty_compose) {
        unsetenv("XCOMPOSEFILE");
    }
    if (!started) {
        error = std::string("cannot start SDL video: ") + sdl().GetError();
    }
    return started;
}

// Copies `frame` unscaled to (x, y) of a 32-bit surface with 8-bit channels
// (X's usual window formats), as SDL's blit would but in a fraction of its
// time; false for any other case.
bool copy_unscaled(const Image& frame, SDL_Surface& surface, int x, int y) {
    const SDL_PixelFormat& f = *surface.format;
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || f.BytesPerPixel != 4 || f.Rloss != 0 || f.Gloss != 0 ||
        f.Bloss != 0 || (f.Amask != 0 && f.Aloss != 0)) {
        return false;
    }
    const int rs = f.Rshift;
    const int gs = f.Gshift;
    const int bs = f.Bshift;
    const int as = f.Ashift;
    const Uint32 keep_alpha = f.Amask != 0 ? 0xFFu : 0u;
    const auto convert = [=](const std::uint8_t* rgba) {
        Uint32 v = 0;  // the pixel's RGBA bytes as one little-endian word: red lowest
        std::memcpy(&v, rgba, sizeof v);
        return ((v & 0xFFu) << rs) | (((v >> 8) & 0xFFu) << gs) | (((v >> 16) & 0xFFu) << bs) |
               (((v >> 24) & keep_alpha) << as);
    };
#ifdef __SSE2__
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i alpha_byte = _mm_set1_epi32(static_cast<int>(keep_alpha));
    const __m128i r_shift = _mm_cvtsi32_si128(rs);
    const __m128i g_shift = _mm_cvtsi32_si128(gs);
    const __m128i b_shift = _mm_cvtsi32_si128(bs);
    const __m128i a_shift = _mm_cvtsi32_si128(as);
#endif
    const int width = frame.width;
    const int height = frame.height;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* src = frame.rgba.data() + static_cast<std::ptrdiff_t>(row) * width * 4;
        auto* dst =
            reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface.pixels) +
                                      static_cast<std::ptrdiff_t>(y + row) * surface.pitch) +
            x;
        int col = 0;
#ifdef __SSE2__
        // The window's pixels are only written here and read by the X server:
        // streaming stores skip reading each cache line in first, which the
        // server's last read of it would make slow.
        for (; col < width && reinterpret_cast<std::uintptr_t>(dst + col) % 16 != 0; ++col) {
            dst[col] = convert(src + static_cast<std::ptrdiff_t>(col) * 4);
        }
        for (; col + 4 <= width; col += 4) {
            const __m128i v = _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(src + static_cast<std::ptrdiff_t>(col) * 4));
            const __m128i r = _mm_sll_epi32(_mm_and_si128(v, byte), r_shift);
            const __m128i g = _mm_sll_epi32(_mm_and_si128(_mm_srli_epi32(v, 8), byte), g_shift);
            const __m128i b = _mm_sll_epi32(_mm_and_si128(_mm_srli_epi32(v, 16), byte), b_shift);
            const __m128i a =
                _mm_sll_epi32(_mm_and_si128(_mm_srli_epi32(v, 24), alpha_byte), a_shift);
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst + col),
                             _mm_or_si128(_mm_or_si128(r, g), _mm_or_si128(b, a)));
        }
#endif
        for (; col < width; ++col) {
            dst[col] = convert(src + static_cast<std::ptrdiff_t>(col) * 4);
        }
    }
#ifdef __SSE2__
    _mm_sfence();  // the streamed pixels are in memory before the server is told to read them
#endif
    return true;
}

}  // namespace

VideoStart::VideoStart() {
    std::string error;
    m_started = start_video(error);
}

VideoStart::~VideoStart() {
    if (m_started) {
        sdl().QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::unique_ptr<Presenter> Presenter::open(const WindowSettings& settings, std::string& error) {
    if (settings.width <= 0 || settings.height <= 0) {
        error = "the window size " + std::to_string(settings.width) + " x " +
                std::to_string(settings.height) + " has no pixels";
        return nullptr;
    }
    if (load_sdl_library(error) == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Presenter> presenter(new Presenter());
    // Full screen must not minimise itself when another window takes the focus:
    // the game runs on while inactive.
    sdl().SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!start_video(error)) {
        return nullptr;
    }
    presenter->m_video_started = true;
    presenter->m_width = settings.width;
    presenter->m_height = settings.height;
    // Under X the window surface is shared memory the server copies from;
    // SDL's default would put a GL renderer behind it, whose start-up takes
    // longer than many frames and whose upload is slower than the copy. Other
    // video drivers keep SDL's own choice.
    if (std::strcmp(sdl().GetCurrentVideoDriver(), "x11") == 0) {
        sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;  // sizing border with minimise and maximise boxes
    }
    presenter->m_window = sdl().CreateWindow(settings.caption.c_str(),
                                             SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED,
                                             settings.width,
                                             settings.height,
                                             flags);
    if (presenter->m_window == nullptr) {
        error = std::string("cannot open the window: ") + sdl().GetError();
        return nullptr;
    }
    if (sdl().GetWindowSurface(presenter->m_window) == nullptr) {
        error = std::string("cannot draw into the window: ") + sdl().GetError();
        return nullptr;
    }
    // The canvas frame as an SDL surface; its pixels are pointed at each frame.
    presenter->m_frame = sdl().CreateRGBSurfaceWithFormatFrom(
        nullptr, settings.width, settings.height, 32, settings.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (presenter->m_frame == nullptr) {
        error = std::string("cannot make the frame surface: ") + sdl().GetError();
        return nullptr;
    }
    // The frame is opaque; copying it must not blend with what was there.
    sdl().SetSurfaceBlendMode(presenter->m_frame, SDL_BLENDMODE_NONE);
    sdl().ShowCursor(settings.show_cursor ? SDL_ENABLE : SDL_DISABLE);
    return presenter;
}

Presenter::~Presenter() {
    if (m_frame != nullptr) {
        sdl().FreeSurface(m_frame);
    }
    if (m_window != nullptr) {
        sdl().DestroyWindow(m_window);
    }
    if (m_video_started) {
        sdl().QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Letterbox Presenter::box_in(const SDL_Surface& surface) const {
    return fit_letterbox(surface.w, surface.h, m_width, m_height);
}

void Presenter::present(const Image& frame) {
    // The surface is made anew after a resize, so it is asked for each time.
    SDL_Surface* surface = sdl().GetWindowSurface(m_window);
    if (surface == nullptr) {
        return;  // no surface while the window has no size; the next frame tries again
    }
    const Letterbox box = box_in(*surface);
    // The bars around the picture are black.
    const SDL_Rect bars[] = {
        {0, 0, surface->w, box.y},
        {0, box.y + box.height, surface->w, surface->h - box.y - box.height},
        {0, box.y, box.x, box.height},
        {box.x + box.width, box.y, surface->w - box.x - box.width, box.height}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            sdl().FillRect(surface, &bar, sdl().MapRGB(surface->format, 0, 0, 0));
        }
    }
    if (frame.width == m_width && frame.height == m_height &&
        frame.rgba.size() == static_cast<std::size_t>(m_width) * m_height * 4) {
        const bool unscaled = box.width == m_width && box.height == m_height;
        if (!unscaled || !copy_unscaled(frame, *surface, box.x, box.y)) {
            // Nearest-pixel scaling keeps the pixel art crisp.
            m_frame->pixels = const_cast<std::uint8_t*>(frame.rgba.data());
            SDL_Rect dst{box.x, box.y, box.width, box.height};
            sdl().BlitScaled(m_frame, nullptr, surface, &dst);
            m_frame->pixels = nullptr;
        }
    }
    // Shown at once: the copy to the window does not wait for the display's refresh.
    sdl().UpdateWindowSurface(m_window);
}

bool Presenter::read_back(Image& picture, std::string& error) {
    SDL_Surface* surface = sdl().GetWindowSurface(m_window);
    if (surface == nullptr) {
        error = std::string("cannot read the window back: ") + sdl().GetError();
        return false;
    }
    const Letterbox box = box_in(*surface);
    picture.width = box.width;
    picture.height = box.height;
    picture.rgba.assign(static_cast<std::size_t>(box.width) * box.height * 4, 0);
    const auto* first = static_cast<const std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(box.y) * surface->pitch +
                        static_cast<std::ptrdiff_t>(box.x) * surface->format->BytesPerPixel;
    if (sdl().ConvertPixels(box.width,
                            box.height,
                            surface->format->format,
                            first,
                            surface->pitch,
                            SDL_PIXELFORMAT_RGBA32,
                            picture.rgba.data(),
                            box.width * 4) != 0) {
        error = std::string("cannot read the window back: ") + sdl().GetError();
        return false;
    }
    return true;
}

bool Presenter::output_size(int& width, int& height) const {
    SDL_Surface* surface = sdl().GetWindowSurface(m_window);
    if (surface == nullptr) {
        return false;
    }
    width = surface->w;
    height = surface->h;
    return true;
}

RoomPoint Presenter::to_room(int wx, int wy) const {
    // Mouse positions are in window coordinates, which on a high-density
    // display may differ from surface pixels; fit the picture in those.
    int win_w = 0;
    int win_h = 0;
    sdl().GetWindowSize(m_window, &win_w, &win_h);
    return room_point_from_window(
        fit_letterbox(win_w, win_h, m_width, m_height), m_width, m_height, wx, wy);
}

void Presenter::toggle_fullscreen() {
    sdl().SetWindowFullscreen(m_window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Presenter::fullscreen() const {
    return (sdl().GetWindowFlags(m_window) &
            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace qs::sdl
