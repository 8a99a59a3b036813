// Encodes fixture Ogg Vorbis files with the media module (see ogg_fixture.h).
#include "tests/audio/ogg_fixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/media/ogg_encode.h"

namespace qs::testing {

bool write_ogg(const std::string& path, int channels, int rate, std::size_t frames,
               const std::function<float(std::size_t, int)>& sample, std::string& error) {
    media::OggSettings settings;
    settings.channels = channels;
    settings.rate = rate;
    // A fixed stream serial number keeps this part of the file the same from run to run.
    settings.serial = 1234;
    media::OggEncoder encoder;
    if (!encoder.open(path, settings, error)) {
        return false;
    }
    // Rendered a block at a time, so an hour-long fixture needs no hour of memory.
    constexpr std::size_t block = 4096;
    std::vector<float> samples;
    for (std::size_t done = 0; done < frames; done += block) {
        samples.clear();
        // The last block may be short: 44100 frames make ten blocks of 4096 and one of 3140.
        for (std::size_t f = done; f < std::min(frames, done + block); ++f) {
            for (int c = 0; c < channels; ++c) {
                samples.push_back(sample(f, c));
            }
        }
        if (!encoder.write(samples, error)) {
            return false;
        }
    }
    // Finishing can fail too, so its result decides the call; with zero frames it is the only step
    // after opening.
    return encoder.finish(error);
}

// The parameters are captured by value, so the returned function can outlive this call. The phase
// comes from the frame number and not from a running sum, so blocks join without a break: 441 Hz
// at 44100 repeats every 100 frames.
std::function<float(std::size_t, int)> tone(double hz, double amplitude, int rate) {
    return [=](std::size_t frame, int channel) {
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(frame) / rate +
                             channel * std::numbers::pi / 2.0;
        return static_cast<float>(amplitude * std::sin(phase));
    };
}

}  // namespace qs::testing
