#include "settings/ini/IniValue.h"
#include "settings/TextEncoding.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace oblen {
namespace {

TEST(IniValue, LeadingSignedDecimal) {
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 12},
        {"-1", -1},
        {"+7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"-", 0},
        {"", 0},
        {"300", 300},
        {"2147483647", 2147483647},
        {"4294967295", -1},
        {"4294967596", 300},
        {"0x10", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parseLeadingInt(text), expected) << text;
    }
}

TEST(IniValue, FormatsSignedDecimal) {
    EXPECT_EQ(formatInt(-1), "-1");
    EXPECT_EQ(formatInt(0), "0");
    EXPECT_EQ(formatInt(-2147483647 - 1), "-2147483648");
}

TEST(IniValue, BlockIsUppercaseHexWithByteSum) {
    const std::array<uint8_t, 3> bytes{0x0A, 0xFF, 0x02};
    EXPECT_EQ(encodeBlock(bytes), "0AFF020B");
    EXPECT_EQ(encodeBlock(std::span<const uint8_t>{}), "00");
}

TEST(IniValue, BlockAcceptedOnlyWithExactLengthAndChecksum) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"0AFF020B", true},  {"0aff020b", true},  {"0AFF020C", false},
        {"0AFF021B", false}, {"0AFF02", false},   {"0AFF020B00", false},
        {"0AFF020", false},  {"0AFG020B", false}, {"", false},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 3> out{1, 2, 3};
        EXPECT_EQ(decodeBlock(c.text, out), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(out, (std::array<uint8_t, 3>{0x0A, 0xFF, 0x02}));
        } else {
            EXPECT_EQ(out, (std::array<uint8_t, 3>{1, 2, 3})) << "left unchanged";
        }
    }
}

TEST(IniValue, LargeBlocksRoundTrip) {
    std::vector<uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7);
    }
    std::vector<uint8_t> out(1000);
    ASSERT_TRUE(decodeBlock(encodeBlock(bytes), out));
    EXPECT_EQ(out, bytes);
}

TEST(TextEncoding, DecodesBomsAndUtf16) {
    const auto bytes = [](std::initializer_list<int> values) {
        std::vector<std::byte> out;
        for (int v : values) {
            out.push_back(static_cast<std::byte>(v));
        }
        return out;
    };
    EXPECT_EQ(decodeTextFile(bytes({'a', '='})), "a=");
    EXPECT_EQ(decodeTextFile(bytes({0xEF, 0xBB, 0xBF, 'a'})), "a");
    EXPECT_EQ(decodeTextFile(bytes({0xFF, 0xFE, 'a', 0, 0xE9, 0, 0xAC, 0x20})),
              "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(decodeTextFile(bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE})), "\xF0\x9F\x98\x80");
    EXPECT_EQ(decodeTextFile(bytes({0xFF, 0xFE, 0x3D, 0xD8, 'a', 0})), "\xEF\xBF\xBD"
                                                                       "a");
    EXPECT_EQ(decodeTextFile(bytes({0xFF, 0xFE, 'a', 0, 'b'})), "a") << "odd trailing byte";
}

TEST(TextEncoding, TruncatesByUtf16UnitsWithoutSplittingCharacters) {
    EXPECT_EQ(truncateUtf16Units("abcdef", 4), "abcd");
    EXPECT_EQ(truncateUtf16Units("ab", 4), "ab");
    EXPECT_EQ(truncateUtf16Units("a\xC3\xA9z", 2), "a\xC3\xA9");
    EXPECT_EQ(truncateUtf16Units("a\xF0\x9F\x98\x80z", 2), "a") << "a surrogate pair is 2 units";
    EXPECT_EQ(truncateUtf16Units("a\xF0\x9F\x98\x80z", 3), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(truncateUtf16Units("a\xE2\x82", 5), "a\xE2\x82") << "invalid bytes are one unit each";
    EXPECT_EQ(truncateUtf16Units("\xF2\xF2 x", 3), "\xF2\xF2 ");
    EXPECT_EQ(cutText("ab   cd", 4), "ab") << "no blanks left at the end";
    EXPECT_EQ(cutText("ab\tcd", 7), "ab\tcd");
}

TEST(TextEncoding, ReplacesEveryByteThatIsNoWellFormedUtf8) {
    const std::string kBad = "\xEF\xBF\xBD"; // U+FFFD
    const std::pair<std::string, std::string> cases[] = {
        {"plain \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "plain \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFFz", "a" + kBad + "z"},
        {"\xC0\xAF", kBad + kBad},                       // overlong '/'
        {"\xE0\x80\xAF", kBad + kBad + kBad},            // overlong, three bytes
        {"\xED\xA0\x80", kBad + kBad + kBad},            // a surrogate
        {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad}, // above U+10FFFF
        {"\xE2\x82", kBad + kBad},                       // cut short at the end
        {"\xE2\x82z", kBad + kBad + "z"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(replaceInvalidUtf8(in), out) << in;
    }
}

} // namespace
} // namespace oblen
