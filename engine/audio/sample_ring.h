// The ring of decoded song audio between the streaming thread (producer) and
// the mixer (consumer): stereo float frames at the mix rate, fixed capacity, no
// locks. Its size bounds the memory a song takes, whatever the song's length.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace qs {

class SampleRing {
public:
    // A ring of `frames` stereo frames.
    explicit SampleRing(std::size_t frames);
    // Consumer: frames ready to read.
    std::size_t readable() const;
    // Producer: frames that fit.
    std::size_t writable() const;
    // Producer: appends `count` interleaved frames; count <= writable().
    void write(const float* frames, std::size_t count);
    // Consumer: adds up to `frames` frames times `gain` into `out` and takes
    // them from the ring; returns how many it took.
    std::size_t read_mix(float* out, std::size_t frames, float gain);
    // Empties the ring; only while neither side is using it.
    void reset();

private:
    std::vector<float> m_data;
    std::size_t m_frames;
    alignas(64) std::atomic<std::size_t> m_read{0};
    alignas(64) std::atomic<std::size_t> m_write{0};
};

}  // namespace qs
