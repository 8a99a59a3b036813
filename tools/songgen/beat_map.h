// The beat grid of a song, bent to its chart.
//
// The chart's notes were written on a sixteenth grid of the song's tempo,
// with a few hand-placed notes slightly off it. The map walks the notes in
// time order and makes each one that lies within a third of a sixteenth of
// the grid (counted from the last such note) an anchor: the grid is bent so
// that the anchor sits exactly on its sixteenth. Notes further off stay
// grace notes, heard at their own time between the grid's sixteenths. The
// first note is a downbeat; before the first and after the last anchor the
// grid runs at the nominal tempo.
#pragma once

#include <vector>

namespace qs::songs {

// Maps beat positions (quarter notes) to seconds and back.
class BeatMap {
public:
    // Builds the map for note times (sorted ascending) at the given tempo.
    BeatMap(const std::vector<double>& note_times, double bpm);
    // Seconds at beat position b.
    double time_at(double beat) const;
    // Beat position at time t (the inverse of time_at).
    double beat_at(double time) const;
    // Beat position of the first note, a whole bar (multiple of 4).
    double first_note_beat() const { return m_beats.empty() ? 0 : m_beats.front(); }
    // Number of anchors the map passes through.
    std::size_t anchor_count() const { return m_beats.size(); }

private:
    double m_beat_seconds;
    std::vector<double> m_beats;  // anchor beat positions, ascending
    std::vector<double> m_times;  // their times
};

}  // namespace qs::songs
