// The 16-bit PCM WAV writer (see wav_write.h).
#include "engine/audio/wav_write.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

namespace qs {
namespace {

// Builds the header and the sample bytes in memory through helpers that append little-endian
// values, and only then opens the file and writes both. The bytes are picked by shifts, so their
// order does not depend on the host. Audio too long for the format's 32-bit size fields is refused
// before the file is opened, which leaves an existing file at that path as it was.
void put_u16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

bool write_wav_file(const std::string& path, std::span<const std::int16_t> samples, int channels,
                    int rate, std::string& error)
{
    // Bytes between the RIFF size field and the samples: 4 for WAVE, 24 for the fmt chunk, 8 for
    // the tag and size of the data chunk.
    constexpr std::uint32_t header_bytes = 36;
    const std::uint64_t data_bytes = static_cast<std::uint64_t>(samples.size()) * 2;
    if (data_bytes > std::numeric_limits<std::uint32_t>::max() - header_bytes) {
        error = "too much audio for one WAV file";
        return false;
    }
    std::vector<std::uint8_t> header;
    put_tag(header, "RIFF");
    put_u32(header, header_bytes + static_cast<std::uint32_t>(data_bytes));
    put_tag(header, "WAVE");
    put_tag(header, "fmt ");
    put_u32(header, 16);
    put_u16(header, 1);  // PCM
    put_u16(header, static_cast<std::uint32_t>(channels));
    put_u32(header, static_cast<std::uint32_t>(rate));
    // Bytes per second: 44,100 Hz stereo gives 44100 * 2 * 2 = 176,400.
    put_u32(header, static_cast<std::uint32_t>(rate * channels * 2));
    put_u16(header, static_cast<std::uint32_t>(channels * 2));
    put_u16(header, 16);
    put_tag(header, "data");
    put_u32(header, static_cast<std::uint32_t>(data_bytes));

    std::vector<std::uint8_t> body;
    body.reserve(samples.size() * 2);
    for (const std::int16_t sample : samples) {
        put_u16(body, static_cast<std::uint16_t>(sample));  // little-endian two's complement
    }

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = std::generic_category().message(errno);
        return false;
    }
    // The flush pushes buffered bytes out while an error can still be reported; the result of the
    // later fclose is not looked at.
    if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size() ||
        std::fwrite(body.data(), 1, body.size(), file.get()) != body.size() ||
        std::fflush(file.get()) != 0) {
        error = std::generic_category().message(errno);
        return false;
    }
    return true;
}

}  // namespace qs
