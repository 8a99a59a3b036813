// Gain and look-ahead limiting to a loudness target (see mastering.h).
#include "tools/audiokit/mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/audiokit/loudness.h"

namespace qs::audiokit {
namespace {

// The limiter reaches its full reduction over 2 ms before a peak and lets
// go with a 50 ms time constant after it.
constexpr long lookahead = 88;
constexpr double release_per_frame = 1.0 / (0.05 * sample_rate);

// Per-frame peak of the loudest version after `gain`.
std::vector<float> frame_peaks(const std::vector<const Stereo*>& versions, double gain) {
    std::vector<float> peaks(frames_of(*versions.front()), 0.0f);
    for (const Stereo* s : versions)
        for (std::size_t n = 0; n < peaks.size(); ++n)
            peaks[n] = std::max({peaks[n], std::abs((*s)[2 * n]), std::abs((*s)[2 * n + 1])});
    for (float& p : peaks)
        p = static_cast<float>(p * gain);
    return peaks;
}

// The gain curve that keeps every peak at or under `ceiling`: the needed
// reduction held over the look-ahead either side, released slowly, then
// smoothed over the look-ahead so it never clicks.
std::vector<float> limiter_curve(const std::vector<float>& peaks, double ceiling) {
    const long n = static_cast<long>(peaks.size());
    std::vector<double> need(peaks.size());
    for (long i = 0; i < n; ++i)
        need[static_cast<std::size_t>(i)] = peaks[static_cast<std::size_t>(i)] > ceiling
                                                ? ceiling / peaks[static_cast<std::size_t>(i)]
                                                : 1.0;
    // Sliding minimum over [i - lookahead, i + lookahead].
    std::vector<double> held(need.size());
    std::deque<long> window;
    for (long i = 0; i < n + lookahead; ++i) {
        if (i < n) {
            while (!window.empty() && need[static_cast<std::size_t>(window.back())] >=
                                          need[static_cast<std::size_t>(i)])
                window.pop_back();
            window.push_back(i);
        }
        const long centre = i - lookahead;
        if (centre < 0)
            continue;
        while (window.front() < centre - lookahead)
            window.pop_front();
        held[static_cast<std::size_t>(centre)] = need[static_cast<std::size_t>(window.front())];
    }
    double g = 1.0;
    for (double& h : held) {
        g = std::min(h, g + (1.0 - g) * release_per_frame);
        h = g;
    }
    // A centred moving average over half the hold keeps the gain at a peak
    // no higher than needed there.
    std::vector<float> curve(need.size());
    const long half = lookahead / 2;
    double sum = 0;
    long count = 0;
    for (long i = -half; i < n + half; ++i) {
        if (i + half < n) {
            sum += held[static_cast<std::size_t>(i + half)];
            ++count;
        }
        if (i - half - 1 >= 0) {
            sum -= held[static_cast<std::size_t>(i - half - 1)];
            --count;
        }
        if (i >= 0 && i < n)
            curve[static_cast<std::size_t>(i)] = static_cast<float>(sum / count);
    }
    return curve;
}

Stereo applied(const MasterPlan& plan, const Stereo& s) {
    Stereo out = s;
    apply_master(plan, out);
    return out;
}

}  // namespace

MasterPlan plan_master(const std::vector<const Stereo*>& versions, const MasterTarget& target) {
    const Stereo& reference = *versions.front();
    MasterPlan plan;
    plan.gain = from_db(target.lufs - integrated_loudness(reference));
    // Limited peaks overshoot between samples by up to about a decibel.
    double ceiling = from_db(target.true_peak_db - 1.0);
    for (int round = 0; round < 3; ++round) {
        plan.limiter = limiter_curve(frame_peaks(versions, plan.gain), ceiling);
        // Limiting takes a little loudness away; one correction makes up for
        // it (the limiter's share changes far less than the gain).
        const double lufs = integrated_loudness(applied(plan, reference));
        if (std::abs(lufs - target.lufs) > 0.05) {
            plan.gain *= from_db(target.lufs - lufs);
            plan.limiter = limiter_curve(frame_peaks(versions, plan.gain), ceiling);
        }
        double peak = -HUGE_VAL;
        for (const Stereo* s : versions)
            peak = std::max(peak, true_peak_estimate_db(applied(plan, *s)));
        if (peak <= target.true_peak_db)
            break;
        ceiling *= from_db(target.true_peak_db - peak - 0.1);
    }
    return plan;
}

void apply_master(const MasterPlan& plan, Stereo& s) {
    for (std::size_t n = 0; n < frames_of(s); ++n) {
        const float g = static_cast<float>(plan.gain) * plan.limiter[n];
        s[2 * n] *= g;
        s[2 * n + 1] *= g;
    }
}

void master(Stereo& s, const MasterTarget& target) { apply_master(plan_master({&s}, target), s); }

}  // namespace qs::audiokit
