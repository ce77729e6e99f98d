#include "settings/KeyTables.h"

#include <gtest/gtest.h>
#include <set>

namespace oblen {
namespace {

// A layout that produces no characters, so labels come from the tables alone.
class NoCharacters final : public KeyboardLayout {
  public:
    std::optional<char32_t> unshiftedCharacter(uint8_t) const override { return std::nullopt; }
};

class FixedCharacter final : public KeyboardLayout {
  public:
    explicit FixedCharacter(char32_t c) : m_c(c) {}
    std::optional<char32_t> unshiftedCharacter(uint8_t) const override { return m_c; }

  private:
    char32_t m_c;
};

ButtonAssignment combination(std::initializer_list<std::pair<uint8_t, bool>> entries) {
    ButtonAssignment b;
    b.ButtonFunc = 7;
    int i = 0;
    for (const auto& [code, press] : entries) {
        b.KeyData[i * 3] = code;
        b.KeyData[i * 3 + 1] = 5;
        b.KeyData[i * 3 + 2] = press ? 0x80 : 0;
        ++i;
    }
    b.KeyNumber = static_cast<uint8_t>(2 * (i / 2));
    return b;
}

TEST(KeyTables, VirtualKeysAndDeviceCodesTranslateBothWays) {
    const std::tuple<int, std::optional<uint8_t>> toDevice[] = {
        {65, 4},   {90, 29},  {48, 39},  {49, 30},   {13, 40},  {42, 70}, {44, std::nullopt},
        {108, 88}, {93, 101}, {91, 227}, {165, 230}, {220, 49}, {20, 57}, {12, std::nullopt},
    };
    for (const auto& [vk, code] : toDevice) {
        EXPECT_EQ(DeviceCodeOfKey(static_cast<uint8_t>(vk)), code) << vk;
    }
    const std::tuple<int, std::optional<uint8_t>> toKey[] = {
        {70, 42},          {88, 108},  {50, std::nullopt}, {100, std::nullopt},
        {0, std::nullopt}, {224, 162}, {231, 92},
    };
    for (const auto& [code, vk] : toKey) {
        EXPECT_EQ(KeyOfDeviceCode(static_cast<uint8_t>(code)), vk) << code;
    }
    std::set<int> codes;
    int pairs = 0;
    for (int vk = 0; vk < 256; ++vk) {
        if (const auto code = DeviceCodeOfKey(static_cast<uint8_t>(vk))) {
            ++pairs;
            codes.insert(*code);
            EXPECT_EQ(KeyOfDeviceCode(*code), vk) << "no key twice";
        }
    }
    EXPECT_EQ(pairs, 104);
    EXPECT_EQ(codes.size(), 104u);
}

TEST(KeyTables, NamesAndPositions) {
    const NoCharacters layout;
    EXPECT_EQ(ShortKeyLabel(42, layout), "Print");
    EXPECT_EQ(LongNameOfKey(42), "") << "virtual key 42 has no position";
    EXPECT_EQ(KeyPosition(44), 122);
    EXPECT_EQ(LongNameOfKey(44), "PrtScr");
    EXPECT_EQ(ShortKeyLabel(108, layout), "Enter");
    EXPECT_EQ(LongNameOfKey(108), "Num Enter");
    EXPECT_EQ(LongNameOfKey(91), "Win");
    EXPECT_EQ(LongNameOfKey(92), "Win");
    EXPECT_EQ(LongKeyName(84), "\\");
    EXPECT_EQ(LongKeyName(84 + 256), "\\") << "only the low byte counts";
    EXPECT_EQ(LongKeyName(244), "Left Windows");
    EXPECT_EQ(LongKeyName(29), "");
    EXPECT_EQ(KeyPosition(1), 0);
    EXPECT_EQ(ShortKeyLabel(123, layout), "F12");
    EXPECT_EQ(ShortKeyLabel(65, layout), "") << "no character, no label";
}

TEST(KeyTables, ShortLabelOutsideTheTableIsTheUpperCasedCharacter) {
    const UsKeyboardLayout us;
    EXPECT_EQ(ShortKeyLabel(65, us), "A");
    EXPECT_EQ(ShortKeyLabel(49, us), "1");
    EXPECT_EQ(ShortKeyLabel(186, us), ";");
    EXPECT_EQ(ShortKeyLabel(222, us), "'");
    EXPECT_EQ(ShortKeyLabel(65, FixedCharacter(U'\u00e4')), "\xC3\x84");
    EXPECT_EQ(ShortKeyLabel(65, FixedCharacter(U'\u00df')), "\xC3\x9F") << "sharp s has no capital";
    EXPECT_EQ(ShortKeyLabel(65, FixedCharacter(U'\u00f7')), "\xC3\xB7") << "division sign";
    EXPECT_EQ(ShortKeyLabel(65, FixedCharacter(U'z')), "Z");
}

TEST(KeyTables, AssignmentLabels) {
    const UsKeyboardLayout us;
    ButtonAssignment single;
    single.ButtonFunc = 6;
    const std::pair<uint8_t, std::string> singles[] = {{4, "A"},    {70, "Print"}, {88, "Enter"},
                                                       {50, "key"}, {100, "key"},  {0, "key"}};
    for (const auto& [code, label] : singles) {
        single.KeyData[0] = code;
        EXPECT_EQ(AssignmentKeyLabel(single, us), label) << int(code);
    }
    struct Case {
        const char* name;
        ButtonAssignment button;
        std::string label;
    };
    const Case cases[] = {
        {"CtrlShiftA", combination({{224, true}, {225, true}, {4, true}, {4, false}}),
         "Shift + Ctrl + A"},
        {"RightCtrlIsNoModifier", combination({{228, true}, {6, true}, {6, false}, {228, false}}),
         "Right Ctrl"},
        {"AllFourModifiersInFixedOrder",
         combination({{226, true}, {227, true}, {224, true}, {225, true}, {7, true}}),
         "Shift + Ctrl + Win + Alt + D"},
        {"OnlyFirstFiveEntriesCount",
         combination({{224, true}, {224, true}, {224, true}, {224, true}, {224, true}, {4, true}}),
         "Ctrl"},
        {"UnknownCodesSkipped", combination({{224, true}, {50, true}, {224, false}, {50, false}}),
         "Ctrl"},
        {"KeyWithoutLongName", combination({{225, true}, {70, true}, {70, false}, {225, false}}),
         "Shift"},
        {"OneKeyShowsItsLongName", combination({{41, true}, {41, false}}), "ESC"},
        {"OneKeyWithoutPositionShowsShortLabel", combination({{70, true}, {70, false}}), "Print"},
        {"NoKeys", combination({}), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssignmentKeyLabel(c.button, us), c.label) << c.name;
    }
    ButtonAssignment unread = combination({});
    unread.KeyData[0] = 0xFF;
    EXPECT_EQ(AssignmentKeyLabel(unread, us), "");
    ButtonAssignment other;
    other.ButtonFunc = 1;
    other.KeyData[0] = 4;
    EXPECT_EQ(AssignmentKeyLabel(other, us), "");
}

} // namespace
} // namespace oblen
