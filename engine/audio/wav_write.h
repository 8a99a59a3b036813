// Writes 16-bit PCM WAV files: the offline mix (--audio-out) as a file that any
// audio tool can open.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qs {

// Writes interleaved `samples` with `channels` channels at `rate` frames per
// second to `path`; false with the reason in `error`.
bool write_wav_file(const std::string& path, std::span<const std::int16_t> samples, int channels,
                    int rate, std::string& error);

}  // namespace qs
