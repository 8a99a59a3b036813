// WAV writing with libsndfile, to a file or to memory through its virtual
// I/O (see wav_write.h).
#include "engine/media/wav_write.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

namespace qs::media {
namespace {

// A growing byte buffer that libsndfile writes into (it seeks back to patch
// the header sizes when the file is closed).
struct MemoryFile {
    // Borrowed, not owned: encode_wav() points this at its caller's vector, which must stay alive
    // until the handle is closed, because closing still writes through it.
    std::vector<std::uint8_t>* bytes;
    sf_count_t at = 0;
};

sf_count_t memory_length(void* user) { return static_cast<MemoryFile*>(user)->bytes->size(); }

// SEEK_SET falls to the last case, base 0. A target before the start is refused and the position
// stays as it was; one past the end is allowed, and a later write fills the gap with zeros.
sf_count_t memory_seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_CUR   ? file->at
                            : whence == SEEK_END ? static_cast<sf_count_t>(file->bytes->size())
                                                 : 0;
    if (base + offset < 0) {
        return -1;
    }
    file->at = base + offset;
    return file->at;
}

sf_count_t memory_read(void* ptr, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes->size());
    // Limits the read to what lies between the position and the end: with 44 bytes held, position
    // 40 and count 10, n is 4. Past the end the difference is negative and n becomes 0.
    const sf_count_t n = std::clamp<sf_count_t>(size - file->at, 0, count);
    std::memcpy(ptr, file->bytes->data() + file->at, static_cast<std::size_t>(n));
    file->at += n;
    return n;
}

sf_count_t memory_write(const void* ptr, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto end = static_cast<std::size_t>(file->at + count);
    // The buffer grows only when a write passes its end. Patching a 44-byte header at position 0
    // of a 144-byte buffer overwrites in place and leaves the size at 144.
    if (file->bytes->size() < end) {
        file->bytes->resize(end);
    }
    std::memcpy(file->bytes->data() + file->at, ptr, static_cast<std::size_t>(count));
    file->at += count;
    return count;
}

sf_count_t memory_tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

SF_INFO pcm16_info(int channels, int rate) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    return info;
}

// Checks what libsndfile would accept, with messages of our own.
bool check_layout(std::span<const std::int16_t> samples, int channels, int rate,
                  std::string& error) {
    // This has to come before the frame check, which divides by channels.
    if (channels < 1 || rate < 1) {
        error = "a WAV file needs at least one channel and a positive rate";
        return false;
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        error = "the samples are not whole frames";
        return false;
    }
    constexpr std::uint64_t header_bytes = 44;
    // Two bytes a sample, held against what a 32-bit size can count once the header is taken off:
    // 4,294,967,295 - 44 leaves 4,294,967,251 bytes, so at most 2,147,483,625 samples pass.
    // Widening to 64 bits first keeps the doubling from wrapping where size_t is 32 bits.
    if (static_cast<std::uint64_t>(samples.size()) * 2 >
        std::numeric_limits<std::uint32_t>::max() - header_bytes) {
        error = "too much audio for one WAV file";
        return false;
    }
    return true;
}

// Writes the samples to an open handle and closes it.
bool write_and_close(SNDFILE* file, std::span<const std::int16_t> samples, std::string& error) {
    const auto count = static_cast<sf_count_t>(samples.size());
    // sf_write_short() counts single samples, not frames, so the whole span's size is the right
    // count; a smaller result means the write was cut short.
    const bool written = sf_write_short(file, samples.data(), count) == count;
    if (!written) {
        // The message has to be fetched before sf_close(), which frees the handle.
        error = sf_strerror(file);
    }
    // Closed whether or not the write worked, so the handle never leaks. A close that fails after
    // a failed write leaves the first, more telling message in place.
    const bool closed = sf_close(file) == 0;
    if (written && !closed) {
        error = "cannot finish the WAV file";
    }
    return written && closed;
}

// Stores the low 32 bits with the lowest byte first, as RIFF sizes need whatever the machine's
// byte order: 0x01020304 becomes 04 03 02 01.
void put_u32(std::uint8_t* at, std::uint64_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// After a write cut short (a full disk): drops the part of a frame that
// reached the file and sets the header's sizes to the whole frames, so what
// was written is a valid, shorter WAV file. The header never grows, so this
// needs no more space.
void trim_to_whole_frames(const std::string& path, int channels) {
    // No O_CREAT: only a file that is still there is mended. Reading is needed as well as writing,
    // since the header is checked before it is changed.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    constexpr std::uint64_t header_bytes = 44;
    std::uint8_t header[header_bytes];
    struct stat info {};
    // The file is changed only if it is a regular one that starts with the plain 44-byte header,
    // "RIFF" at 0 and "data" at 36. Anything else would have its sizes at other offsets, so it is
    // left alone.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) >= header_bytes &&
        ::pread(fd, header, header_bytes, 0) == static_cast<ssize_t>(header_bytes) &&
        std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 36, "data", 4) == 0) {
        // The integer division rounds down to whole frames. For stereo a frame is 4 bytes, so a
        // 151-byte file has 107 bytes after the header, of which 104 are kept.
        const std::uint64_t frame = static_cast<std::uint64_t>(channels) * 2;
        const std::uint64_t data =
            (static_cast<std::uint64_t>(info.st_size) - header_bytes) / frame * frame;
        // The RIFF size leaves out its own first 8 bytes, so 104 bytes of data give 36 + 104 = 140
        // here and 104 in the data size at offset 40.
        put_u32(header + 4, header_bytes - 8 + data);
        put_u32(header + 40, data);
        // The cut comes first, and if it fails the header is not written, so the new sizes are
        // never put on a file that kept its old length.
        if (::ftruncate(fd, static_cast<off_t>(header_bytes + data)) != 0 ||
            ::pwrite(fd, header, header_bytes, 0) != static_cast<ssize_t>(header_bytes)) {
            // Nothing more can be done; the failed write is reported already.
        }
    }
    ::close(fd);
}

}  // namespace

std::unique_ptr<WavStream> WavStream::open(const std::string& path, int channels, int rate,
                                           std::string& error) {
    // With no samples given, only the channel count and rate are tested. This runs before the
    // open, so a bad layout does not empty an existing file; write() also relies on it when it
    // divides by m_channels.
    if (!check_layout({}, channels, rate, error)) {
        return nullptr;
    }
    // Opened here rather than by libsndfile so a failure reads as the system's own reason.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::generic_category().message(errno);
        return nullptr;
    }
    SF_INFO info = pcm16_info(channels, rate);
    // SF_TRUE makes the descriptor part of the stream, so sf_close() closes it too.
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (file == nullptr) {
        ::close(fd);
        // There is no handle to ask, and a null one gives the reason for the last failed open.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WavStream>(new WavStream(file, path, channels));
}

WavStream::~WavStream() {
    // Null after close() or a failed write, so the handle is not closed twice. A stream dropped
    // without close() is still closed here, but a fault at that point goes unreported.
    if (m_file != nullptr) {
        sf_close(m_file);
    }
}

bool WavStream::write(std::span<const std::int16_t> samples, std::string& error) {
    if (m_file == nullptr) {
        error = "the WAV file is closed";
        return false;
    }
    if (samples.size() % static_cast<std::size_t>(m_channels) != 0) {
        error = "the samples are not whole frames";
        return false;
    }
    // The running total covers the whole stream, since each block may be small while the sum is
    // not. A refused block stays counted, so later writes are refused as well; the file remains
    // open for close() to finish.
    m_bytes += static_cast<std::uint64_t>(samples.size()) * 2;
    if (m_bytes > std::numeric_limits<std::uint32_t>::max() - 44) {
        error = "too much audio for one WAV file";
        return false;
    }
    const auto count = static_cast<sf_count_t>(samples.size());
    if (sf_write_short(m_file, samples.data(), count) != count) {
        error = sf_strerror(m_file);
        // Nothing more goes in; what is there is made a whole file.
        sf_close(m_file);
        // Keeps close() and the destructor off the freed handle. The trim must follow sf_close(),
        // which may still write to the file that the trim reopens by path.
        m_file = nullptr;
        trim_to_whole_frames(m_path, m_channels);
        return false;
    }
    return true;
}

bool WavStream::close(std::string& error) {
    // Closing twice, or after a failed write, succeeds with nothing to do, so a caller has to heed
    // write()'s own result.
    if (m_file == nullptr) {
        return true;
    }
    SNDFILE* file = m_file;
    // Cleared before the close is judged, because the handle is gone even when sf_close() reports
    // a fault.
    m_file = nullptr;
    if (sf_close(file) != 0) {
        error = "cannot finish the WAV file";
        trim_to_whole_frames(m_path, m_channels);
        return false;
    }
    return true;
}

bool write_wav(const std::string& path, std::span<const std::int16_t> samples, int channels,
               int rate, std::string& error) {
    // WavStream::open() empties the file, so the samples are checked first and a refused call
    // leaves an earlier file untouched.
    if (!check_layout(samples, channels, rate, error)) {
        return false;
    }
    std::unique_ptr<WavStream> stream = WavStream::open(path, channels, rate, error);
    return stream && stream->write(samples, error) && stream->close(error);
}

bool encode_wav(std::span<const std::int16_t> samples, int channels, int rate,
                std::vector<std::uint8_t>& out, std::string& error) {
    if (!check_layout(samples, channels, rate, error)) {
        return false;
    }
    // Only reached with a good layout, so bad arguments leave `out` as it was; a later failure may
    // leave part of a file in it.
    out.clear();
    MemoryFile memory{&out};
    // Filled by position: length, seek, read, write, tell.
    SF_VIRTUAL_IO io{memory_length, memory_seek, memory_read, memory_write, memory_tell};
    SF_INFO info = pcm16_info(channels, rate);
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (file == nullptr) {
        error = sf_strerror(nullptr);
        return false;
    }
    return write_and_close(file, samples, error);
}

}  // namespace qs::media
