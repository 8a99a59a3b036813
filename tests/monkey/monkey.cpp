// The monkey's play and checks (see monkey.h).
#include "tests/monkey/monkey.h"

#include <vorbis/vorbisfile.h>

#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "engine/audio/offline_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/instance.h"
#include "engine/data/loader.h"
#include "engine/runner/headless_run.h"
#include "objects/game_handover.h"

namespace qs::test {
namespace {

// Runs the engine in process on random input and reports the first broken invariant. The steps are
// divided into segments, one started with no room given and one for each room in the data. In a
// segment every step goes the same way: the input is fed, the engine steps, then the invariants
// are checked. The voice counter is handed to the engine as its sound output and read back by the
// check, so each engine gets a fresh one.
constexpr int game_rooms = 9;
constexpr int window_width = 416;
constexpr int window_height = 640;

// The lane keys (F1-F4, Q W E R, 1-4), the game's other keys (P, T, Enter,
// Space) and a few it does not use; F10 restarts the game and is drawn apart.
constexpr std::array<int, 18> keys = {
    112, 113, 114, 115, 81, 87, 69, 82, 49, 50, 51, 52, 80, 84, 13, 32, 65, 27};
constexpr int key_f10 = 121;

// The length in steps of each streamed sound's file (0 when it cannot be read).
std::vector<long long> song_steps(const GameData& data, const std::string& song_dir) {
    // Indexed like data.sounds. Sounds that are not streamed, and files that fail to open or
    // report no frames, keep 0.
    std::vector<long long> steps(data.sounds.size(), 0);
    for (std::size_t i = 0; i < data.sounds.size(); ++i) {
        if (data.sounds[i].kind != SoundKind::Streamed)
            continue;
        OggVorbis_File file;
        const std::string path = song_dir + "/" + data.sounds[i].file;
        if (ov_fopen(path.c_str(), &file) != 0)
            continue;
        const vorbis_info* info = ov_info(&file, -1);
        const ogg_int64_t frames = ov_pcm_total(&file, -1);
        if (info != nullptr && info->rate > 0 && frames > 0) {
            // Rescales the file's frames to the 44,100 Hz mix: 96,000 frames at 48,000 Hz become
            // 88,200. The added step covers the part of a step that the cast cuts off, so a voice
            // is not counted as over too early.
            const double at_mix_rate = static_cast<double>(frames) * 44100.0 / info->rate;
            steps[i] = static_cast<long long>(at_mix_rate / frames_per_step) + 1;
        }
        ov_clear(&file);
    }
    return steps;
}

// Counts the voices of each song as the engine starts and stops them; a
// voice that is not looped ends with its file.
class SongVoices final : public AudioOut {
public:
    SongVoices(const GameData& data, std::vector<long long> lengths)
        : m_data(data), m_lengths(std::move(lengths)), m_voices(data.sounds.size()) {}

    void play(int sound, double, bool loop) override {
        const auto i = static_cast<std::size_t>(sound);
        if (m_data.sounds[i].kind != SoundKind::Streamed)
            return;
        // Stores the step at which the voice ends, not its length. A 3-step song started at step
        // 10 gets 13 and is dropped by the end_step that brings m_step to 13. A looped voice gets
        // a value no run reaches, so only stop or stop_all removes it.
        m_voices[i].push_back(loop ? std::numeric_limits<long long>::max() : m_step + m_lengths[i]);
    }
    void stop(int sound) override { m_voices[static_cast<std::size_t>(sound)].clear(); }
    void stop_all() override {
        for (auto& v : m_voices)
            v.clear();
    }
    void end_step() override {
        ++m_step;
        for (auto& v : m_voices)
            std::erase_if(v, [&](long long end) { return end <= m_step; });
    }
    // The first song with more than one voice, if any.
    std::optional<std::string> doubled() const {
        for (std::size_t i = 0; i < m_voices.size(); ++i) {
            if (m_voices[i].size() > 1)
                return m_data.sounds[i].name;
        }
        return std::nullopt;
    }

private:
    const GameData& m_data;
    std::vector<long long> m_lengths;
    std::vector<std::vector<long long>> m_voices;  // per sound: the step each voice ends
    // Counts end_step calls; the end steps in m_voices are measured on this clock.
    long long m_step = 0;
};

// Random input between steps: keys pressed and let go, the pointer moved
// and clicked, and now and then F10.
class RandomInput {
public:
    // The draws are made in a fixed order from one generator, so a seed repeats the same input
    // with the same standard library; another library's distributions may give other values.
    explicit RandomInput(std::uint64_t seed) : m_random(seed) {}

    void feed(Engine& engine) {
        if (chance(0.12)) {
            // A drawn key changes state and then stays so until it is drawn again, which gives
            // holds of random length and several keys held at once. m_down is indexed by key code,
            // so codes must stay below 256.
            const int key = keys[pick(keys.size())];
            if (m_down[key]) {
                engine.key_up(key);
            } else {
                engine.key_down(key);
            }
            m_down[key] = !m_down[key];
        }
        // About once in 2,000 steps. F10 goes down and up within one call, so it is never held and
        // needs no entry in m_down.
        if (chance(0.0005)) {
            engine.key_down(key_f10);
            engine.key_up(key_f10);
        }
        if (chance(0.05)) {
            engine.mouse_move(coordinate(window_width), coordinate(window_height));
        }
        if (chance(0.03)) {
            m_button = !m_button;
            engine.mouse_button(m_button);
        }
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }
    double coordinate(int size) {
        // Reaches 8 pixels past each edge, so the pointer also lands outside the window.
        return std::uniform_real_distribution<double>(-8, size + 8)(m_random);
    }

    std::mt19937_64 m_random;
    std::array<bool, 256> m_down{};
    bool m_button = false;
};

std::string where(std::optional<int> start, long long step) {
    return "step " + std::to_string(step) + " of the run from " +
           (start ? "room " + std::to_string(*start) : std::string("the first room")) + ": ";
}

// The first invariant the engine breaks after a step, if any.
std::optional<std::string> broken(const Engine& engine, const StepResult& result,
                                  const SongVoices& voices, int global_vars) {
    if (result.fatal)
        return "fatal error: " + *result.fatal;
    if (engine.score() < 0)
        return "score " + std::to_string(engine.score());
    if (const auto song = voices.doubled())
        return "two voices of " + *song;
    int keepers = 0;
    for (const Instance* i : engine.live_instances())
        keepers += i->object == global_vars ? 1 : 0;
    if (keepers > 1)
        return std::to_string(keepers) + " obj_global_vars";
    // Both limits apply, so when the data holds fewer than nine rooms its own count is the tighter
    // one.
    const int room = engine.room();
    if (room < 0 || room >= game_rooms || room >= static_cast<int>(engine.data().rooms.size())) {
        return "room " + std::to_string(room);
    }
    return std::nullopt;
}

}  // namespace

MonkeyResult run_monkey(long long steps, std::uint64_t seed, const std::string& song_dir) {
    MonkeyResult out;
    const HandoverRecord& record = game_handover();
    std::string error;
    const std::optional<GameData> data =
        load_game_data(std::span(record.game_data, record.game_data_size), error);
    if (!data) {
        out.violation = "game data: " + error;
        return out;
    }
    int global_vars = -1;
    for (std::size_t i = 0; i < data->objects.size(); ++i) {
        if (data->objects[i].name == "obj_global_vars")
            global_vars = static_cast<int>(i);
    }
    const std::vector<long long> lengths = song_steps(*data, song_dir);

    std::vector<std::optional<int>> starts{std::nullopt};
    for (int r = 0; r < static_cast<int>(data->rooms.size()); ++r)
        starts.push_back(r);
    const auto began = std::chrono::steady_clock::now();
    for (std::size_t k = 0; k < starts.size() && out.violation.empty(); ++k) {
        // The last segment also takes the remainder: 1,003 steps over 10 segments give nine of 100
        // and one of 103, and 5 steps all go to the last.
        const long long share =
            steps / static_cast<long long>(starts.size()) +
            (k + 1 == starts.size() ? steps % static_cast<long long>(starts.size()) : 0);
        // Made once per segment, so the input carries on across restarts instead of repeating.
        // Seed 1 uses 1000, 1001 and so on, apart from seed 2's 2000 onwards while there are at
        // most 1,000 segments.
        RandomInput input(seed * 1000 + k);
        long long done = 0;
        while (done < share && out.violation.empty()) {
            // A game that ends (a quit) starts again from the same room.
            SongVoices voices(*data, lengths);
            GatedGraphics no_pixels(nullptr);
            // The graphics and voices are declared first so that they outlive the engine given
            // their addresses. Adding done gives a restarted game another seed than the one before
            // it in this segment.
            Engine engine(*data, record, Services{&no_pixels, &voices, nullptr}, seed + k + done);
            engine.start(starts[k]);
            for (; done < share; ++done) {
                input.feed(engine);
                const StepResult result = engine.step();
                ++out.steps;
                // Checked before result.ended, so the step that ends a game is tested too. The
                // reported step counts from 1 within the segment, across restarts.
                if (const auto fault = broken(engine, result, voices, global_vars)) {
                    out.violation = where(starts[k], done + 1) + *fault;
                    break;
                }
                if (result.ended) {
                    // The break skips the loop's own increment, so the finished step is counted
                    // here.
                    ++done;
                    break;
                }
            }
        }
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return out;
}

}  // namespace qs::test
