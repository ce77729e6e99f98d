// The pointer settings of page 1 and the DPI stages of page 2, offscreen: what they show of a
// profile, what the user's moves store, and that nothing reaches the files before a command.
#include "config/pages/DpiNumber.h"
#include "tests/config/DeckPagesFixture.h"
#include "tests/support/WaitUntil.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <climits>

namespace oblen {
namespace {

using test::DeckPages;
using test::waitUntil;
using Pointer = DeckPages;
using Stages = DeckPages;

QString sliderName(int identifier) {
    return QStringLiteral("pointerSlider%1").arg(identifier);
}

struct PointerCase {
    int identifier;
    int32_t ProfileRecord::*field;
    int32_t stored;
    int shown; // a stored value outside the range shows as the minimum
    int maximum;
};

const PointerCase kPointerCases[] = {
    {10004, &ProfileRecord::Acceleration, 3, 3, 4},
    {10005, &ProfileRecord::MouseSensitivity, 17, 17, 20},
    {10006, &ProfileRecord::WheelScrollLines, 40, 40, 63},
    {10007, &ProfileRecord::DoubleClickSpeed, 7, 7, 10},
    {10007, &ProfileRecord::DoubleClickSpeed, 0, 1, 10}, // kept by the files' repair
};

TEST_F(Pointer, EachSliderShowsItsFieldAndTheUsersMoveStaysInMemory) {
    for (const PointerCase& c : kPointerCases) {
        SCOPED_TRACE(c.identifier);
        open([&](ProfileRecord& r) { r.*c.field = c.stored; });
        SkinSlider* slider = this->slider(sliderName(c.identifier));
        EXPECT_EQ(slider->value(), c.shown);
        const std::string files = fileBytes();
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(displayed().*c.field, c.maximum);
        QTest::keyClick(slider, Qt::Key_Home);
        EXPECT_EQ(displayed().*c.field, 1);
        EXPECT_EQ(fileBytes(), files) << "a slider changes memory only";
    }
}

TEST_F(Pointer, ThePointerSpeedTheAgentReportsShows) {
    open();
    m_session.onPointerSpeedTakenOver(18);
    EXPECT_EQ(slider(sliderName(10005))->value(), 18);
}

TEST_F(Pointer, ThePollingBoxOfEachRateAndOneForAnyOther) {
    const std::pair<int32_t, int> rates[] = {{8, 0}, {4, 1}, {2, 2}, {1, 3}, {3, 1}, {0, 1}};
    for (const auto& [rate, box] : rates) {
        SCOPED_TRACE(rate);
        open([rate = rate](ProfileRecord& r) { r.PollingRate = rate; });
        EXPECT_EQ(checked("pollingBox", 4), std::vector<int>{box});
        EXPECT_EQ(displayed().PollingRate, rate) << "showing is not storing";
    }
}

TEST_F(Pointer, AClickedPollingBoxStoresItsRateAndIsTheOnlyOneChecked) {
    open();
    const std::string files = fileBytes();
    for (const auto& [box, rate] : std::vector<std::pair<int, int32_t>>{{0, 8}, {2, 2}, {2, 2}}) {
        click(QStringLiteral("pollingBox%1").arg(box));
        EXPECT_EQ(displayed().PollingRate, rate);
        EXPECT_EQ(checked("pollingBox", 4), std::vector<int>{box});
    }
    EXPECT_EQ(fileBytes(), files);
}

TEST_F(Pointer, ThePollingRateTheAgentReportsShows) {
    open();
    // 3 and 0 (a rate with no code): no rate, so 500 Hz.
    const std::pair<int, int> reports[] = {{8, 0}, {1, 3}, {3, 2}, {4, 1}, {0, 2}};
    for (const auto& [rate, box] : reports) {
        SCOPED_TRACE(rate);
        m_session.onPollingRateChangedOnMouse(rate);
        EXPECT_EQ(checked("pollingBox", 4), std::vector<int>{box});
    }
}

// The labels above the sliders name them; the button rows come before them.
TEST_F(Pointer, TabReachesTheSlidersThenTheBoxes) {
    open();
    EXPECT_EQ(tabOrderFrom("tab4"),
              (QStringList{"Left click", "Right click", "Middle click", "Back", "Forward", "DPI up",
                           "DPI cycle", "Scroll up", "Scroll down", "Pointer acceleration",
                           "Pointer speed", "Wheel scroll lines", "Double-click speed", "125",
                           "250", "500", "1000"}));
}

// Page 2. The third stage (index 2) is the one each case sets.
struct CodeCase {
    int32_t code;
    int position; // 1 at the top
    const char* shown;
};

const CodeCase kCodes[] = {
    {1, 92, "200"},
    {47, 46, "4800"},
    {61, 32, "6200"},
    {62, 31, "6400"},
    {92, 1, "12400"},
    // Codes no position stands for show at the top (0 is not among them: the files' repair
    // replaces it).
    {-5, 1, "-400"},
    {93, 1, "12600"},
    {INT32_MAX, 1, "429496723400"},
};

TEST_F(Stages, EachCodeShowsAtItsPositionWithItsDpiNumber) {
    for (const bool locked : {true, false}) {
        for (const CodeCase& c : kCodes) {
            SCOPED_TRACE(std::to_string(c.code) + (locked ? " locked" : " unlocked"));
            open(
                [&](ProfileRecord& r) {
                    r.DPIStageValue[2] = {1, c.code, c.code, locked ? 1 : 0};
                },
                2);
            SkinSlider* linked = slider("stageSlider10020");
            SkinSlider* x = slider("stageSlider10010");
            SkinSlider* y = slider("stageSlider10015");
            EXPECT_EQ(shown(linked), locked);
            EXPECT_EQ(shown(x), !locked);
            EXPECT_EQ(shown(y), !locked);
            for (SkinSlider* s : {linked, x, y}) {
                EXPECT_EQ(s->value(), c.position) << s->objectName().toStdString();
            }
            EXPECT_EQ(control<SkinLabel>("stageValue2")->text(), c.shown);
        }
    }
}

struct MoveCase {
    const char* name;
    bool locked;
    const char* slider;
    Qt::Key key; // Home: the top, End: the bottom
    int32_t x, y;
    const char* shown;
};

// The stage starts at X 10 and Y 20.
const MoveCase kMoves[] = {
    {"linked to the top", true, "stageSlider10020", Qt::Key_Home, 92, 92, "12400"},
    {"linked to the bottom", true, "stageSlider10020", Qt::Key_End, 1, 1, "200"},
    {"X to the top", false, "stageSlider10010", Qt::Key_Home, 92, 20, "12400"},
    {"Y to the bottom", false, "stageSlider10015", Qt::Key_End, 10, 1, "1100"},
};

TEST_F(Stages, AMovedSliderStoresItsCodeInMemoryAndShowsTheNumberOfX) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        open([&](ProfileRecord& r) { r.DPIStageValue[2] = {1, 10, 20, c.locked ? 1 : 0}; }, 2);
        const std::string files = fileBytes();
        QTest::keyClick(slider(c.slider), c.key);
        const DpiStage& stage = displayed().DPIStageValue[2];
        EXPECT_EQ(stage.ValueX, c.x);
        EXPECT_EQ(stage.ValueY, c.y);
        EXPECT_EQ(control<SkinLabel>("stageValue2")->text(), c.shown);
        EXPECT_EQ(fileBytes(), files);
    }
}

std::vector<int32_t> flags(const ProfileRecord& r) {
    std::vector<int32_t> on;
    for (int k = 0; k < 5; ++k) {
        on.push_back(r.DPIStageValue[k].Enabled);
    }
    return on;
}

struct TypedCase {
    const char* name;
    bool locked;
    const char* typed;
    Qt::Key end;
    int32_t x, y;
    const char* shown;
};

// The stage starts at X 10 (1100 DPI) and Y 20 (2100 DPI).
const TypedCase kTyped[] = {
    {"a DPI the stage can have", false, "800", Qt::Key_Return, 7, 20, "800"},
    {"the nearest below 6200", false, "3333", Qt::Key_Enter, 32, 20, "3300"},
    {"the nearest above, in steps of 200", false, "7050", Qt::Key_Return, 65, 20, "7000"},
    {"halfway: the lower", false, "6500", Qt::Key_Return, 62, 20, "6400"},
    {"beyond the top", false, "99999", Qt::Key_Return, 92, 20, "12400"},
    {"below the bottom", false, "0", Qt::Key_Return, 1, 20, "200"},
    {"a locked stage takes it on both axes", true, "800", Qt::Key_Return, 7, 7, "800"},
    {"Escape drops it", false, "800", Qt::Key_Escape, 10, 20, "1100"},
    {"nothing typed changes nothing", false, "", Qt::Key_Return, 10, 20, "1100"},
};

TEST_F(Stages, ATypedDpiTakesTheNearestAStageCanHaveAndMovesTheSlider) {
    for (const TypedCase& c : kTyped) {
        SCOPED_TRACE(c.name);
        open([&](ProfileRecord& r) { r.DPIStageValue[2] = {1, 10, 20, c.locked ? 1 : 0}; }, 2);
        auto* number = control<DpiNumber>("stageValue2");
        QTest::mouseClick(number, Qt::LeftButton);
        QLineEdit* edit = number->edit();
        ASSERT_NE(edit, nullptr) << "a click opens the edit";
        EXPECT_EQ(edit->text(), "1100");
        EXPECT_TRUE(edit->hasSelectedText()) << "typing replaces the number";
        edit->del();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, c.end);
        EXPECT_EQ(number->edit(), nullptr) << "closed";
        const DpiStage& stage = displayed().DPIStageValue[2];
        EXPECT_EQ(stage.ValueX, c.x);
        EXPECT_EQ(stage.ValueY, c.y);
        EXPECT_EQ(number->text(), c.shown);
        const char* moved = c.locked ? "stageSlider10020" : "stageSlider10010";
        EXPECT_EQ(slider(moved)->value(), 93 - c.x) << "the slider moved there";
    }
}

TEST_F(Stages, EnterOnAStagesNumberOpensItsEditAndTheNumberKeepsTheFocus) {
    open({}, 2);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get())) << "focus needs an active window";
    auto* number = control<DpiNumber>("stageValue0");
    number->setFocus(Qt::TabFocusReason);
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_NE(number->edit(), nullptr);
    EXPECT_TRUE(number->edit()->hasFocus());
    QTest::keyClicks(number->edit(), QStringLiteral("1600"));
    QTest::keyClick(number->edit(), Qt::Key_Return);
    EXPECT_EQ(displayed().DPIStageValue[0].ValueX, 15);
    EXPECT_TRUE(number->hasFocus()) << "Tab goes on from where it was";
}

TEST_F(Stages, AtLeastOneStageStaysOn) {
    struct Case {
        std::vector<int32_t> before;
        int clicked;
        std::vector<int32_t> after;
    };
    const Case cases[] = {
        {{1, 0, 0, 0, 0}, 0, {1, 0, 0, 0, 0}}, // the last one on: its button flips back
        {{1, 1, 0, 0, 0}, 1, {1, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 1}, 0, {1, 0, 0, 0, 1}},
        {{1, 1, 1, 1, 1}, 4, {1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        open(
            [&](ProfileRecord& r) {
                for (int k = 0; k < 5; ++k) {
                    r.DPIStageValue[k].Enabled = c.before[k];
                }
            },
            2);
        click(QStringLiteral("stage%1").arg(c.clicked));
        EXPECT_EQ(flags(displayed()), c.after);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(button(QStringLiteral("stage%1").arg(k))->isChecked(), c.after[k] == 1) << k;
        }
    }
}

TEST_F(Stages, ASwitchedStageShowsOnItsSliderAtTheNextRefresh) {
    open({}, 2);
    SkinSlider* linked = slider("stageSlider10019");
    ASSERT_TRUE(linked->isEnabled());
    click("stage1");
    EXPECT_TRUE(linked->isEnabled()) << "not at the click";
    showPage(1);
    showPage(2);
    EXPECT_FALSE(linked->isEnabled());
    click("stage1");
    showPage(1);
    showPage(2);
    EXPECT_TRUE(linked->isEnabled());
}

TEST_F(Stages, LockingGivesXTheValueOfYAndOneSliderUnlockingOneForEachAxis) {
    open([](ProfileRecord& r) { r.DPIStageValue[3] = {1, 10, 61, 0}; }, 2);
    SkinButton* lock = button("lock3");
    EXPECT_FALSE(shown(lock)) << "a lock is changed only through the files";
    ASSERT_FALSE(lock->isChecked());

    lock->click();
    EXPECT_EQ(displayed().DPIStageValue[3], (DpiStage{1, 61, 61, 1}));
    EXPECT_TRUE(shown(slider("stageSlider10021")));
    EXPECT_FALSE(shown(slider("stageSlider10011")));
    EXPECT_EQ(slider("stageSlider10021")->value(), 93 - 61);
    EXPECT_EQ(control<SkinLabel>("stageValue3")->text(), "6200");

    QTest::keyClick(slider("stageSlider10021"), Qt::Key_End);
    lock->click();
    EXPECT_EQ(displayed().DPIStageValue[3], (DpiStage{1, 1, 1, 0}));
    EXPECT_FALSE(shown(slider("stageSlider10021")));
    EXPECT_TRUE(shown(slider("stageSlider10011")));
    EXPECT_TRUE(shown(slider("stageSlider10016")));
}

TEST_F(Stages, TheCurrentStageShowsAnyStageTheAgentReports) {
    open({}, 2);
    auto* label = control<SkinLabel>("currentStage");
    for (const auto& [stage, shown] : {std::pair<int, const char*>{4, "Current Stage : 5"},
                                       {INT32_MAX, "Current Stage : 2147483648"}}) {
        m_session.onDpiStageChangedOnMouse(stage);
        EXPECT_EQ(label->text(), shown);
    }
}

TEST_F(Stages, TabReachesEachStagesButtonThenItsSliders) {
    open([](ProfileRecord& r) { r.DPIStageValue[1].Locked = 0; }, 2);
    EXPECT_EQ(tabOrderFrom("tab4"),
              (QStringList{"Stage 1", "Stage 1 resolution", "500", "Stage 2",
                           "Stage 2 X resolution", "Stage 2 Y resolution", "1000", "Stage 3",
                           "Stage 3 resolution", "2000", "Stage 4", "Stage 4 resolution", "3000",
                           "Stage 5", "Stage 5 resolution", "6200"}));
    EXPECT_EQ(control<DpiNumber>("stageValue0")->accessibleDescription(), "Stage 1 DPI")
        << "what the number is";
    auto* accessible = QAccessible::queryAccessibleInterface(slider("stageSlider10018"));
    EXPECT_EQ(accessible->text(QAccessible::Description), "500") << "the slider's DPI number";
}

TEST_F(Stages, AScreenReaderHearsAndSetsDpiGrowingAsTheDpiDoes) {
    open([](ProfileRecord& r) { r.DPIStageValue[2] = {1, 4, 4, 1}; }, 2);
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(slider("stageSlider10020"));
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 500);
    EXPECT_EQ(accessible->text(QAccessible::Value), "500 DPI");
    EXPECT_EQ(value->minimumValue().toInt(), 200);
    EXPECT_EQ(value->maximumValue().toInt(), 12400);
    value->setCurrentValue(value->currentValue().toInt() + value->minimumStepSize().toInt());
    EXPECT_EQ(value->currentValue().toInt(), 600) << "one step more is more DPI";
    EXPECT_EQ(displayed().DPIStageValue[2].ValueY, 5);
    value->setCurrentValue(6500);
    EXPECT_EQ(value->currentValue().toInt(), 6400) << "the nearest the stage can have";
}

TEST_F(Pointer, AScreenReaderHearsThePointerSlidersStep) {
    open([](ProfileRecord& r) { r.MouseSensitivity = 10; });
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(slider("pointerSlider10005"));
    EXPECT_EQ(accessible->text(QAccessible::Value), "Step 10 of 20");
    accessible->valueInterface()->setCurrentValue(16);
    EXPECT_EQ(displayed().MouseSensitivity, 16);
}

TEST_F(DeckPages, EditsOfPagesOneAndTwoReachTheFilesWithApply) {
    open();
    startAgent("done");
    m_agent->setConnected(true);
    ASSERT_TRUE(waitUntil([this] { return m_session.devicePresent(); }));
    const std::string files = fileBytes();
    QTest::keyClick(slider(sliderName(10006)), Qt::Key_End);
    click("pollingBox0");
    showPage(2);
    QTest::keyClick(slider("stageSlider10022"), Qt::Key_Home);
    EXPECT_EQ(fileBytes(), files);
    EXPECT_TRUE(m_agent->calls().empty());

    click("apply");
    ASSERT_EQ(m_agent->calls(), std::vector<std::string>{"WriteAll"});
    const ProfileRecord written = m_agent->filesAt(1).profiles[1];
    EXPECT_EQ(written.WheelScrollLines, 63);
    EXPECT_EQ(written.PollingRate, 8);
    EXPECT_EQ(written.DPIStageValue[4], (DpiStage{1, 92, 92, 1}));
    EXPECT_EQ(filesNow(), m_session.profiles());
}

} // namespace
} // namespace oblen
