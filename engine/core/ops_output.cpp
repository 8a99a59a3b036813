// Sound, drawing, the browser and the maths functions. Sound and browser
// calls are traced besides going to their sinks; drawing resolves relative
// offsets and the engine's drawing state and hands the result to Graphics.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/ops_support.h"

namespace qs {
namespace {

using ops::state;

// Results of sin and cos this close to 0 are 0.
constexpr double trig_zero = 0.00001;

// The index is checked before the sound's name is read for the trace. The audio sink is used
// without a null test, unlike the url sink in url_open, so it must be set.
void play(Ctx& c, int sound, double priority, bool loop) {
    EngineState& s = state(c);
    ops::check_index(c, "sound", "sound", sound, s.data.sounds.size());
    s.trace.add(TraceEvent{TraceEvent::Kind::SoundPlay, s.data.sounds[sound].name, priority, loop});
    s.services.audio->play(sound, priority, loop);
}

void stop(Ctx& c, int sound) {
    EngineState& s = state(c);
    ops::check_index(c, "sound", "sound", sound, s.data.sounds.size());
    s.trace.add(TraceEvent{TraceEvent::Kind::SoundStop, s.data.sounds[sound].name});
    s.services.audio->stop(sound);
}

// 1 and 2 are kept; any other value, such as 3 or -1, becomes 0.
int halign_of(int halign) { return halign == 1 || halign == 2 ? halign : 0; }

// Takes final coordinates: callers that honour the relative flag apply ops::offset first. The one
// drawing colour is repeated for all four corners.
void text(Ctx& c, double x, double y, std::string_view what) {
    EngineState& s = state(c);
    const std::uint32_t colour = s.draw.colour;
    s.services.graphics->draw_text(ops::current_font(s),
                                   x,
                                   y,
                                   what,
                                   s.draw.halign,
                                   {colour, colour, colour, colour},
                                   s.draw.alpha);
}

std::string whole_number(std::int64_t v) { return std::to_string(v); }

void rectangle(Ctx& c, double x1, double y1, double x2, double y2, int outline) {
    EngineState& s = state(c);
    s.services.graphics->draw_rectangle(x1, y1, x2, y2, s.draw.colour, s.draw.alpha, outline != 0);
}

}  // namespace

// This form has no priority argument and plays at a fixed priority of 1.
void action_sound(Ctx& c, int sound, int loop) { play(c, sound, 1, loop != 0); }
void action_end_sound(Ctx& c, int sound) { stop(c, sound); }
void audio_play_sound(Ctx& c, int sound, double priority, int loop) {
    play(c, sound, priority, loop != 0);
}
void audio_stop_sound(Ctx& c, int sound) { stop(c, sound); }

void action_color(Ctx& c, double colour) { state(c).draw.colour = ops::colour_of(colour); }
void draw_set_color(Ctx& c, double colour) { state(c).draw.colour = ops::colour_of(colour); }
// Values outside the range are pulled in, so 1.5 is stored as 1 and -0.2 as 0.
void draw_set_alpha(Ctx& c, double alpha) { state(c).draw.alpha = std::clamp(alpha, 0.0, 1.0); }
void draw_set_halign(Ctx& c, int halign) { state(c).draw.halign = halign_of(halign); }

// The font index is stored unchecked. ops::current_font falls back to the default font when it is
// out of range, so -1 selects that font.
void action_font(Ctx& c, int font, int halign) {
    // Every call resets the alignment too.
    state(c).draw.font = font;
    state(c).draw.halign = halign_of(halign);
}

void action_draw_text(Ctx& c, std::string_view what, double x, double y) {
    ops::offset(c, x, y);
    text(c, x, y, what);
}

// The coordinates are used as given, whatever the relative flag says. Colours and alpha come from
// the arguments, while font and alignment still come from the drawing state.
void draw_text_color(Ctx& c, double x, double y, std::string_view what, double c1, double c2,
                     double c3, double c4, double alpha) {
    EngineState& s = state(c);
    s.services.graphics->draw_text(
        ops::current_font(s),
        x,
        y,
        what,
        s.draw.halign,
        {ops::colour_of(c1), ops::colour_of(c2), ops::colour_of(c3), ops::colour_of(c4)},
        alpha);
}

void action_draw_variable(Ctx& c, double value, double x, double y) {
    ops::offset(c, x, y);
    // A whole number without decimals, anything else with two.
    char buffer[64];
    // Adding 0 turns a negative zero into 0, which is written "0".
    std::snprintf(buffer, sizeof buffer, value == std::floor(value) ? "%.0f" : "%.2f", value + 0.0);
    // snprintf stops at 63 characters plus the terminator, so the buffer holds a valid string for
    // a value of any size; longer numbers are cut.
    text(c, x, y, buffer);
}

// The number follows the caption directly, so a separating space has to be part of the caption.
void action_draw_score(Ctx& c, double x, double y, std::string_view caption) {
    ops::offset(c, x, y);
    text(c, x, y, std::string(caption) + whole_number(state(c).score));
}

void action_draw_life(Ctx& c, double x, double y, std::string_view caption) {
    ops::offset(c, x, y);
    text(c, x, y, std::string(caption) + whole_number(state(c).lives));
}

void action_draw_sprite(Ctx& c, int sprite, double x, double y, double frame) {
    EngineState& s = state(c);
    ops::check_index(c, "action_draw_sprite", "sprite", sprite, s.data.sprites.size());
    ops::offset(c, x, y);
    const Sprite& sp = s.data.sprites[sprite];
    // A sprite without frames has nothing to pick from, so it is skipped without an error.
    if (sp.frames.empty()) {
        return;
    }
    // Frame -1 is the instance's current frame.
    const double chosen = frame == -1 ? c.self.image_index : frame;
    // Drawn unscaled, unrotated and with the drawing state's alpha, not the instance's.
    // sprite_frame wraps the index: 5.7 with four frames is floored to 5 and shows frame 1.
    s.services.graphics->draw_sprite(
        sp, sprite_frame(sp, chosen), x, y, 1, 1, 0, 0xFFFFFF, s.draw.alpha);
}

// Both corners move by the same amount, so the size is kept: with relative set and self at (10,
// 20), (0, 0)-(5, 5) becomes (10, 20)-(15, 25).
void action_draw_rectangle(Ctx& c, double x1, double y1, double x2, double y2, int outline) {
    ops::offset(c, x1, y1);
    ops::offset(c, x2, y2);
    rectangle(c, x1, y1, x2, y2, outline);
}

void draw_rectangle(Ctx& c, double x1, double y1, double x2, double y2, int outline) {
    rectangle(c, x1, y1, x2, y2, outline);
}

// Uses the instance's own scale, angle, blend and alpha, so draw_set_color and draw_set_alpha have
// no effect on it.
void draw_self(Ctx& c) { state(c).draw_instance_sprite(c.self); }

// Measures with the font that the text calls would draw with, so set the font before measuring.
double string_width(Ctx& c, std::string_view what) {
    return text_width(ops::current_font(state(c)), what);
}

double sin(Ctx&, double radians) {
    // Argument and result in single precision.
    const auto result =
        static_cast<float>(std::sin(static_cast<double>(static_cast<float>(radians))));
    // Pi in single precision gives a tiny non-zero sine; the threshold turns it into an exact 0,
    // so comparisons with 0 work.
    return std::fabs(result) < trig_zero ? 0.0 : static_cast<double>(result);
}

// Unlike sin, this stays in double precision throughout; only results near 0 are changed.
double cos(Ctx&, double radians) {
    const double result = std::cos(radians);
    return std::fabs(result) < trig_zero ? 0.0 : result;
}

double abs(Ctx&, double value) { return std::fabs(value); }

void url_open(Ctx& c, std::string_view address) {
    EngineState& s = state(c);
    // A string_view need not end in a terminator, and open takes a C string, so the address is
    // copied into a std::string.
    const std::string text_address(address);
    s.trace.add(TraceEvent{TraceEvent::Kind::UrlOpen, text_address});
    // Without a url sink the call is still traced and nothing is opened.
    if (s.services.url != nullptr) {
        s.services.url->open(text_address.c_str());
    }
}

}  // namespace qs
