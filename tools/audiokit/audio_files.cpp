// Sound file readers (see audio_files.h).
#include "tools/audiokit/audio_files.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

namespace qs::audiokit {

// Decodes a whole Ogg Vorbis or WAV file into interleaved floats at the file's own rate and
// channel count. Both readers reset `out` only once the file is open, so a failed open leaves the
// caller's old data in place, while a later failure leaves incomplete data: use `out` only after a
// true result.
bool read_ogg(const std::string& path, DecodedSound& out, std::string& error) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "cannot open " + path + " as Ogg Vorbis";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out = {};
    out.channels = info->channels;
    out.rate = static_cast<int>(info->rate);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0)
            break;
        if (n < 0) {
            ov_clear(&file);
            error = path + ": corrupt Ogg Vorbis data";
            return false;
        }
        // libvorbisfile gives one array per channel, so they are interleaved here: frame i of a
        // stereo file adds pcm[0][i], then pcm[1][i].
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c)
                out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return true;
}

bool read_wav(const std::string& path, DecodedSound& out, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = "cannot open " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    out = {};
    out.channels = info.channels;
    out.rate = info.samplerate;
    out.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(file, out.samples.data(), info.frames);
    sf_close(file);
    // Both counts are in frames, not single floats: 1000 stereo frames fill 2000 floats.
    if (got != info.frames) {
        error = path + ": short read";
        return false;
    }
    return true;
}

}  // namespace qs::audiokit
