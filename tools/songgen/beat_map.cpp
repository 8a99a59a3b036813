// The bent beat grid (see beat_map.h).
#include "tools/songgen/beat_map.h"

#include <algorithm>
#include <cmath>

namespace qs::songs {

BeatMap::BeatMap(const std::vector<double>& note_times, double bpm) : m_beat_seconds(60.0 / bpm) {
    if (note_times.empty())
        return;
    const double sixteenth = m_beat_seconds / 4;
    // The first note falls on the downbeat of the first whole bar that leaves
    // a non-negative beat at time 0.
    const double first = note_times.front();
    m_beats.push_back(4.0 * std::ceil(first / m_beat_seconds / 4.0 - 1e-9));
    m_times.push_back(first);
    const double first_beat = m_beats.front();
    for (double t : note_times) {
        // Near the grid counted from the last anchor, or else near the grid
        // counted from the first note (back in step after a run of grace notes).
        const double q = (t - m_times.back()) / sixteenth;
        const double r = std::round(q);
        const double q0 = (t - first) / sixteenth;
        const double r0 = std::round(q0);
        double beat = -1;
        if (r >= 1 && std::abs(q - r) <= 1.0 / 3.0)
            beat = m_beats.back() + r / 4.0;
        else if (std::abs(q0 - r0) <= 1.0 / 3.0 && first_beat + r0 / 4.0 > m_beats.back())
            beat = first_beat + r0 / 4.0;
        if (beat < 0)
            continue;  // a chord partner or a grace note
        m_beats.push_back(beat);
        m_times.push_back(t);
    }
}

double BeatMap::time_at(double beat) const {
    if (m_beats.empty())
        return beat * m_beat_seconds;
    if (beat <= m_beats.front())
        return m_times.front() - (m_beats.front() - beat) * m_beat_seconds;
    if (beat >= m_beats.back())
        return m_times.back() + (beat - m_beats.back()) * m_beat_seconds;
    const auto it = std::upper_bound(m_beats.begin(), m_beats.end(), beat);
    const std::size_t i = static_cast<std::size_t>(it - m_beats.begin());
    const double f = (beat - m_beats[i - 1]) / (m_beats[i] - m_beats[i - 1]);
    return m_times[i - 1] + f * (m_times[i] - m_times[i - 1]);
}

double BeatMap::beat_at(double time) const {
    if (m_beats.empty())
        return time / m_beat_seconds;
    if (time <= m_times.front())
        return m_beats.front() - (m_times.front() - time) / m_beat_seconds;
    if (time >= m_times.back())
        return m_beats.back() + (time - m_times.back()) / m_beat_seconds;
    const auto it = std::upper_bound(m_times.begin(), m_times.end(), time);
    const std::size_t i = static_cast<std::size_t>(it - m_times.begin());
    const double f = (time - m_times[i - 1]) / (m_times[i] - m_times[i - 1]);
    return m_beats[i - 1] + f * (m_beats[i] - m_beats[i - 1]);
}

}  // namespace qs::songs
