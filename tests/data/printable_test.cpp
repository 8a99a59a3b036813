// Escaping outside text for one-line messages.
#include <gtest/gtest.h>

#include "engine/data/printable.h"

namespace qs {
namespace {

TEST(Printable, EscapesWhatIsNotPlainText) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"rm_title", "rm_title"},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {"back\\slash", "back\\\\slash"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},  // C1 control (CSI) in UTF-8
        {"\x9b"
         "31m",
         "\\x9b31m"},                         // a lone C1 byte
        {"\xc3", "\\xc3"},                    // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong form
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xff\xfe", "\\xff\\xfe"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printable(c.in), c.out) << c.out;
    }
}

TEST(Printable, CutsLongTextAndSaysItsSize) {
    EXPECT_EQ(printable(std::string(10, 'a'), 4), "aaaa... (10 bytes)");
    EXPECT_EQ(printable(std::string(4, 'a'), 4), "aaaa");
    std::string newlines;
    for (std::size_t n = 0; n < printable_limit / 2; ++n)
        newlines += "\\n";
    EXPECT_EQ(printable(std::string(200000, '\n')), newlines + "... (200000 bytes)");
    EXPECT_EQ(printable("ab\x01z", 3), "ab\\x01... (4 bytes)");  // an escape is not split
}

}  // namespace
}  // namespace qs
