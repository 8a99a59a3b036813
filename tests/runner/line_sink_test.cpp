// The trace's checked line output: a write that fails part-way leaves the
// file ending at a whole line, and the failure is reported, not lost.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "engine/runner/line_sink.h"

namespace qs::test {
namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files of this process may not grow past `bytes` while it lives; the write
// that would cross the limit is cut short, the next fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_old_handler);
    }

private:
    rlimit m_old{};
    void (*m_old_handler)(int) = nullptr;
};

TEST(LineSink, FailedWriteLeavesWholeLinesOnly) {
    const std::string path = testing::TempDir() + "line_sink_full.jsonl";
    std::string error;
    std::unique_ptr<LineSink> sink = open_line_file(path, error);
    ASSERT_TRUE(sink) << error;
    const std::string line(99, 'x');  // 100 bytes with its newline
    int written = 0;
    {
        // 1,000,050 bytes: the limit falls in the middle of a line.
        const FileSizeLimit limit(1000050);
        while (written < 20000 && sink->write_line(line))
            ++written;
        EXPECT_FALSE(sink->finish());
    }
    EXPECT_LT(written, 20000);
    EXPECT_NE(sink->error().find("too large"), std::string::npos) << sink->error();
    const std::string text = read_file(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.size() % 100, 0u) << text.size();
    EXPECT_LE(text.size(), 1000050u);
    EXPECT_EQ(text.back(), '\n');
}

TEST(LineSink, WritesEveryLineAndClosesClean) {
    const std::string path = testing::TempDir() + "line_sink_ok.jsonl";
    std::string error;
    std::unique_ptr<LineSink> sink = open_line_file(path, error);
    ASSERT_TRUE(sink) << error;
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(sink->write_line(std::to_string(i)));
    ASSERT_TRUE(sink->finish()) << sink->error();
    std::istringstream lines(read_file(path));
    std::string got;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(std::getline(lines, got));
        EXPECT_EQ(got, std::to_string(i));
    }
    EXPECT_FALSE(std::getline(lines, got));
}

}  // namespace
}  // namespace qs::test
