#include "platform/XkbKeyboardLayout.h"
#include "settings/KeyTables.h"
#include "tests/support/XvfbServer.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace oblen {
namespace {

TEST(XkbKeyboardLayout, CharactersFollowTheLayout) {
    struct Case {
        const char* layout;
        uint8_t virtualKey;
        std::string label;
    };
    const Case cases[] = {
        {"us", 89, "Y"}, {"us", 186, ";"},        {"us", 222, "'"},
        {"de", 89, "Z"}, {"de", 186, "\xC3\x96"}, {"de", 192, "^"} /* a dead key */,
        {"fr", 81, "A"}, {"fr", 49, "&"},         {"us", 13, "Enter"},
    };
    for (const auto& c : cases) {
        const auto layout = XkbKeyboardLayout::fromNames(c.layout);
        ASSERT_TRUE(layout) << c.layout;
        EXPECT_EQ(ShortKeyLabel(c.virtualKey, *layout), c.label)
            << c.layout << " " << int(c.virtualKey);
    }
    EXPECT_FALSE(XkbKeyboardLayout::fromNames("no-such-layout"));
}

TEST(XkbKeyboardLayout, TheXServersLayoutIsUsed) {
    test::XvfbServer server;
    ASSERT_TRUE(server.running());
    const std::string command = "setxkbmap -display " + server.display() + " de";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto layout = XkbKeyboardLayout::fromDisplay(server.display().c_str());
    ASSERT_TRUE(layout);
    EXPECT_EQ(ShortKeyLabel(89, *layout), "Z");
    EXPECT_FALSE(XkbKeyboardLayout::fromDisplay(":999"));
}

} // namespace
} // namespace oblen
