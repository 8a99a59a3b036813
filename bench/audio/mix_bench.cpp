// CPU cost of the mixer at full load: 32 voices, two of them streamed songs
// decoded from Ogg Vorbis, rendered in device-sized blocks of 512 frames.
// Prints the share of one core that one second of audio costs (target: at
// most 2 %). Decoding is done in the same thread here, so the figure is the
// mixer and the streaming thread together.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"
#include "tests/audio/ogg_fixture.h"

namespace {

// Builds one shared set of sounds and song files on first use, then times a mixer playing them as
// looping voices. Each timed iteration renders about one second of audio block by block, topping
// up the song streams before each block. The time spent is summed next to the length of audio
// produced, and their ratio becomes the reported percentage. The song files must stay on disk
// until the benchmarks have run, so main deletes the folder last.
constexpr std::size_t block_frames = 512;
constexpr int voices = 32;
constexpr int songs = 2;

struct Setup {
    std::filesystem::path dir;
    qs::GameData data;
};

// Thirty looped embedded sounds (one second of noise-like tones) and two
// 20-second songs.
Setup& setup() {
    // Built once and kept, since the library may call the benchmark function several times while
    // it settles on an iteration count, and both argument values use the same data.
    static Setup s = [] {
        Setup made;
        made.dir =
            std::filesystem::temp_directory_path() / ("qs_mix_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(made.dir);
        for (int i = 0; i < voices - songs; ++i) {
            qs::Sound sound;
            sound.name = "snd_" + std::to_string(i);
            // Even indices are mono and odd ones stereo, so both layouts are mixed.
            sound.channels = 1 + i % 2;
            sound.sample_rate = qs::mix_rate;
            sound.volume = 0.03;
            const auto tone = qs::testing::tone(200.0 + 37.0 * i, 0.8, qs::mix_rate);
            for (int f = 0; f < qs::mix_rate; ++f) {
                for (int c = 0; c < sound.channels; ++c) {
                    // Samples are interleaved by channel within each frame; a tone value of 0.5 is
                    // stored as 16383.
                    sound.samples.push_back(static_cast<std::int16_t>(tone(f, c) * 32767));
                }
            }
            made.data.sounds.push_back(std::move(sound));
        }
        // Songs go in after the embedded sounds, so they take indices 30 and 31, which the
        // benchmark relies on when it plays them.
        for (int i = 0; i < songs; ++i) {
            qs::Sound song;
            song.name = "songs_bench_" + std::to_string(i);
            song.kind = qs::SoundKind::Streamed;
            song.file = song.name + ".ogg";
            song.volume = 0.2;
            std::string error;
            if (!qs::testing::write_ogg((made.dir / song.file).string(),
                                        2,
                                        qs::mix_rate,
                                        20 * qs::mix_rate,
                                        qs::testing::tone(330.0 + 110.0 * i, 0.6, qs::mix_rate),
                                        error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
            }
            made.data.sounds.push_back(std::move(song));
        }
        return made;
    }();
    return s;
}

void BM_Mix32VoicesTwoSongs(benchmark::State& state) {
    const bool with_songs = state.range(0) != 0;
    Setup& s = setup();
    qs::MixerConfig config;
    config.voices = voices;
    qs::Mixer mixer(s.data, s.dir.string(), config, [](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    const int embedded = with_songs ? voices - songs : voices;
    for (int i = 0; i < embedded; ++i) {
        // Without songs, 32 voices share 30 sounds: the modulo makes i = 30 and 31 play sounds 0
        // and 1 a second time.
        mixer.play(i % (voices - songs), 1, qs::Looping::Repeat);
    }
    if (with_songs) {
        for (int i = 0; i < songs; ++i) {
            mixer.play(voices - songs + i, 100, qs::Looping::Repeat);
        }
    }
    std::vector<float> block(block_frames * qs::mix_channels);
    // Integer division drops the partial block: a rate of 44100 gives 86 blocks, or 44032 frames.
    const std::size_t blocks_per_second = qs::mix_rate / block_frames;
    double busy = 0;
    double audio = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t b = 0; b < blocks_per_second; ++b) {
            mixer.streams().pump();
            mixer.render(block);
            benchmark::DoNotOptimize(block.data());
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        busy += took.count();
        // Counts the frames really rendered rather than a full second, so the rounding above
        // doesn't skew the percentage.
        audio += static_cast<double>(blocks_per_second * block_frames) / qs::mix_rate;
    }
    state.counters["voices"] = mixer.active_voices();
    // For example, 0.01 s of work for 1 s of audio gives 1.
    state.counters["core_pct"] = 100.0 * busy / audio;
}
BENCHMARK(BM_Mix32VoicesTwoSongs)
    ->ArgName("songs")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(setup().dir);
    return 0;
}
