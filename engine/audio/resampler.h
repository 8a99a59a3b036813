// Linear-interpolation rate conversion to the mix rate, for the rare sound or
// song that is not 44,100 Hz. Streaming: input can arrive in any chunk sizes and
// the output joins up without a gap (a looped song keeps one resampler across
// the loop point).
#pragma once

#include <cstddef>
#include <vector>

namespace qs {

class LinearResampler {
public:
    // Converts stereo frames from `in_rate` to `out_rate` frames per second.
    LinearResampler(int in_rate, int out_rate);
    // Appends the output frames that `frames` input frames (interleaved
    // stereo) complete to `out`.
    void process(const float* in, std::size_t frames, std::vector<float>& out);
    // Appends the last input frame if it is still owed (at the end of a sound).
    void flush(std::vector<float>& out);
    // Upper bound of the output frames that `frames` more input frames give.
    std::size_t max_output(std::size_t frames) const;

private:
    double m_step;       // input frames per output frame
    double m_pos = 0.0;  // where the next output lies after m_prev, 0..1
    float m_prev[2] = {0.0f, 0.0f};
    bool m_have_prev = false;
};

}  // namespace qs
