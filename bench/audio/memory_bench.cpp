// Memory while streaming: a 10-second and a 4-minute song (encoded here with
// libvorbisenc) are each streamed through the mixer from start to end; the
// resident memory the process gains while doing so is printed for both (target:
// the long song within 1 MB of the short one, since only the fixed rings hold
// decoded audio). The long song runs first, so it cannot profit from memory
// the short one's run left behind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"
#include "tests/audio/ogg_fixture.h"

namespace {

constexpr std::size_t block_frames = 512;

// Resident set size of this process, in bytes.
double resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

const std::filesystem::path& folder() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qs_memory_bench_" + std::to_string(::getpid()));
    return dir;
}

std::string song_file(int seconds) { return "songs_" + std::to_string(seconds) + "s"; }

void make_song(int seconds) {
    std::string error;
    if (!qs::testing::write_ogg((folder() / (song_file(seconds) + ".ogg")).string(),
                                2,
                                qs::mix_rate,
                                static_cast<std::size_t>(seconds) * qs::mix_rate,
                                qs::testing::tone(440.0, 0.5, qs::mix_rate),
                                error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
}

void BM_StreamSong(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    qs::GameData data;
    qs::Sound song;
    song.name = song_file(seconds);
    song.kind = qs::SoundKind::Streamed;
    song.file = song.name + ".ogg";
    data.sounds.push_back(song);
    double peak_gain = 0;
    double growth = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const double before = resident_bytes();
        qs::Mixer mixer(data, folder().string(), qs::MixerConfig{}, [](std::string_view line) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        std::vector<float> block(block_frames * qs::mix_channels);
        mixer.play(0, 1, qs::Looping::Once);
        mixer.streams().pump();
        mixer.render(block);
        const double streaming = resident_bytes();
        frames = 0;
        for (std::size_t b = 0; mixer.active_voices() > 0; ++b) {
            mixer.streams().pump();
            mixer.render(block);
            frames += block_frames;
            if (b % 64 == 0) {
                const double now = resident_bytes();
                peak_gain = std::max(peak_gain, now - before);
                growth = std::max(growth, now - streaming);
            }
        }
    }
    state.counters["seconds_streamed"] = static_cast<double>(frames) / qs::mix_rate;
    // Gain over the process before the mixer existed, and growth once the
    // song was playing (what a longer song could add).
    state.counters["peak_gain_kB"] = peak_gain / 1024.0;
    state.counters["growth_kB"] = growth / 1024.0;
}
BENCHMARK(BM_StreamSong)
    ->ArgName("song_seconds")
    ->Arg(240)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::create_directories(folder());
    make_song(10);
    make_song(240);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder());
    return 0;
}
