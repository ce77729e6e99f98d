// The functions the button rows' menus offer, and where a menu opens near the screen's edges.
#include "config/session/FunctionMenu.h"
#include "config/session/MenuPlacement.h"
#include "tests/config/AssignmentFixture.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

std::vector<int> ids(const FunctionMenu& menu) {
    std::vector<int> list;
    for (const auto& entry : menu.entries) {
        list.push_back(entry.id);
    }
    return list;
}

std::vector<int> subIds(const FunctionMenu::Entry& entry) {
    std::vector<int> list;
    for (const auto& sub : entry.subEntries) {
        list.push_back(sub.id);
    }
    return list;
}

std::vector<int> range(int first, int last) {
    std::vector<int> list;
    for (int id = first; id <= last; ++id) {
        list.push_back(id);
    }
    return list;
}

class Menus : public ::testing::Test {
  protected:
    test::TempDir m_data;
    MacroLibrary m_library{m_data.path()};
    SkinText m_texts{OBLEN_SKIN_ROOT};
};

TEST_F(Menus, TheFullMenuHasSeventeenEntriesAndSixSubmenus) {
    const FunctionMenu menu = FunctionMenu::full(m_texts, m_library);
    EXPECT_EQ(ids(menu),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100, 12, 13, 14, 15, 54, 16}));
    const std::pair<int, std::vector<int>> submenus[] = {{7, range(17, 24)},  {8, range(25, 38)},
                                                         {9, range(39, 46)},  {10, {100}},
                                                         {12, range(47, 49)}, {14, {50, 51}}};
    int withSubmenu = 0;
    for (const auto& entry : menu.entries) {
        withSubmenu += entry.subEntries.empty() ? 0 : 1;
    }
    EXPECT_EQ(withSubmenu, 6);
    for (const auto& [position, expected] : submenus) {
        EXPECT_EQ(subIds(menu.entries[position]), expected) << position;
    }
    // Each entry says what its function is called; the groups by their own codes.
    EXPECT_EQ(menu.entries[7].text, "Editing keys");
    EXPECT_EQ(menu.entries[7].subEntries[0].text, "Cut (Ctrl+X)");
    EXPECT_EQ(menu.entries[10].text, "Macro");
    EXPECT_EQ(menu.entries[10].subEntries[0].text, "Macro editor...");
    EXPECT_EQ(menu.entries[16].text, "Disabled");
}

TEST_F(Menus, TheMacroSubmenuListsTheLibrarysMacrosBySlot) {
    test::fillLibrary(m_library, {{"Fire"}, {""}, {"Spray"}, {""}, {"Reload"}});
    const FunctionMenu::Entry macros = FunctionMenu::full(m_texts, m_library).entries[10];
    EXPECT_EQ(macros.subEntries,
              (std::vector<FunctionMenu::SubEntry>{
                  {"Macro editor...", 100}, {"Fire", 0}, {"Spray", 2}, {"Reload", 4}}));
}

TEST_F(Menus, TheWheelMenuHasElevenEntriesWithoutSubmenus) {
    const FunctionMenu menu = FunctionMenu::wheel(m_texts);
    EXPECT_EQ(ids(menu), (std::vector<int>{52, 53, 43, 44, 4, 5, 1, 2, 3, 6, 7}));
    for (const auto& entry : menu.entries) {
        EXPECT_TRUE(entry.subEntries.empty()) << entry.id;
        EXPECT_FALSE(entry.text.empty()) << entry.id;
    }
}

TEST_F(Menus, WithoutTextFilesTheEntriesAreThereWithoutTexts) {
    const SkinText none(m_data.path());
    const FunctionMenu menu = FunctionMenu::full(none, m_library);
    ASSERT_EQ(menu.entries.size(), 17u);
    EXPECT_EQ(menu.entries[0].text, "");
    EXPECT_EQ(menu.entries[10].subEntries.size(), 1u);
}

TEST(MenuPlacement, MovesLeftAndUpNearTheScreensEdges) {
    const QSize entry(170, 22);
    const QRect screen(0, 0, 1280, 1000);
    struct Case {
        const char* what;
        QPoint anchor;
        int entries;
        QPoint at;
    };
    const Case cases[] = {
        {"room everywhere", {334, 231}, 17, {334, 231}},
        {"an entry just fits on the right", {1110, 231}, 17, {1110, 231}},
        {"one pixel past the right edge", {1111, 231}, 17, {771, 231}},
        {"all but one entry just fit below", {334, 648}, 17, {334, 648}},
        {"one pixel past the bottom", {334, 649}, 17, {334, 297}},
        {"the wheel menu just fits", {334, 780}, 11, {334, 780}},
        {"the wheel menu past the bottom", {334, 781}, 11, {334, 561}},
        {"both edges", {1200, 990}, 17, {860, 638}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeMenu(c.anchor, entry, c.entries, screen), c.at) << c.what;
    }
    // A second screen to the right: its own edges count.
    EXPECT_EQ(placeMenu({1300, 231}, entry, 17, QRect(1280, 0, 1280, 1000)), QPoint(1300, 231));
    EXPECT_EQ(placeMenu({2500, 231}, entry, 17, QRect(1280, 0, 1280, 1000)), QPoint(2160, 231));
}

} // namespace
} // namespace oblen
