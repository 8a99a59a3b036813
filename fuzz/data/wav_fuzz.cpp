// libFuzzer target for read_wav.
//
// Threat model: a WAV file inside a game-data block (or, at pack time, one
// under resources/sounds/) is untrusted bytes: RIFF and chunk sizes may lie,
// chunks may be cut short, odd-sized or out of order, and the format fields
// may hold anything. The reader must refuse what it cannot take with a
// reason, never read past the buffer, and return samples only for 16-bit PCM
// mono or stereo at 44,100 Hz whose data is a whole number of frames.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/data/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto wav = qs::read_wav(std::span<const std::uint8_t>(data, size), error);
    if (wav) {
        const bool sane = (wav->channels == 1 || wav->channels == 2) && wav->sample_rate == 44100 &&
                          wav->samples.size() % static_cast<std::size_t>(wav->channels) == 0 &&
                          wav->samples.size() * 2 <= size;
        if (!sane)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
