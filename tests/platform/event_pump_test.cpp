// SDL events into engine input: first presses only, shared modifier codes,
// Alt+Enter, the left button and the pointer in room pixels, closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/sdl/event_pump.h"

namespace qs::sdl {
namespace {

// Records the input as text, one entry per call.
class RecordingSink final : public InputSink {
public:
    // The code is written in decimal, so a press of Q reads "down 81".
    void key_down(int code) override { calls.push_back("down " + std::to_string(code)); }
    void key_up(int code) override { calls.push_back("up " + std::to_string(code)); }
    void mouse_move(double x, double y) override {
        // The casts drop any fraction, so the entries compare as whole room pixels.
        calls.push_back("move " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    }
    // The call carries no position; a test learns where a press happened from the "move" entry
    // before it.
    void mouse_button(bool down) override { calls.push_back(down ? "press" : "release"); }

    // One list for keys, pointer and button together, so comparing it also checks the order
    // between the different kinds of call.
    std::vector<std::string> calls;
};

// A window shown at twice the room size.
class DoubleSizeWindow final : public WindowControl {
public:
    // Fitting 416 x 640 into 832 x 1280 gives a scale of 2 and no bars, so window position 420,40
    // becomes room position 210,20.
    RoomPoint to_room(int wx, int wy) const override {
        return room_point_from_window(fit_letterbox(832, 1280, 416, 640), 416, 640, wx, wy);
    }
    // Counts instead of switching, so a test can tell one switch from a repeated one.
    void toggle_fullscreen() override { ++toggles; }

    int toggles = 0;
};

// Builds a keyboard event as SDL would deliver it. The modifier state has to be passed in by hand,
// because no real keyboard is tracked: an earlier Alt press in the same list does not set it. A
// nonzero repeat marks an auto-repeated press.
SDL_Event key_event(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event button_event(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion_event(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The window must stay declared before the pump, which is constructed from it; members are
// initialized in declaration order. The sink is handed over with each event instead.
struct Fixture {
    DoubleSizeWindow window;
    RecordingSink sink;
    EventPump pump{window, FullscreenSwitch::Enabled};

    // Requires Running after each event, so an event that closes the window has to go to the pump
    // directly.
    void feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) {
            EXPECT_EQ(pump.handle(e, sink), PumpResult::Running);
        }
    }
};

// The fourth press has no repeat flag yet still raises nothing, so the flag alone cannot be what
// filters presses: the pump has to know that the key is held. Likewise the second release finds
// nothing held.
TEST(EventPump, KeyRepeatAndDoubleDownsRaiseNothingMore) {
    Fixture f;
    f.feed({key_event(SDL_KEYDOWN, SDL_SCANCODE_Q),
            key_event(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_NONE, 1),
            key_event(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_NONE, 1),
            key_event(SDL_KEYDOWN, SDL_SCANCODE_Q),
            key_event(SDL_KEYUP, SDL_SCANCODE_Q),
            key_event(SDL_KEYUP, SDL_SCANCODE_Q)});
    EXPECT_EQ(f.sink.calls, (std::vector<std::string>{"down 81", "up 81"}));
}

// Both scancodes map to code 16, so the second press finds the code already down, and the two
// releases together give a single "up".
TEST(EventPump, BothShiftKeysHoldOneCode) {
    Fixture f;
    f.feed({key_event(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT),
            key_event(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT),
            key_event(SDL_KEYUP, SDL_SCANCODE_LSHIFT),
            key_event(SDL_KEYUP, SDL_SCANCODE_RSHIFT)});
    EXPECT_EQ(f.sink.calls, (std::vector<std::string>{"down 16", "up 16"}));
}

// Mute has no key code, so neither its press nor its release gets through. W has one, but its
// release comes without a press.
TEST(EventPump, UnmappedKeysAndStrayReleasesRaiseNothing) {
    Fixture f;
    f.feed({key_event(SDL_KEYDOWN, SDL_SCANCODE_MUTE),
            key_event(SDL_KEYUP, SDL_SCANCODE_MUTE),
            key_event(SDL_KEYUP, SDL_SCANCODE_W)});
    EXPECT_TRUE(f.sink.calls.empty());
}

TEST(EventPump, AltEnterSwitchesFullScreenWhenAllowed) {
    {
        Fixture f;
        // Alt itself reaches the game as code 18, but the Enter that switches the screen is
        // swallowed whole: no "down 13", no second switch from its repeat, and no "up 13" for a
        // press the game never saw.
        f.feed({key_event(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT),
                key_event(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT),
                key_event(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1),
                key_event(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT),
                key_event(SDL_KEYUP, SDL_SCANCODE_LALT)});
        EXPECT_EQ(f.window.toggles, 1);
        EXPECT_EQ(f.sink.calls, (std::vector<std::string>{"down 18", "up 18"}));
    }
    {
        // Built by hand because the fixture's pump has the switch enabled. With it disabled,
        // Alt+Enter reaches the game as a plain Enter, code 13.
        DoubleSizeWindow window;
        RecordingSink sink;
        EventPump pump(window, FullscreenSwitch::Disabled);
        pump.handle(key_event(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT), sink);
        pump.handle(key_event(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_RALT), sink);
        EXPECT_EQ(window.toggles, 0);
        EXPECT_EQ(sink.calls, (std::vector<std::string>{"down 13", "up 13"}));
    }
    {
        Fixture f;  // Enter alone is a key like any other
        f.feed({key_event(SDL_KEYDOWN, SDL_SCANCODE_RETURN),
                key_event(SDL_KEYUP, SDL_SCANCODE_RETURN)});
        EXPECT_EQ(f.window.toggles, 0);
        EXPECT_EQ(f.sink.calls, (std::vector<std::string>{"down 13", "up 13"}));
    }
}

// Window position 417,33 halves to 208.5,16.5 and lands in room pixel 208,16. Each button event
// also raises a move first, so the game has the pointer's place before the press or release even
// when no motion event came; 830,1279 gives 415,639, the room's last pixel.
TEST(EventPump, LeftButtonAndPointerInRoomPixels) {
    Fixture f;
    f.feed({motion_event(417, 33),
            button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 420, 40),
            button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 830, 1279)});
    EXPECT_EQ(f.sink.calls,
              (std::vector<std::string>{
                  "move 208,16", "move 210,20", "press", "move 415,639", "release"}));
}

TEST(EventPump, OtherButtonsAndTheWheelRaiseNothing) {
    Fixture f;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    f.feed({button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10),
            button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10),
            button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10),
            button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 10),
            wheel});
    // An empty list also means that these buttons do not move the pointer, unlike the left one.
    EXPECT_TRUE(f.sink.calls.empty());
}

// Calls the pump directly, since feed() accepts Running only. Window events share one type and
// differ in their inner event field, so the focus case shows that the type alone does not count as
// closing.
TEST(EventPump, ClosingTheWindowIsReported) {
    Fixture f;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(f.pump.handle(quit, f.sink), PumpResult::CloseRequested);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(f.pump.handle(close, f.sink), PumpResult::CloseRequested);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;  // the game runs on while inactive
    EXPECT_EQ(f.pump.handle(focus, f.sink), PumpResult::Running);
}

}  // namespace
}  // namespace qs::sdl
