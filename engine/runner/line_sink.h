// Where the runner's trace lines go, every write checked, the last flush and
// close included. A file's trace always ends at a whole line: lines are
// written whole from a buffer, and when a write fails part-way the file is
// cut back to the last whole line (a pipe or terminal keeps what it got).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace qs {

class LineSink {
public:
    virtual ~LineSink() = default;
    // Adds `line` and a newline; false once a write has failed.
    virtual bool write_line(std::string_view line) = 0;
    // Writes out what is buffered and closes; false when that fails.
    virtual bool finish() = 0;
    // Why the first failed write failed.
    const std::string& error() const { return m_error; }

protected:
    std::string m_error;
};

// Lines to a file created (or emptied) at `path`; null with the reason in
// `error` when it cannot be opened for writing.
std::unique_ptr<LineSink> open_line_file(const std::string& path, std::string& error);

// Lines to a stream (standard output, or a string in tests).
std::unique_ptr<LineSink> stream_line_sink(std::ostream& out);

}  // namespace qs
