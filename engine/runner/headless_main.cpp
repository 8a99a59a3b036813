// The headless runner's entry: the game data, the offline mixer for
// --audio-out and a canvas for --frames around run_headless_game.
#include <iostream>
#include <memory>

#include "engine/audio/offline_mixer.h"
#include "engine/audio/song_dir.h"
#include "engine/data/loader.h"
#include "engine/data/printable.h"
#include "engine/gfx/canvas.h"
#include "engine/runner/capped_file.h"
#include "engine/runner/frame_writer.h"
#include "engine/runner/headless_run.h"

namespace qs {
namespace {

constexpr int exit_failure = 1;
constexpr int exit_usage = 2;
constexpr int default_frame_width = 416;
constexpr int default_frame_height = 640;

// Frames drawn into a software canvas the size of the window, written on
// worker threads while the run goes on.
class CanvasCapture final : public FrameCapture {
public:
    CanvasCapture(int width, int height)
        : m_canvas(width, height), m_writer(FrameWriter::default_workers()) {}
    Graphics& graphics() override { return m_canvas; }
    bool write(const std::string& path, std::string& error) override {
        return m_writer.write(path, m_canvas.frame(), error);
    }
    bool finish(std::string& error) override { return m_writer.finish(error); }

private:
    Canvas m_canvas;
    FrameWriter m_writer;
};

}  // namespace

int run_headless(const HeadlessOptions& options, const HandoverRecord& record) {
    std::string error;
    std::string file_block;
    std::span<const std::uint8_t> block(record.game_data, record.game_data_size);
    std::string source = "built-in game data";
    if (options.data_file) {
        source = "game data " + printable(*options.data_file);
        if (!read_capped_file(*options.data_file, game_data_cap, file_block, error)) {
            std::cerr << "cannot read " << source << ": " << error << "\n";
            return exit_usage;
        }
        block =
            std::span(reinterpret_cast<const std::uint8_t*>(file_block.data()), file_block.size());
    }
    // Only a run that writes frames draws, only one that writes the mix plays:
    // any other needs no pixels, or no samples.
    const std::optional<GameData> data =
        load_game_data(block,
                       error,
                       options.frames_dir ? Pixels::Keep : Pixels::Drop,
                       options.audio_out ? Samples::Keep : Samples::Drop);
    if (!data) {
        std::cerr << source << ": " << error << "\n";
        return exit_usage;
    }

    std::unique_ptr<OfflineMixer> mixer;
    if (options.audio_out) {
        mixer = std::make_unique<OfflineMixer>(*data, executable_dir());
        // The mix goes to the file as it is made, so a long run holds none of it.
        if (!mixer->stream_to(*options.audio_out, error)) {
            std::cerr << "cannot write " << printable(*options.audio_out) << ": " << error << "\n";
            return exit_usage;
        }
    }
    std::unique_ptr<CanvasCapture> frames;
    if (options.frames_dir) {
        const int w =
            data->options.window_width > 0 ? data->options.window_width : default_frame_width;
        const int h =
            data->options.window_height > 0 ? data->options.window_height : default_frame_height;
        frames = std::make_unique<CanvasCapture>(w, h);
    }
    const int code = run_headless_game(
        options, *data, record, HeadlessSinks{mixer.get(), frames.get()}, std::cout, std::cerr);
    if (mixer && !mixer->finish(error)) {
        std::cerr << "cannot write " << printable(*options.audio_out) << ": " << error << "\n";
        return exit_failure;
    }
    return code;
}

}  // namespace qs
