#include "platform/LinuxKeyCodes.h"
#include "settings/KeyTables.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <set>

namespace oblen {
namespace {

TEST(LinuxKeyCodes, EveryKeyTheMouseKnowsHasALinuxKeyAndComesBack) {
    std::set<uint16_t> seen;
    for (int vk = 0; vk < 256; ++vk) {
        if (!DeviceCodeOfKey(static_cast<uint8_t>(vk))) {
            continue;
        }
        const auto linuxKey = linuxKeyOfVirtualKey(static_cast<uint8_t>(vk));
        ASSERT_TRUE(linuxKey) << vk;
        EXPECT_TRUE(seen.insert(*linuxKey).second) << "two keys on Linux key " << *linuxKey;
        EXPECT_EQ(virtualKeyOfLinuxKey(*linuxKey), vk);
    }
}

TEST(LinuxKeyCodes, ModifiersAndSpecialKeys) {
    const std::pair<int, int> cases[] = {
        {160, KEY_LEFTSHIFT}, {161, KEY_RIGHTSHIFT}, {162, KEY_LEFTCTRL}, {163, KEY_RIGHTCTRL},
        {164, KEY_LEFTALT},   {165, KEY_RIGHTALT},   {91, KEY_LEFTMETA},  {92, KEY_RIGHTMETA},
        {16, KEY_LEFTSHIFT},  {17, KEY_LEFTCTRL},    {18, KEY_LEFTALT},   {42, KEY_SYSRQ},
        {44, KEY_SYSRQ},      {108, KEY_KPENTER},    {166, KEY_BACK},     {170, KEY_SEARCH},
        {114, KEY_F3},        {88, KEY_X},           {9, KEY_TAB},        {115, KEY_F4},
    };
    for (const auto& [vk, linuxKey] : cases) {
        EXPECT_EQ(linuxKeyOfVirtualKey(static_cast<uint8_t>(vk)), linuxKey) << vk;
    }
    EXPECT_EQ(virtualKeyOfLinuxKey(KEY_LEFTCTRL), 162) << "the left-hand key, not the generic one";
    EXPECT_EQ(virtualKeyOfLinuxKey(KEY_SYSRQ), 42);
    EXPECT_FALSE(virtualKeyOfLinuxKey(KEY_POWER));
    EXPECT_FALSE(linuxKeyOfVirtualKey(0));
}

} // namespace
} // namespace oblen
