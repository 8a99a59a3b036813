// qs_monkey STEPS [SEED]: plays the game with seeded random input for STEPS
// steps in all (see monkey.h) and prints the steps per second; exits 1 at the
// first broken invariant, naming it.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "tests/monkey/monkey.h"

namespace {

template <class T>
bool number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    long long steps = 0;
    std::uint64_t seed = 1;
    if (argc < 2 || argc > 3 || !number(argv[1], steps) || steps < 1 ||
        (argc == 3 && !number(argv[2], seed))) {
        std::fprintf(stderr, "usage: qs_monkey STEPS [SEED]\n");
        return 2;
    }
    const qs::test::MonkeyResult result = qs::test::run_monkey(steps, seed, QS_SONG_DIR);
    std::printf("monkey: %lld steps, seed %llu, %.2f s, %.0f steps per second\n",
                result.steps,
                static_cast<unsigned long long>(seed),
                result.seconds,
                result.seconds > 0 ? result.steps / result.seconds : 0.0);
    if (!result.violation.empty()) {
        std::fprintf(stderr, "monkey: %s\n", result.violation.c_str());
        return 1;
    }
    return 0;
}
