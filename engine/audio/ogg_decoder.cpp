// Ogg Vorbis decoding through libvorbisfile (see ogg_decoder.h).
#define OV_EXCLUDE_STATIC_CALLBACKS
#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/audio/audio_format.h"
#include "engine/audio/resampler.h"

namespace qs {
namespace {

// Largest input chunk asked of libvorbisfile at once.
constexpr int max_read_frames = 1024;

std::string vorbis_reason(long code) {
    switch (code) {
        case OV_EREAD:
            return "read error";
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis file";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "bad or truncated Vorbis header";
        case OV_EFAULT:
            return "decoder fault";
        case OV_EBADLINK:
            return "corrupt stream data";
        case OV_EINVAL:
            return "invalid stream";
        case OV_ENOSEEK:
            return "file cannot be rewound";
        default:
            return "Vorbis error " + std::to_string(code);
    }
}

std::size_t read_file(void* ptr, std::size_t size, std::size_t count, void* file) {
    return std::fread(ptr, size, count, static_cast<std::FILE*>(file));
}

int seek_file(void* file, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<std::FILE*>(file), static_cast<long>(offset), whence);
}

int close_file(void* file) { return std::fclose(static_cast<std::FILE*>(file)); }

long tell_file(void* file) { return std::ftell(static_cast<std::FILE*>(file)); }

}  // namespace

struct OggDecoder::State {
    OggVorbis_File file{};
    bool open = false;
    int rate = mix_rate;
    std::optional<LinearResampler> resampler;  // set when the file is not at the mix rate
    std::vector<float> stereo;                 // one chunk before resampling
    std::uint64_t position = 0;                // frames of the file decoded since its start
};

OggDecoder::OggDecoder() : m_state(std::make_unique<State>()) {
    m_state->stereo.reserve(max_read_frames * 2);
}

OggDecoder::~OggDecoder() { close(); }

void OggDecoder::close() {
    if (m_state->open) {
        ov_clear(&m_state->file);  // also closes the FILE
        m_state->open = false;
    }
    m_state->resampler.reset();
    m_state->position = 0;
}

double OggDecoder::seconds() const {
    return static_cast<double>(m_state->position) / m_state->rate;
}

bool OggDecoder::open(const std::string& path, std::string& error) {
    close();
    std::FILE* raw = std::fopen(path.c_str(), "rb");
    if (raw == nullptr) {
        error = std::generic_category().message(errno);
        return false;
    }
    // libvorbisfile says "not Vorbis" for a file whose headers are cut short
    // too; an Ogg capture pattern at the start tells the two apart.
    char magic[4] = {};
    const bool ogg_start = std::fread(magic, 1, 4, raw) == 4 && std::memcmp(magic, "OggS", 4) == 0;
    std::rewind(raw);
    const ov_callbacks callbacks{read_file, seek_file, close_file, tell_file};
    const int result = ov_open_callbacks(raw, &m_state->file, nullptr, 0, callbacks);
    if (result != 0) {
        std::fclose(raw);  // ov_open_callbacks leaves the file to us on failure
        error = result == OV_ENOTVORBIS && ogg_start ? "truncated or corrupt Vorbis headers"
                                                     : vorbis_reason(result);
        return false;
    }
    const vorbis_info* info = ov_info(&m_state->file, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        error = info == nullptr ? "no stream information"
                                : "has " + std::to_string(info->channels) +
                                      " channels; only mono and stereo are played";
        ov_clear(&m_state->file);
        return false;
    }
    m_state->open = true;
    m_state->rate = static_cast<int>(info->rate);
    if (m_state->rate != mix_rate) {
        m_state->resampler.emplace(m_state->rate, mix_rate);
    }
    return true;
}

DecodeStatus OggDecoder::decode(std::size_t max_frames, std::vector<float>& out,
                                std::string& error) {
    if (!m_state->open) {
        return DecodeStatus::End;
    }
    // Ask for no more input than fits into max_frames once resampled.
    std::size_t want = max_frames;
    if (m_state->resampler) {
        const double ratio = static_cast<double>(m_state->rate) / mix_rate;
        const double fit = static_cast<double>(max_frames) * ratio - 3.0;
        want = fit < 1.0 ? 0 : static_cast<std::size_t>(fit);
    }
    want = std::min<std::size_t>(want, max_read_frames);
    if (want == 0) {
        return DecodeStatus::Data;
    }
    float** pcm = nullptr;
    int link = 0;
    const long got = ov_read_float(&m_state->file, &pcm, static_cast<int>(want), &link);
    if (got == OV_HOLE) {
        // Pages are missing or damaged: what follows would be a jump, or noise.
        error = "the data is damaged";
        return DecodeStatus::Error;
    }
    if (got < 0) {
        error = vorbis_reason(got);
        return DecodeStatus::Error;
    }
    if (got == 0) {
        // A whole stream ends with a page marked last; without one the file
        // was cut short (or holds no audio pages at all).
        if (m_state->file.os.e_o_s == 0) {
            error = "the file ends early";
            return DecodeStatus::Error;
        }
        return DecodeStatus::End;
    }
    m_state->position += static_cast<std::uint64_t>(got);
    const vorbis_info* info = ov_info(&m_state->file, link);
    const int channels = info != nullptr ? info->channels : 1;
    if (channels < 1 || channels > 2) {
        error = "has " + std::to_string(channels) + " channels; only mono and stereo are played";
        return DecodeStatus::Error;
    }
    const auto frames = static_cast<std::size_t>(got);
    std::vector<float>& target = m_state->resampler ? m_state->stereo : out;
    if (m_state->resampler) {
        target.clear();
    }
    const float* left = pcm[0];
    const float* right = channels == 2 ? pcm[1] : pcm[0];
    for (std::size_t i = 0; i < frames; ++i) {
        target.push_back(left[i]);
        target.push_back(right[i]);
    }
    if (m_state->resampler) {
        m_state->resampler->process(m_state->stereo.data(), frames, out);
    }
    return DecodeStatus::Data;
}

void OggDecoder::finish(std::vector<float>& out) {
    if (m_state->resampler) {
        m_state->resampler->flush(out);
    }
}

bool OggDecoder::rewind(std::string& error) {
    if (!m_state->open) {
        error = "not open";
        return false;
    }
    const int result = ov_pcm_seek(&m_state->file, 0);
    if (result != 0) {
        error = vorbis_reason(result);
        return false;
    }
    m_state->position = 0;
    return true;
}

}  // namespace qs
