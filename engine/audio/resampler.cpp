// Linear-interpolation rate conversion (see resampler.h).
#include "engine/audio/resampler.h"

#include <cmath>

namespace qs {

// Walks a fractional position along the input and blends the two frames around it; m_pos and
// m_prev carry over between process() calls, and flush() ends the sound so that another can start.
LinearResampler::LinearResampler(int in_rate, int out_rate)
    : m_step(static_cast<double>(in_rate) / static_cast<double>(out_rate)) {}

void LinearResampler::process(const float* in, std::size_t frames, std::vector<float>& out) {
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = in[2 * i];
        const float right = in[2 * i + 1];
        if (!m_have_prev) {
            m_prev[0] = left;
            m_prev[1] = right;
            m_have_prev = true;
            continue;
        }
        // Every output point between the previous input frame and this one.
        while (m_pos < 1.0) {
            // From 22,050 to 44,100 Hz m_step is 0.5, so each pair of input frames gives outputs
            // at t = 0 and t = 0.5.
            const auto t = static_cast<float>(m_pos);
            out.push_back(m_prev[0] + (left - m_prev[0]) * t);
            out.push_back(m_prev[1] + (right - m_prev[1]) * t);
            m_pos += m_step;
        }
        // Measures from the new frame. With a step of 2 this leaves 1.0, so the next frame yields
        // no output.
        m_pos -= 1.0;
        m_prev[0] = left;
        m_prev[1] = right;
    }
}

void LinearResampler::flush(std::vector<float>& out) {
    // process() emits only points before the newest frame, so that frame is still pending here.
    if (m_have_prev && m_pos < 1.0) {
        out.push_back(m_prev[0]);
        out.push_back(m_prev[1]);
    }
    m_have_prev = false;
    m_pos = 0.0;
}

std::size_t LinearResampler::max_output(std::size_t frames) const {
    return static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / m_step)) + 2;
}

}  // namespace qs
