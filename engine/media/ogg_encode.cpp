// Ogg Vorbis encoding with libvorbisenc and libogg (see ogg_encode.h).
#include "engine/media/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <vector>

namespace qs::media {
namespace {

// The analysis is fed in chunks of this many frames whatever the caller's
// block sizes: libvorbis's output depends on how its input was split.
constexpr std::size_t chunk_frames = 4096;

}  // namespace

// Owns the file and the codec structures for one stream. Its destructor also runs when open fails
// halfway, so the flags record which parts were set up; info and comment need none, since open
// initialises them before anything can fail.
struct OggEncoder::State {
    ~State() {
        if (stream_ready) {
            ogg_stream_clear(&stream);
        }
        // Torn down in reverse of set-up: the block belongs to the dsp state, and that refers to
        // info, which is therefore cleared last.
        if (analysis_ready) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        if (file != nullptr) {
            std::fclose(file);
        }
    }

    bool write_page(const ogg_page& page) {
        const auto header = static_cast<std::size_t>(page.header_len);
        const auto body = static_cast<std::size_t>(page.body_len);
        return std::fwrite(page.header, 1, header, file) == header &&
               std::fwrite(page.body, 1, body, file) == body;
    }

    std::string path;
    int channels = 0;
    std::vector<float> pending;  // frames short of a whole chunk, kept for the next write
    std::FILE* file = nullptr;
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool analysis_ready = false;
    bool stream_ready = false;
};

// Defined here, where State is complete, because the unique_ptr must be able to delete it.
OggEncoder::OggEncoder() = default;
OggEncoder::~OggEncoder() = default;

// Builds everything in a local State and moves it into m_state only once the headers are written.
// On failure the local one cleans up and an encoder already open stays as it was.
bool OggEncoder::open(const std::string& path, const OggSettings& settings, std::string& error) {
    auto state = std::make_unique<State>();
    state->path = path;
    state->channels = settings.channels;
    vorbis_info_init(&state->info);
    vorbis_comment_init(&state->comment);
    if (settings.channels < 1 ||
        vorbis_encode_init_vbr(&state->info, settings.channels, settings.rate, settings.quality) !=
            0) {
        error = "the Vorbis encoder refuses " + std::to_string(settings.channels) +
                " channels at " + std::to_string(settings.rate) + " Hz";
        return false;
    }
    // Opened only after the settings are accepted, so refused settings do not truncate an existing
    // file.
    state->file = std::fopen(path.c_str(), "wb");
    if (state->file == nullptr) {
        error = "cannot create " + path;
        return false;
    }
    vorbis_analysis_init(&state->dsp, &state->info);
    vorbis_block_init(&state->dsp, &state->block);
    state->analysis_ready = true;
    ogg_stream_init(&state->stream, settings.serial);
    state->stream_ready = true;

    ogg_packet header;
    ogg_packet header_comment;
    ogg_packet header_code;
    vorbis_analysis_headerout(&state->dsp, &state->comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&state->stream, &header);
    ogg_stream_packetin(&state->stream, &header_comment);
    ogg_stream_packetin(&state->stream, &header_code);
    // The headers get pages of their own, so audio starts on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&state->stream, &page) != 0) {
        if (!state->write_page(page)) {
            error = "cannot write " + path;
            return false;
        }
    }
    m_state = std::move(state);
    return true;
}

// Queues the samples and encodes only full chunks, so the split the analysis sees does not depend
// on how the caller divides its blocks.
bool OggEncoder::write(std::span<const float> samples, std::string& error) {
    if (!m_state) {
        error = "the Ogg encoder is not open";
        return false;
    }
    const auto channels = static_cast<std::size_t>(m_state->channels);
    if (samples.size() % channels != 0) {
        error = "a block of samples that is not whole frames";
        return false;
    }
    std::vector<float>& pending = m_state->pending;
    pending.insert(pending.end(), samples.begin(), samples.end());
    // Whole chunks, counted in frames: 5000 stereo frames are 10000 samples, 10000 / 8192 = 1, so
    // 4096 frames go on and 904 wait.
    const std::size_t whole = pending.size() / (chunk_frames * channels) * chunk_frames;
    if (whole == 0) {
        return true;
    }
    const bool ok = analyse(std::span<const float>(pending).first(whole * channels), error);
    // The span passed to analyse points into this vector, so the samples may be removed only
    // afterwards.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole * channels));
    return ok;
}

// Hands whole frames to the analysis, `chunk_frames` at a time.
bool OggEncoder::analyse(std::span<const float> samples, std::string& error) {
    const auto channels = static_cast<std::size_t>(m_state->channels);
    const std::size_t frames = samples.size() / channels;
    for (std::size_t done = 0; done < frames;) {
        const std::size_t count = std::min(chunk_frames, frames - done);
        // Asked for anew for each chunk, since the library may move its buffer. It holds one array
        // per channel, hence the de-interleaving below.
        float** buffer = vorbis_analysis_buffer(&m_state->dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t c = 0; c < channels; ++c) {
                buffer[c][i] = samples[(done + i) * channels + c];
            }
        }
        vorbis_analysis_wrote(&m_state->dsp, static_cast<int>(count));
        done += count;
        if (!drain(error)) {
            return false;
        }
    }
    return true;
}

// Encodes the leftover frames as one last short chunk, marks the end, then drains and flushes.
// With nothing left over, analyse makes no calls, which matters because a count of 0 is itself the
// end mark.
bool OggEncoder::finish(std::string& error) {
    if (!m_state) {
        error = "the Ogg encoder is not open";
        return false;
    }
    bool ok = analyse(m_state->pending, error);
    vorbis_analysis_wrote(&m_state->dsp, 0);  // end of stream
    ok = ok && drain(error);
    ogg_page page;
    // drain takes pages as they fill; flush forces out what remains in a partly filled one.
    while (ok && ogg_stream_flush(&m_state->stream, &page) != 0) {
        ok = m_state->write_page(page);
    }
    // Closing can fail while buffered bytes are written, so its result counts. The pointer is
    // cleared to keep the destructor from closing the file again.
    const bool closed = std::fclose(m_state->file) == 0;
    m_state->file = nullptr;
    if (ok && !closed) {
        ok = false;
    }
    if (!ok && error.empty()) {
        error = "cannot write " + m_state->path;
    }
    // The encoder ends up closed on success and failure alike; it can then be opened again.
    m_state.reset();
    return ok;
}

// Encodes every block the analysis has ready and writes the pages it fills.
bool OggEncoder::drain(std::string& error) {
    State& s = *m_state;
    // Blocks become packets and packets become pages, each loop emptying its stage before more
    // input arrives. One packet may fill no page or several.
    while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1) {
        vorbis_analysis(&s.block, nullptr);
        vorbis_bitrate_addblock(&s.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&s.dsp, &packet) == 1) {
            ogg_stream_packetin(&s.stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&s.stream, &page) != 0) {
                if (!s.write_page(page)) {
                    error = "cannot write " + s.path;
                    return false;
                }
            }
        }
    }
    return true;
}

// Stops at the first step that fails; the encoder's destructor then releases the file.
bool write_ogg_vorbis(const std::string& path, std::span<const float> samples,
                      const OggSettings& settings, std::string& error) {
    OggEncoder encoder;
    return encoder.open(path, settings, error) && encoder.write(samples, error) &&
           encoder.finish(error);
}

}  // namespace qs::media
