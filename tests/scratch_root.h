// The folder a test process writes its scratch files into: one per process
// under the test temp dir, removed when the process ends unless a test
// failed, so that test runs leave nothing behind but what a failure may need
// looking into.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace qs::test {

inline const std::filesystem::path& scratch_root() {
    struct Root {
        std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                     ("qs_tests_" + std::to_string(::getpid()));
        ~Root() {
            if (::testing::UnitTest::GetInstance()->Passed()) {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        }
    };
    static const Root root;
    return root.path;
}

}  // namespace qs::test
