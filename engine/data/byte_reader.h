// A bounds-checked little-endian reader over one chunk of the packed block.
// Every read past the end throws BlockError naming the chunk, so the loader's
// record parsers stay straight-line code and can never read out of bounds.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

namespace qs {

// A fault in the block: its message is the loader's one-line error.
class BlockError : public std::runtime_error {
public:
    // `chunk` names where the fault lies, `what` says what is wrong.
    BlockError(const std::string& chunk, const std::string& what)
        : std::runtime_error(chunk + ": " + what) {}
};

class ByteReader {
public:
    // Reads `data`, reporting faults as belonging to chunk `tag`.
    ByteReader(std::span<const std::uint8_t> data, std::string tag)
        : m_data(data), m_tag(std::move(tag)) {}

    // Bytes not yet read.
    std::size_t remaining() const { return m_data.size() - m_pos; }
    // Current offset inside the chunk.
    std::size_t position() const { return m_pos; }
    // The chunk's tag, for messages.
    const std::string& tag() const { return m_tag; }

    // Throws unless `count` records of at least `record_size` bytes can still follow.
    void expect_records(std::uint32_t count, std::size_t record_size, const char* what) const {
        if (record_size != 0 && count > remaining() / record_size) {
            fail(std::to_string(count) + " " + what + " do not fit in the chunk");
        }
    }

    // The next unsigned 32-bit number.
    std::uint32_t u32() {
        std::uint8_t b[4];
        take(b, 4);
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
               std::uint32_t(b[3]) << 24;
    }
    // The next signed 32-bit number.
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    // The next single-precision float.
    float f32() { return std::bit_cast<float>(u32()); }
    // The next double-precision float.
    double f64() {
        const std::uint64_t lo = u32();
        const std::uint64_t hi = u32();
        return std::bit_cast<double>(lo | hi << 32);
    }
    // `length` raw bytes.
    std::span<const std::uint8_t> bytes(std::size_t length) {
        if (length > remaining())
            fail("runs past the end of the chunk at offset " + std::to_string(m_pos));
        auto out = m_data.subspan(m_pos, length);
        m_pos += length;
        return out;
    }

    // Throws a BlockError for this chunk.
    [[noreturn]] void fail(const std::string& what) const { throw BlockError(m_tag, what); }

private:
    void take(std::uint8_t* out, std::size_t n) {
        if (n > remaining())
            fail("runs past the end of the chunk at offset " + std::to_string(m_pos));
        std::memcpy(out, m_data.data() + m_pos, n);
        m_pos += n;
    }

    std::span<const std::uint8_t> m_data;
    std::string m_tag;
    std::size_t m_pos = 0;
};

}  // namespace qs
