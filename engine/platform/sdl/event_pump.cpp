// SDL event translation for the engine.
#include "engine/platform/sdl/event_pump.h"

#include "engine/platform/sdl/key_map.h"
#include "engine/platform/sdl/sdl_library.h"

namespace qs::sdl {

EventPump::EventPump(WindowControl& window, FullscreenSwitch fullscreen_switch)
    : m_window(window), m_fullscreen_switch(fullscreen_switch) {}

// Empties the queue even after a close request, so input queued behind it still reaches the sink,
// and a later ordinary event does not undo the request.
PumpResult EventPump::pump(InputSink& sink) {
    PumpResult result = PumpResult::Running;
    SDL_Event event;
    while (sdl().PollEvent(&event) != 0) {
        if (handle(event, sink) == PumpResult::CloseRequested) {
            result = PumpResult::CloseRequested;
        }
    }
    return result;
}

PumpResult EventPump::handle(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
        case SDL_QUIT:
            return PumpResult::CloseRequested;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return PumpResult::CloseRequested;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            on_key(event.key, sink);
            break;
        case SDL_MOUSEMOTION: {
            const RoomPoint p = m_window.to_room(event.motion.x, event.motion.y);
            sink.mouse_move(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The pointer is moved first, so the sink handles the button at the place of the click
            // even if no motion event came before it.
            if (event.button.button == SDL_BUTTON_LEFT) {
                const RoomPoint p = m_window.to_room(event.button.x, event.button.y);
                sink.mouse_move(p.x, p.y);
                sink.mouse_button(event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        default:
            break;
    }
    return PumpResult::Running;
}

void EventPump::on_key(const SDL_KeyboardEvent& key, InputSink& sink) {
    const int scancode = static_cast<int>(key.keysym.scancode);
    // The scancode indexes m_down and m_code, which hold SDL_NUM_SCANCODES entries each.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    if (key.type == SDL_KEYDOWN) {
        // The repeat flag matters for Alt+Enter, which is never marked down: without it, holding
        // the keys would keep switching the screen.
        if (key.repeat != 0 || m_down[static_cast<std::size_t>(scancode)]) {
            return;  // held: only the first press counts
        }
        // Either Alt key will do, but only the main Enter key. With the switch disabled the press
        // goes on as an ordinary Enter.
        if (key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0 &&
            m_fullscreen_switch == FullscreenSwitch::Enabled) {
            m_window.toggle_fullscreen();
            return;  // not marked down, so its release is dropped too
        }
        m_down[static_cast<std::size_t>(scancode)] = true;
        const int code = virtual_key_from_key(key.keysym.scancode, key.keysym.sym);
        // The release lets go of the code the press took, even if the layout
        // was switched while the key was held.
        m_code[static_cast<std::size_t>(scancode)] = code;
        // Left Shift takes the count for code 16 from 0 to 1 and raises key_down; right Shift
        // makes it 2 and raises nothing. The releases go 2 to 1, silent, then 1 to 0, which raises
        // key_up. Codes from the key map reach at most 226, inside the 256 counters; a key without
        // a code is marked down but counts nowhere.
        if (code > 0 && m_holders[static_cast<std::size_t>(code)]++ == 0) {
            sink.key_down(code);
        }
        return;
    }
    // A release whose press was not recorded must not lower a count that another key may be
    // holding up.
    if (!m_down[static_cast<std::size_t>(scancode)]) {
        return;
    }
    m_down[static_cast<std::size_t>(scancode)] = false;
    const int code = m_code[static_cast<std::size_t>(scancode)];
    if (code > 0 && --m_holders[static_cast<std::size_t>(code)] == 0) {
        sink.key_up(code);
    }
}

}  // namespace qs::sdl
