// The lock-free ring of decoded song frames (see sample_ring.h).
#include "engine/audio/sample_ring.h"

#include <algorithm>

namespace qs {

// Keeps two running frame counts, one advanced by write() and one by read_mix(): their difference
// is the fill level, and their remainder by m_frames is the place in m_data. Each side publishes
// its count with a release store after touching the samples, and the other side's acquire load
// makes those samples, or the freed space, visible. The counts are not wrapped at m_frames, so a
// full ring and an empty one stay distinct.
SampleRing::SampleRing(std::size_t frames) : m_data(frames * 2), m_frames(frames) {}

std::size_t SampleRing::readable() const {
    return m_write.load(std::memory_order_acquire) - m_read.load(std::memory_order_relaxed);
}

std::size_t SampleRing::writable() const {
    return m_frames -
           (m_write.load(std::memory_order_relaxed) - m_read.load(std::memory_order_acquire));
}

void SampleRing::write(const float* frames, std::size_t count) {
    const std::size_t start = m_write.load(std::memory_order_relaxed);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t at = (start + done) % m_frames;
        // Stops at the end of the storage: with 8 frames, start 6 and count 5, the runs are 2
        // frames at 6, then 3 at 0.
        const std::size_t run = std::min(count - done, m_frames - at);
        std::copy_n(
            frames + 2 * done, 2 * run, m_data.begin() + static_cast<std::ptrdiff_t>(2 * at));
        done += run;
    }
    m_write.store(start + count, std::memory_order_release);
}

std::size_t SampleRing::read_mix(float* out, std::size_t frames, float gain) {
    const std::size_t start = m_read.load(std::memory_order_relaxed);
    const std::size_t count = std::min(frames, m_write.load(std::memory_order_acquire) - start);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t at = (start + done) % m_frames;
        const std::size_t run = std::min(count - done, m_frames - at);
        const float* src = m_data.data() + 2 * at;
        float* dst = out + 2 * done;
        for (std::size_t i = 0; i < 2 * run; ++i) {
            dst[i] += src[i] * gain;
        }
        done += run;
    }
    // Stored last, because from here on write() may overwrite these frames.
    m_read.store(start + count, std::memory_order_release);
    return count;
}

void SampleRing::reset() {
    m_read.store(0, std::memory_order_relaxed);
    m_write.store(0, std::memory_order_release);
}

}  // namespace qs
