// Incremental decoding of one Ogg Vorbis file with libvorbisfile into stereo
// float frames at the mix rate: mono is copied to both sides, other rates are
// resampled, and a looped file is rewound without a gap. Files with more than
// two channels are refused.
//
// Not thread-safe: one thread at a time drives a decoder.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qs {

// What one decode() call found.
enum class DecodeStatus {
    Data,   // appended frames (maybe none while the file skips a hole)
    End,    // the file is at its end; nothing more to come
    Error,  // the file is damaged, cut short or unreadable past this point
};

class OggDecoder {
public:
    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // Opens `path`; false with the reason in `error` (e.g. "No such file or
    // directory", "not an Ogg Vorbis file").
    bool open(const std::string& path, std::string& error);
    // Closes the file (also done by open and the destructor).
    void close();
    // Decodes so that at most `max_frames` frames are appended to `out`
    // (interleaved stereo, mix rate).
    DecodeStatus decode(std::size_t max_frames, std::vector<float>& out, std::string& error);
    // At the end of a file that is not rewound: appends the one frame the
    // resampler may still owe.
    void finish(std::vector<float>& out);
    // How far into the file decoding has come, in seconds of its audio.
    double seconds() const;
    // Back to the first sample, keeping the resampler's state so the join is
    // seamless; false with the reason in `error`.
    bool rewind(std::string& error);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace qs
