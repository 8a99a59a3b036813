// The headless runner: runs the game with no window and no audio device, as
// fast as it can, feeding the input file between steps and writing the trace,
// the dumps and the asked-for frames.
#pragma once

#include <iosfwd>
#include <string>

#include "engine/audio/audio_out.h"
#include "engine/core/handover_record.h"
#include "engine/data/game_data.h"
#include "engine/gfx/graphics.h"
#include "engine/runner/headless_options.h"

namespace qs {

// Where the pixels of the asked-for frames come from and go to.
class FrameCapture {
public:
    virtual ~FrameCapture() = default;
    // The drawing sink of the frames to keep.
    virtual Graphics& graphics() = 0;
    // Writes the frame drawn last to `path` as PNG, or queues it to be
    // written; false with "PATH: reason" in `error`.
    virtual bool write(const std::string& path, std::string& error) = 0;
    // Waits until every frame is written; false as write().
    virtual bool finish(std::string& error) = 0;
};

// A Graphics that forwards to another only while open, so that Draw events
// run in every step but pixels are made only for the frames asked for.
class GatedGraphics final : public Graphics {
public:
    explicit GatedGraphics(Graphics* target) : m_target(target) {}
    // Whether the calls of the coming step reach the target.
    void set_open(bool open) { m_open = open && m_target != nullptr; }

    void begin_frame() override {
        if (m_open)
            m_target->begin_frame();
    }
    void clear(std::uint32_t colour) override {
        if (m_open)
            m_target->clear(colour);
    }
    void draw_background(const Image& image, float x, float y, bool tx, bool ty) override {
        if (m_open)
            m_target->draw_background(image, x, y, tx, ty);
    }
    void draw_sprite(const Sprite& sprite, int frame, double x, double y, double xs, double ys,
                     double angle, std::uint32_t blend, double alpha) override {
        if (m_open)
            m_target->draw_sprite(sprite, frame, x, y, xs, ys, angle, blend, alpha);
    }
    void draw_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                        double alpha, bool outline) override {
        if (m_open)
            m_target->draw_rectangle(x1, y1, x2, y2, colour, alpha, outline);
    }
    void draw_text(const Font& font, double x, double y, std::string_view text, int halign,
                   const std::array<std::uint32_t, 4>& colours, double alpha) override {
        if (m_open)
            m_target->draw_text(font, x, y, text, halign, colours, alpha);
    }
    void end_frame() override {
        if (m_open)
            m_target->end_frame();
    }

private:
    Graphics* m_target;
    bool m_open = false;
};

// The sinks a headless run may be given; null ones are replaced by silent ones.
struct HeadlessSinks {
    AudioOut* audio = nullptr;
    FrameCapture* frames = nullptr;
};

// Runs the game of `data` and `record` as `options` say. Messages go to
// `err`; the trace to its file (or `out` for "-"). Returns the exit code: 0
// for a normal end, 1 for a fatal error in the game, 2 for a bad argument or file.
int run_headless_game(const HeadlessOptions& options, const GameData& data,
                      const HandoverRecord& record, HeadlessSinks sinks, std::ostream& out,
                      std::ostream& err);

// The runner's entry point: loads the game data from the record or --data, and
// runs with the offline mixer for --audio-out and a canvas for --frames.
int run_headless(const HeadlessOptions& options, const HandoverRecord& record);

}  // namespace qs
