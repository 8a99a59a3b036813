// WAV output through libsndfile: 16-bit PCM RIFF/WAVE with the plain 44-byte
// header (no extra chunks), so the same samples always give the same bytes.
// Used for the offline mix (--audio-out), the generated sound effects and the
// sounds embedded in the packed game data.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace qs::media {

// A WAV file written as its samples are made (the offline mix of a whole
// song). The header is brought up to date with every write, so the file is
// whole at any point; a write that fails part-way closes the file, cut back
// to the whole frames written, so the header matches its data.
class WavStream {
public:
    // Creates (or empties) `path` for interleaved 16-bit samples of
    // `channels` channels at `rate` frames per second; null with the reason
    // in `error`.
    static std::unique_ptr<WavStream> open(const std::string& path, int channels, int rate,
                                           std::string& error);
    ~WavStream();
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    // Appends whole frames of interleaved samples; false with the reason in `error`.
    bool write(std::span<const std::int16_t> samples, std::string& error);
    // Completes and closes the file; false with the reason in `error`.
    bool close(std::string& error);

private:
    WavStream(SNDFILE* file, std::string path, int channels)
        : m_file(file), m_path(std::move(path)), m_channels(channels) {}
    SNDFILE* m_file;
    std::string m_path;
    int m_channels;
    std::uint64_t m_bytes = 0;
};

// Writes interleaved `samples` of `channels` channels at `rate` frames per
// second to `path`; false with the reason in `error`.
bool write_wav(const std::string& path, std::span<const std::int16_t> samples, int channels,
               int rate, std::string& error);

// The same file's bytes, in memory; false with the reason in `error`.
bool encode_wav(std::span<const std::int16_t> samples, int channels, int rate,
                std::vector<std::uint8_t>& out, std::string& error);

}  // namespace qs::media
