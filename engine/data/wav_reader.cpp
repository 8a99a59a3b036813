// WAV reading: walks the RIFF chunks, takes the first "fmt " and "data"
// chunks and skips the rest (LIST and the like), honouring the pad byte after
// an odd-sized chunk. Only what the embedded sounds use is accepted.
#include "engine/data/wav_reader.h"

#include <cstring>

namespace qs {
namespace {

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr std::uint16_t format_pcm = 1;
constexpr std::uint16_t format_extensible = 0xFFFE;
// The first bytes of the KSDATAFORMAT_SUBTYPE_PCM GUID of an extensible header.
constexpr std::uint8_t pcm_subtype[16] = {
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Lets each check below set the message and return the empty result in one statement.
std::optional<WavData> fail(std::string& error, const std::string& what) {
    error = what;
    return std::nullopt;
}

}  // namespace

std::optional<WavData> read_wav(std::span<const std::uint8_t> bytes, std::string& error,
                                bool with_samples) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail(error, "not a RIFF/WAVE file");
    }
    const std::uint32_t riff_size = le32(bytes.data() + 4);
    // The RIFF size counts the "WAVE" tag but not the first 8 bytes, hence at least 4 and at most
    // the file size less 8. Bytes after the RIFF chunk are ignored.
    if (riff_size < 4 || riff_size > bytes.size() - 8)
        return fail(error, "RIFF size runs past the end of the file");
    const std::span<const std::uint8_t> body = bytes.subspan(12, riff_size - 4);

    bool have_format = false;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::uint16_t block_align = 0;
    std::optional<std::span<const std::uint8_t>> data;

    std::size_t pos = 0;
    // Stops as soon as both chunks are found, so whatever follows them is not checked. Fewer than
    // 8 bytes left cannot hold a chunk header and end the walk without an error.
    while (pos + 8 <= body.size() && !(have_format && data)) {
        const std::uint8_t* head = body.data() + pos;
        const std::uint32_t size = le32(head + 4);
        // The loop condition guarantees pos + 8 fits in the body, so this subtraction cannot wrap.
        if (size > body.size() - pos - 8)
            return fail(error, "chunk runs past the end of the file");
        const std::span<const std::uint8_t> payload = body.subspan(pos + 8, size);
        if (std::memcmp(head, "fmt ", 4) == 0 && !have_format) {
            if (size < 16)
                return fail(error, "fmt chunk too short");
            std::uint16_t tag = le16(payload.data());
            channels = le16(payload.data() + 2);
            rate = le32(payload.data() + 4);
            block_align = le16(payload.data() + 12);
            bits = le16(payload.data() + 14);
            if (tag == format_extensible) {
                // The subtype GUID takes bytes 24 to 39 of the payload, so the chunk must have 40
                // before it is compared.
                if (size < 40 || std::memcmp(payload.data() + 24, pcm_subtype, 16) != 0) {
                    return fail(error, "extensible format is not PCM");
                }
                // From here an extensible header is treated like a plain PCM one and passes the
                // next check.
                tag = format_pcm;
            }
            if (tag != format_pcm)
                return fail(error, "not PCM (format " + std::to_string(tag) + ")");
            have_format = true;
        } else if (std::memcmp(head, "data", 4) == 0 && !data) {
            // The format has to come first; a file with the two chunks swapped is refused, not
            // reordered.
            if (!have_format)
                return fail(error, "data chunk before the fmt chunk");
            data = payload;
        }
        // Header, payload and pad byte: a 5-byte chunk advances 8 + 5 + 1 = 14. If the final pad
        // byte is missing, pos ends one past the body and the loop condition stops the walk.
        pos += 8 + std::size_t(size) + (size & 1u);
    }
    if (!have_format)
        return fail(error, "no fmt chunk");
    if (!data)
        return fail(error, "no data chunk");
    if (bits != 16)
        return fail(error, std::to_string(bits) + "-bit samples, not 16-bit");
    if (channels != 1 && channels != 2)
        return fail(error, std::to_string(channels) + " channels, not mono or stereo");
    if (rate != 44100)
        return fail(error, "sample rate " + std::to_string(rate) + ", not 44100");
    // A frame is 2 bytes in mono and 4 in stereo. This also ensures the divisor of the next check
    // is not zero.
    if (block_align != channels * 2)
        return fail(error, "block alignment does not match the channels");
    // Ten bytes of stereo leave a remainder of 2 and are refused; an empty data chunk passes and
    // gives no samples.
    if (data->size() % block_align != 0)
        return fail(error, "data ends inside a sample frame");

    WavData out;
    out.channels = channels;
    out.sample_rate = static_cast<int>(rate);
    // Placed after every check, so a faulty file fails the same way with or without samples.
    if (!with_samples)
        return out;
    out.samples.resize(data->size() / 2);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        // Joined as unsigned and then reinterpreted as signed: bytes FF FF give 65535, which
        // becomes -1.
        out.samples[i] = static_cast<std::int16_t>(le16(data->data() + 2 * i));
    }
    return out;
}

}  // namespace qs
