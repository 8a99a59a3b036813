// Mixing of stereo buffers (see stereo.h).
#include "tools/audiokit/stereo.h"

#include <algorithm>

namespace qs::audiokit {

void mix_into(Stereo& target, const Stereo& source, long at, float gain) {
    const long target_frames = static_cast<long>(frames_of(target));
    const long source_frames = static_cast<long>(frames_of(source));
    // A negative `at` skips the source's opening: at = -100 starts from source frame 100. When
    // nothing overlaps, last is not above first and the loop does not run.
    const long first = std::max(0L, -at);
    const long last = std::min(source_frames, target_frames - at);
    for (long n = first; n < last; ++n) {
        const std::size_t t = static_cast<std::size_t>(at + n) * 2;
        const std::size_t s = static_cast<std::size_t>(n) * 2;
        target[t] += gain * source[s];
        target[t + 1] += gain * source[s + 1];
    }
}

void fold_into_loop(Stereo& s, std::size_t loop_frames) {
    // The even modulus keeps left on left, and a long tail wraps repeatedly: with 100 loop frames,
    // sample 450 lands on 50.
    for (std::size_t i = loop_frames * 2; i < s.size(); ++i)
        s[i % (loop_frames * 2)] += s[i];
    s.resize(loop_frames * 2);
}

}  // namespace qs::audiokit
