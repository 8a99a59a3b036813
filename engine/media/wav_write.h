// WAV output through libsndfile: 16-bit PCM RIFF/WAVE with the plain 44-byte
// header (no extra chunks), so the same samples always give the same bytes.
// Used for the offline mix (--audio-out), the generated sound effects and the
// sounds embedded in the packed game data.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qs::media {

// Writes interleaved `samples` of `channels` channels at `rate` frames per
// second to `path`; false with the reason in `error`.
bool write_wav(const std::string& path, std::span<const std::int16_t> samples, int channels,
               int rate, std::string& error);

// The same file's bytes, in memory; false with the reason in `error`.
bool encode_wav(std::span<const std::int16_t> samples, int channels, int rate,
                std::vector<std::uint8_t>& out, std::string& error);

}  // namespace qs::media
