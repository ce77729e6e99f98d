// The lighting page offscreen: the controls each mode shows, the options of a stored pair, and
// every click written into all five profile files before the agent is told.
#include "config/pages/LightingPage.h"
#include "tests/config/DeckPagesFixture.h"

#include <QAccessible>
#include <set>

namespace oblen {
namespace {

using Lighting = test::DeckPages;

constexpr int kModes = 8;
const char kGroups[] = "ABCDE";

QString optionName(char group, int option) {
    return QStringLiteral("option%1%2").arg(QChar(group)).arg(option);
}

// The lighting of all five profiles, which a lighting change writes.
struct LightingKeys {
    int32_t mode;
    std::array<int32_t, kLedColorCount> colours;
    std::array<LedModeState, kLedModeStateCount> pairs;
    bool operator==(const LightingKeys&) const = default;
};
std::array<LightingKeys, kProfileCount> lightingOf(const ProfileSet& set) {
    std::array<LightingKeys, kProfileCount> keys;
    for (int i = 0; i < kProfileCount; ++i) {
        const ProfileRecord& r = set.profiles[i];
        keys[i] = {r.LedMode1, r.LedColor, r.LEDSTATE_INFO};
    }
    return keys;
}

class LightingWithAgent : public Lighting {
  protected:
    // Each click is written and the agent asked: the files the agent found hold the page's
    // lighting and nothing else of memory.
    void expectWrittenAndTold(std::size_t calls) {
        waitForAnswer();
        ASSERT_EQ(m_agent->calls(), std::vector<std::string>(calls, "WriteLighting"));
        const ProfileSet atCall = m_agent->filesAt(static_cast<int>(calls));
        EXPECT_EQ(lightingOf(atCall), lightingOf(m_session.profiles()));
        EXPECT_NE(atCall.profiles[1].WheelScrollLines, 50) << "other edits stay in memory";
    }
    // Opens page 3 with a fresh agent answering as answer says.
    void openWithAgent(const std::function<void(ProfileRecord&)>& change,
                       const std::string& answer = "done") {
        m_agent.reset();
        open(change, 3);
        startAgent(answer);
        // An edit in memory that a lighting change does not write.
        m_session.editDisplayed([](ProfileRecord& r) { r.WheelScrollLines = 50; });
    }
};

struct View {
    std::set<QString> labels; // "text@left,top"
    std::string groups;
    bool colours;
};

const View kViews[kModes] = {
    {{"Colour@108,260", "Brightness@350,260", "Speed@350,381"}, "AB", true},
    {{"Brightness@108,260", "Speed@248,260"}, "CD", false},
    {{"Colour@108,260", "Brightness@350,260"}, "A", true},
    {{"Brightness@108,260", "Speed@248,260"}, "CD", false},
    {{"Brightness@108,260"}, "C", false},
    {{"Brightness@108,260"}, "C", false},
    {{"Colour@108,260", "Brightness@350,260", "Flash rate@350,381"}, "AE", true},
    {{"The lights are off.@108,260"}, "", false},
};

TEST_F(Lighting, EachModeShowsItsLabelsGroupsAndColours) {
    for (int mode = 0; mode < kModes; ++mode) {
        SCOPED_TRACE(mode);
        open([mode](ProfileRecord& r) { r.LedMode1 = mode; }, 3);
        EXPECT_EQ(checked("mode", kModes), std::vector<int>{mode});
        std::set<QString> labels;
        for (const SkinLabel* label : m_window->findChildren<SkinLabel*>()) {
            if (qobject_cast<LightingPage*>(label->parentWidget()) && shown(label)) {
                labels.insert(
                    QStringLiteral("%1@%2,%3").arg(label->text()).arg(label->x()).arg(label->y()));
            }
        }
        EXPECT_EQ(labels, kViews[mode].labels);
        std::string groups;
        for (const char group : std::string(kGroups)) {
            const bool first = shown(button(optionName(group, 0)));
            for (int j = 1; j < 3; ++j) {
                EXPECT_EQ(shown(button(optionName(group, j))), first) << group << j;
            }
            if (first) {
                groups += group;
            }
        }
        EXPECT_EQ(groups, kViews[mode].groups);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(shown(button(QStringLiteral("colour%1").arg(k))), kViews[mode].colours);
        }
    }
}

struct PairCase {
    LedModeState pair;   // first (Extra), second (Level)
    const char* options; // the option checked in A, B, C, D, E
};

const PairCase kPairs[] = {
    {{1, 8}, "00000"}, {{2, 5}, "11111"},  {{3, 2}, "22220"}, // 2 is not on E's scale
    {{3, 1}, "20202"},                                        // nor 1 on B's and D's
    {{0, 0}, "00000"}, {{-1, 9}, "00000"},
};

TEST_F(Lighting, EachGroupChecksTheOptionOfItsValueAndTwinsAgree) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.options);
        open(
            [&](ProfileRecord& r) {
                r.LedMode1 = 6;
                r.LEDSTATE_INFO[6] = c.pair;
            },
            3);
        for (int g = 0; g < 5; ++g) {
            const int option = c.options[g] - '0';
            EXPECT_EQ(checked(QStringLiteral("option%1").arg(QChar(kGroups[g])), 3),
                      std::vector<int>{option})
                << kGroups[g];
        }
    }
}

TEST_F(LightingWithAgent, AModeClickShowsTheModeWithItsOptionsAndWritesIt) {
    openWithAgent([](ProfileRecord& r) {
        r.LedMode1 = 0;
        r.LEDSTATE_INFO[4] = {3, 5};
    });
    click("mode4");
    EXPECT_EQ(displayed().LedMode1, 4);
    EXPECT_EQ(checked("mode", kModes), std::vector<int>{4});
    EXPECT_EQ(checked("optionC", 3), std::vector<int>{2});
    expectWrittenAndTold(1);
    click("mode4"); // the checked one again: still written and told
    EXPECT_EQ(checked("mode", kModes), std::vector<int>{4});
    expectWrittenAndTold(2);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(LightingWithAgent, AColourIsStoredForTheModeShown) {
    const std::tuple<int, int, int32_t> cases[] = {
        {2, 6, 0x00FFFFFF}, {0, 0, 0x000000FF}, {6, 3, 0x00FFFF00}};
    for (const auto& [mode, colour, stored] : cases) {
        SCOPED_TRACE(mode);
        openWithAgent([mode = mode](ProfileRecord& r) { r.LedMode1 = mode; });
        click(QStringLiteral("colour%1").arg(colour));
        EXPECT_EQ(displayed().LedColor[mode], stored);
        expectWrittenAndTold(1);
    }
}

struct OptionCase {
    int mode;
    const char* clicked;
    LedModeState pair;    // afterwards
    const char* twinName; // the twin's option showing the same
};

const OptionCase kOptionClicks[] = {
    {4, "optionC2", {3, 8}, "optionA2"},
    {1, "optionD1", {2, 5}, "optionB1"},
    {0, "optionA0", {1, 8}, "optionC0"},
    {0, "optionB2", {2, 2}, "optionD2"},
    {6, "optionE2", {2, 1}, "optionE2"},
    {0, "optionB0", {2, 8}, "optionD0"}, // the checked one again
};

TEST_F(LightingWithAgent, AnOptionSetsItsValueOfTheModesPairAndItsTwinFollows) {
    for (const OptionCase& c : kOptionClicks) {
        SCOPED_TRACE(c.clicked);
        openWithAgent([&](ProfileRecord& r) {
            r.LedMode1 = c.mode;
            r.LEDSTATE_INFO[c.mode] = {2, 8};
        });
        click(c.clicked);
        EXPECT_EQ(displayed().LEDSTATE_INFO[c.mode], c.pair);
        EXPECT_TRUE(button(c.clicked)->isChecked()) << "a checked option stays checked";
        EXPECT_TRUE(button(c.twinName)->isChecked());
        expectWrittenAndTold(1);
    }
}

TEST_F(LightingWithAgent, AModeAboveSevenFromTheAgentIsStoredAndShowsAsTheFirstAtTheNextRefresh) {
    openWithAgent([](ProfileRecord& r) {
        r.LedMode1 = 2;
        r.LEDSTATE_INFO[5] = {3, 5};
    });
    m_session.onLightingChangedOnMouse(9);
    EXPECT_EQ(displayed().LedMode1, 9);
    EXPECT_EQ(checked("mode", kModes), std::vector<int>{2}) << "the page keeps its mode";
    showPage(1);
    showPage(3);
    EXPECT_EQ(checked("mode", kModes), std::vector<int>{0});
    EXPECT_TRUE(m_agent->calls().empty()) << "a report is not written";

    // A colour then belongs to the mode shown, which the files and the mouse take too.
    click("colour1");
    EXPECT_EQ(displayed().LedMode1, 0);
    EXPECT_EQ(displayed().LedColor[0], 0x0000FF00);
    expectWrittenAndTold(1);

    m_session.onLightingChangedOnMouse(5);
    EXPECT_EQ(checked("mode", kModes), std::vector<int>{5}) << "a mode the page has shows";
    EXPECT_EQ(checked("optionC", 3), std::vector<int>{2}) << "with the options of its pair";
}

TEST_F(Lighting, AModeTheFilesDoNotHoldShowsAsTheFirst) {
    open([](ProfileRecord& r) { r.LedMode1 = -1; }, 3); // a profile read from no file
    EXPECT_EQ(checked("mode", kModes), std::vector<int>{0});
    EXPECT_EQ(displayed().LedMode1, -1) << "showing is not storing";
}

TEST_F(LightingWithAgent, ClicksWhileTheAgentWritesAreNotTakenNorQueued) {
    openWithAgent([](ProfileRecord& r) { r.LedMode1 = 0; }, "slow");
    clickNow("mode1");
    ASSERT_TRUE(m_session.busy()) << "the click did not wait for the agent";
    EXPECT_EQ(filesNow().profiles[1].LedMode1, 1) << "the files come first";
    clickNow("mode5");
    clickNow("mode2");
    EXPECT_EQ(checked("mode", kModes), std::vector<int>{1});
    waitForAnswer();
    EXPECT_EQ(checked("mode", kModes), std::vector<int>{1});
    EXPECT_EQ(displayed().LedMode1, 1);
    EXPECT_EQ(filesNow().profiles[1].LedMode1, 1);
    EXPECT_EQ(m_agent->calls(), std::vector<std::string>{"WriteLighting"});
    click("mode2");
    EXPECT_EQ(displayed().LedMode1, 2) << "a click after the answer is taken";
}

TEST_F(Lighting, TabReachesTheModesColoursAndOptionsInReadingOrder) {
    open([](ProfileRecord& r) { r.LedMode1 = 0; }, 3);
    EXPECT_EQ(
        tabOrderFrom("tab4"),
        (QStringList{"Breathing",    "Colour cycle", "Steady",    "Rainbow wave", "Red",   "Green",
                     "Blue",         "Cyan",         "Yellow",    "Magenta",      "White", "Low",
                     "Medium",       "High",         "Slow",      "Medium",       "Fast",  "Neon",
                     "Colour shift", "Flash",        "Lights off"}));
    auto* mode = QAccessible::queryAccessibleInterface(button("mode0"));
    EXPECT_EQ(mode->role(), QAccessible::RadioButton);
    EXPECT_TRUE(mode->state().checked);
    auto* option = QAccessible::queryAccessibleInterface(button("optionB0"));
    EXPECT_EQ(option->text(QAccessible::Description), "Speed") << "the group's label";
}

} // namespace
} // namespace oblen
