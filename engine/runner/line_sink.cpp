// Checked line output (see line_sink.h).
#include "engine/runner/line_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <system_error>

namespace qs {
namespace {

// Writes lines to a file descriptor or a stream and keeps the first failure in m_error, after
// which write_line refuses further lines. FileLineSink gathers lines in a buffer and writes them
// in blocks, while StreamLineSink passes each one on at once and checks the stream's state.
// Callers must end with finish(): the file sink's destructor closes the descriptor without writing
// out the buffer.
std::string system_reason(int code) { return std::generic_category().message(code); }

class FileLineSink final : public LineSink {
public:
    FileLineSink(int fd, bool regular) : m_fd(fd), m_regular(regular) {}
    ~FileLineSink() override {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool write_line(std::string_view line) override {
        if (!m_error.empty())
            return false;
        m_buffer.append(line);
        m_buffer.push_back('\n');
        // True may mean no more than that the line is buffered; a failure to write it can surface
        // in a later call or in finish().
        return m_buffer.size() < flush_at || flush();
    }

    bool finish() override {
        // A repeated finish() finds the descriptor gone and gives the earlier outcome again.
        if (m_fd < 0)
            return m_error.empty();
        // After a failure nothing more is flushed, but the descriptor is still closed.
        const bool flushed = m_error.empty() && flush();
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (flushed && closed != 0)
            m_error = system_reason(errno);
        return m_error.empty();
    }

private:
    static constexpr std::size_t flush_at = std::size_t{1} << 16;

    // Writes the buffer, which holds whole lines only.
    bool flush() {
        std::size_t done = 0;
        // write() may take only part of the bytes, so the loop goes on from `done`; a call
        // interrupted by a signal is tried again.
        while (done < m_buffer.size()) {
            const ssize_t got = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                m_error = got < 0 ? system_reason(errno) : "nothing could be written";
                cut_back(done);
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        // Advanced only once the whole buffer is out, so after a failure it still marks where this
        // buffer began in the file, which cut_back relies on.
        m_written += static_cast<off_t>(done);
        m_buffer.clear();
        return true;
    }

    // After a write that stopped `done` bytes into the buffer: drops the
    // part of a line that reached the file.
    void cut_back(std::size_t done) {
        if (done == 0 || !m_regular)
            return;
        // With "ab\ncd\n" buffered and 4 bytes written, the last newline is at 2, `whole` is 3,
        // and the file loses the lone "c".
        const std::size_t last = m_buffer.rfind('\n', done - 1);
        const std::size_t whole = last == std::string::npos ? 0 : last + 1;
        if (whole != done && ::ftruncate(m_fd, m_written + static_cast<off_t>(whole)) != 0) {
            // Nothing more can be done; the failed write is reported already.
        }
    }

    int m_fd;
    bool m_regular;
    off_t m_written = 0;  // bytes of whole lines in the file
    std::string m_buffer;
};

class StreamLineSink final : public LineSink {
public:
    explicit StreamLineSink(std::ostream& out) : m_out(out) {}

    bool write_line(std::string_view line) override {
        if (!m_error.empty())
            return false;
        // Cleared first, so a non-zero value in check() does not stem from an earlier call.
        errno = 0;
        m_out << line << '\n';
        return check();
    }

    bool finish() override {
        if (!m_error.empty())
            return false;
        errno = 0;
        m_out.flush();
        return check();
    }

private:
    bool check() {
        if (m_out.good())
            return true;
        m_error = errno != 0 ? system_reason(errno) : "the stream refused the write";
        return false;
    }

    std::ostream& m_out;
};

}  // namespace

std::unique_ptr<LineSink> open_line_file(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = system_reason(errno);
        return nullptr;
    }
    struct stat info {};
    // If fstat fails, the file counts as not regular and is not cut back.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    return std::make_unique<FileLineSink>(fd, regular);
}

std::unique_ptr<LineSink> stream_line_sink(std::ostream& out) {
    return std::make_unique<StreamLineSink>(out);
}

}  // namespace qs
