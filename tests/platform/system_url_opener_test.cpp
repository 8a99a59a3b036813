// The URL opener hands the address to the opener program as one argument,
// with no shell in between, and does not wait for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/sdl/system_url_opener.h"

namespace qs {
namespace {

namespace fs = std::filesystem;

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("qs_url_test_" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A stand-in opener that writes its argument count and arguments, after `delay` seconds.
    fs::path write_opener(const std::string& delay) {
        const fs::path script = m_dir / "opener.sh";
        std::ofstream out(script);
        out << "#!/bin/sh\nsleep " << delay << "\n{ echo \"$#\"; printf '%s\\n' \"$@\"; } > \""
            << (m_dir / "args.tmp").string() << "\"\nmv \"" << (m_dir / "args.tmp").string()
            << "\" \"" << (m_dir / "args").string() << "\"\n";
        out.close();
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    // The opener's record once it has finished, or "" after a few seconds.
    std::string wait_for_record() {
        for (int i = 0; i < 500; ++i) {
            if (fs::exists(m_dir / "args")) {
                std::ifstream in(m_dir / "args");
                std::stringstream s;
                s << in.rdbuf();
                return s.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }

    fs::path m_dir;
};

TEST_F(UrlOpenerTest, AddressArrivesAsOneUntouchedArgument) {
    SystemUrlOpener opener(write_opener("0").string());
    const std::string address = "https://example.com/shop?a=1&b=2;touch " +
                                (m_dir / "pwned").string() + " $(id) `id` 'q' \"x\" *";
    opener.open(address.c_str());
    EXPECT_EQ(wait_for_record(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(m_dir / "pwned"));
}

TEST_F(UrlOpenerTest, DoesNotWaitForTheOpener) {
    SystemUrlOpener opener(write_opener("1").string());
    opener.open("https://example.com/");
    // The opener is still asleep when open() has returned.
    EXPECT_FALSE(fs::exists(m_dir / "args"));
    EXPECT_EQ(wait_for_record(), "1\nhttps://example.com/\n");
}

TEST_F(UrlOpenerTest, AMissingOpenerIsReportedNotFatal) {
    SystemUrlOpener opener((m_dir / "no_such_opener").string());
    testing::internal::CaptureStderr();
    opener.open("https://example.com/");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no_such_opener"), std::string::npos) << said;
}

}  // namespace
}  // namespace qs
