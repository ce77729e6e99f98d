#include "platform/HostActions.h"
#include "tests/platform/FakeHostServices.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

using Events = std::vector<std::string>;

TEST(HostActions, ActionTable) {
    struct Case {
        int code;
        Events events;
    };
    const auto chord = [](int modifier, int key) {
        const std::string m = std::to_string(modifier), k = std::to_string(key);
        return Events{"press " + m,   "wait 50", "press " + k,  "wait 50",
                      "release " + k, "wait 50", "release " + m};
    };
    const auto single = [](int key) {
        const std::string k = std::to_string(key);
        return Events{"press " + k, "wait 100", "release " + k};
    };
    const Case cases[] = {
        {17, chord(17, 88)}, {18, chord(17, 67)},   {19, chord(17, 86)}, {20, chord(17, 65)},
        {21, chord(17, 70)}, {22, chord(17, 78)},   {23, chord(17, 80)}, {24, chord(17, 83)},
        {25, chord(164, 9)}, {26, chord(164, 115)}, {27, chord(91, 69)}, {28, chord(91, 82)},
        {29, chord(91, 68)}, {30, {"lock"}},        {31, {"browser"}},   {32, single(166)},
        {33, single(167)},   {34, single(169)},     {35, single(168)},   {36, single(114)},
        {37, single(171)},
    };
    for (const auto& c : cases) {
        test::FakeHost host;
        HostServices services = host.services();
        EXPECT_TRUE(HostActions(services).perform(c.code)) << c.code;
        EXPECT_EQ(host.events, c.events) << c.code;
    }
    for (const int code : {0, 16, 39, 46, 100, -1}) {
        test::FakeHost host;
        HostServices services = host.services();
        EXPECT_FALSE(HostActions(services).perform(code)) << code;
        EXPECT_TRUE(host.events.empty()) << code;
    }
}

TEST(HostActions, MailProgramIsThePathBetweenTheQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"\"/usr/bin/thunderbird\" -compose %u", "/usr/bin/thunderbird"},
        {"\"/opt/mail app/bin/mail\"", "/opt/mail app/bin/mail"},
        {"/usr/bin/thunderbird %u", ""},
        {"\"ab\"", "ab"},
        {"\"a\"", ""},
        {"", ""},
        {"\"/no/closing/quote", ""},
    };
    for (const auto& [command, program] : cases) {
        EXPECT_EQ(HostActions::mailProgram(command), program) << command;
    }
    test::FakeHost host;
    host.mail = "\"/usr/bin/evolution\" %u";
    HostServices services = host.services();
    HostActions(services).perform(38);
    EXPECT_EQ(host.events, (Events{"run /usr/bin/evolution"}));
    host.events.clear();
    host.mail = "evolution %u";
    HostActions(services).perform(38);
    EXPECT_TRUE(host.events.empty()) << "an unquoted command opens nothing";
}

} // namespace
} // namespace oblen
