// Ogg Vorbis encoding through libvorbisenc (see ogg_writer.h).
#include "tools/songgen/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

namespace qs::songs {

// Samples pass through libvorbis in stages, from analysis buffer to block to packet to page, and
// each finished page is written at once. An odd trailing sample is dropped because only whole
// frames are counted.
bool write_ogg(const std::string& path, const std::vector<float>& stereo, float quality, int serial,
               std::string& error) {
    // The smart pointer closes the file on every return path below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, 44100, quality) != 0) {
        // Only the info struct has been set up by now, so it is all this exit must release.
        vorbis_info_clear(&info);
        error = "vorbis encoder setup failed";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "quibblestomp songgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    // Latches the first failed write: later pages are skipped, but encoding runs on so the cleanup
    // below is still reached.
    bool ok = true;
    auto write_page = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file.get()) ==
                       static_cast<std::size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file.get()) ==
                       static_cast<std::size_t>(page.body_len);
    };
    {
        ogg_packet header, header_comment, header_code;
        // A Vorbis stream must open with these three packets, in this order.
        vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &header_comment);
        ogg_stream_packetin(&stream, &header_code);
        // Flushing forces out a partly filled page, so the audio starts on a fresh page as Ogg
        // Vorbis requires.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) write_page(page);
    }

    const std::size_t frames = stereo.size() / 2;
    constexpr std::size_t chunk = 4096;
    bool at_end = false;
    // The loop ends on the end-of-stream page, not on the last sample: 10,000 frames go in as
    // 4096, 4096, 1808 and then 0.
    for (std::size_t pos = 0; !at_end;) {
        const std::size_t n = std::min(chunk, frames - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // The encoder wants one array per channel, so the interleaved pairs are split here.
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = stereo[(pos + i) * 2];
                buffer[1][i] = stereo[(pos + i) * 2 + 1];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is passed because the bitrate manager hands the packets out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    write_page(page);
                    if (ogg_page_eos(&page)) at_end = true;
                }
            }
        }
    }
    // Teardown runs in reverse order of setup; the info struct goes last because the encoder state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace qs::songs
