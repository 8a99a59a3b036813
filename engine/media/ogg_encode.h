// Ogg Vorbis encoding through libvorbisenc: the build-time songs, and the
// test and benchmark fixtures that encode their songs on the spot.
//
// The output is deterministic: the same samples and settings give the same
// bytes on every run and build, because the stream's serial number is part
// of the settings instead of being drawn at random.
#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace qs::media {

// How a stream is encoded.
struct OggSettings {
    int channels = 2;
    int rate = 44100;
    float quality = 0.4f;  // VBR quality, -0.1 to 1
    int serial = 1;        // the Ogg stream's serial number
};

// Writes one Ogg Vorbis file from blocks of interleaved float samples
// (-1 to 1), so a long render need not be held whole in memory. Usage: open,
// write as many blocks as needed, finish. A file that was never finished is
// left incomplete.
class OggEncoder {
public:
    OggEncoder();
    ~OggEncoder();
    OggEncoder(const OggEncoder&) = delete;
    OggEncoder& operator=(const OggEncoder&) = delete;

    // Creates `path` and writes the stream's headers; false with the reason in `error`.
    bool open(const std::string& path, const OggSettings& settings, std::string& error);
    // Encodes whole frames (samples.size() a multiple of the channel count).
    bool write(std::span<const float> samples, std::string& error);
    // Ends the stream and closes the file.
    bool finish(std::string& error);

private:
    struct State;
    bool analyse(std::span<const float> samples, std::string& error);
    bool drain(std::string& error);

    std::unique_ptr<State> m_state;
};

// Encodes all of `samples` (interleaved) to `path` in one call.
bool write_ogg_vorbis(const std::string& path, std::span<const float> samples,
                      const OggSettings& settings, std::string& error);

}  // namespace qs::media
