// What the agent tells on the desktop, in the skin's words, and when it keeps quiet: in the
// test's process, on a session bus of its own (dbus-run-session) where a stand-in for the
// configuration program comes and goes.
#include "agent/AgentNotices.h"
#include "agent/DeckWatch.h"
#include "platform/BusNames.h"
#include "settings/NoticeSettings.h"
#include "tests/agent/RecordingNotices.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace oblen {
namespace {

using Kind = DesktopNotice::Kind;

const std::string kOnTheMouse = "Changed on the mouse";

class AgentNoticesTest : public ::testing::Test {
  protected:
    // The notices of one call on a fresh AgentNotices.
    std::vector<DesktopNotice> noticesOf(const std::function<void(AgentNotices&)>& call) {
        test::RecordingNotices recorded;
        AgentNotices notices(OBLEN_INSTALL_FOLDER, m_data.path(), recorded, m_deck);
        call(notices);
        return recorded.shown();
    }

    test::TempDir m_data;
    DeckWatch m_deck;
};

MouseState stage(int index, int dpiX, int dpiY) {
    MouseState state;
    state.connected = true;
    state.activeProfile = 0;
    state.dpiStage = index;
    state.dpiX = dpiX;
    state.dpiY = dpiY;
    return state;
}

TEST_F(AgentNoticesTest, EachChangeReadsAsTheSkinSaysAndWhatTheUserCannotReadIsNotShown) {
    struct Case {
        const char* name;
        std::function<void(AgentNotices&)> call;
        std::optional<DesktopNotice> expected;
    };
    const Case cases[] = {
        {"profile", [](AgentNotices& n) { n.profileChanged(3); },
         DesktopNotice{Kind::MouseChange, "Profile 3", kOnTheMouse}},
        {"stage", [](AgentNotices& n) { n.dpiStageChanged(stage(1, 1600, 1600)); },
         DesktopNotice{Kind::MouseChange, "Stage 2 · 1600 DPI", kOnTheMouse}},
        {"stage, one axis known", [](AgentNotices& n) { n.dpiStageChanged(stage(0, 800, 0)); },
         DesktopNotice{Kind::MouseChange, "Stage 1 · 800 DPI", kOnTheMouse}},
        {"stage, axes differ", [](AgentNotices& n) { n.dpiStageChanged(stage(4, 3200, 1600)); },
         DesktopNotice{Kind::MouseChange, "Stage 5 · 3200 × 1600 DPI", kOnTheMouse}},
        {"rate", [](AgentNotices& n) { n.pollingRateChanged(1000); },
         DesktopNotice{Kind::MouseChange, "Polling rate 1000 Hz", kOnTheMouse}},
        {"rate without a name", [](AgentNotices& n) { n.pollingRateChanged(0); }, std::nullopt},
        {"first lighting mode", [](AgentNotices& n) { n.lightingChanged(0); },
         DesktopNotice{Kind::MouseChange, "Lighting: Breathing", kOnTheMouse}},
        {"last lighting mode", [](AgentNotices& n) { n.lightingChanged(7); },
         DesktopNotice{Kind::MouseChange, "Lighting: Lights off", kOnTheMouse}},
        {"lighting mode unknown", [](AgentNotices& n) { n.lightingChanged(8); }, std::nullopt},
        {"switched for an application",
         [](AgentNotices& n) { n.profileSwitchedFor(4, QStringLiteral("org.example.Game")); },
         DesktopNotice{Kind::MouseChange, "Profile 4", "Switched for org.example.Game"}},
    };
    for (const Case& c : cases) {
        const auto shown = noticesOf(c.call);
        if (c.expected) {
            ASSERT_EQ(shown.size(), 1u) << c.name;
            EXPECT_EQ(shown[0], *c.expected) << c.name;
        } else {
            EXPECT_TRUE(shown.empty()) << c.name;
        }
    }
}

// The switch turns off the changes only: what became of a write is always told.
TEST_F(AgentNoticesTest, TurnedOffTheChangesGoButWritesAreStillTold) {
    ASSERT_TRUE(NoticeSettings(m_data.path()).setMouseChanges(false));
    const auto shown = noticesOf([](AgentNotices& n) {
        n.profileChanged(2);
        n.profileSwitchedFor(2, QStringLiteral("org.example.Game"));
        n.requestFailed(RequestOutcome::NoMouse, QString(), QString());
        n.requestFailed(RequestOutcome::NotWritten, QStringLiteral(":1.42"), QString());
        n.requestFailed(RequestOutcome::FilesUnreadable, QString(),
                        QStringLiteral("cannot read /x/KPProfile2.pfd: larger than 1 MiB"));
        n.unfinishedWriteFinished(RequestOutcome::Done);
        n.unfinishedWriteFinished(RequestOutcome::NotWritten);
    });
    const std::string notWritten =
        "The mouse was unplugged or refused a report. It does not hold the saved settings.";
    const std::vector<DesktopNotice> expected = {
        {Kind::Write, "Mouse not updated",
         "No mouse is connected. The settings are saved, but the mouse does not have them."},
        {Kind::Write, "Mouse not updated", notWritten},
        {Kind::Write, "Mouse not updated", "cannot read /x/KPProfile2.pfd: larger than 1 MiB"},
        {Kind::Write, "Mouse updated",
         "A write that broke off earlier is finished: the mouse holds the saved settings again."},
        {Kind::Write, "Mouse not updated", notWritten},
    };
    EXPECT_EQ(shown, expected);
}

// The configuration window shows the mouse's changes itself while it is in front, and tells of
// its own requests that failed. That holds for a window that was in front before the agent
// started, and ends when the program quits without saying it left the front.
TEST(AgentNoticesDeck, TheConfigurationWindowSpeaksForItself) {
    test::TempDir data;
    test::RecordingNotices recorded;
    auto window = std::make_unique<test::FakeWindow>();
    ASSERT_TRUE(window->ready());
    window->setActive(true);
    const QString deckName = QDBusConnection::sessionBus()
                                 .interface()
                                 ->serviceOwner(QString::fromLatin1(bus::kDeckService))
                                 .value();

    DeckWatch deck;
    AgentNotices notices(OBLEN_INSTALL_FOLDER, data.path(), recorded, deck);
    ASSERT_TRUE(test::waitUntil([&] { return deck.inFront(); })) << "read once at the start";
    EXPECT_EQ(deck.owner(), deckName);
    notices.profileChanged(2);
    notices.requestFailed(RequestOutcome::NoMouse, deckName, QString());
    EXPECT_TRUE(recorded.shown().empty());
    notices.requestFailed(RequestOutcome::NoMouse, QString(), QString());
    EXPECT_EQ(recorded.shown().size(), 1u) << "the agent's own request: the window did not ask";

    window->setActive(false);
    ASSERT_TRUE(test::waitUntil([&] { return !deck.inFront(); }));
    notices.profileChanged(3);
    ASSERT_EQ(recorded.shown().size(), 2u) << "the window is behind another";
    EXPECT_EQ(recorded.shown().back().summary, "Profile 3");

    window->setActive(true);
    ASSERT_TRUE(test::waitUntil([&] { return deck.inFront(); }));
    window.reset();
    ASSERT_TRUE(test::waitUntil([&] { return deck.owner().isEmpty(); }));
    EXPECT_FALSE(deck.inFront()) << "a program that is gone shows nothing";
    notices.profileChanged(4);
    ASSERT_EQ(recorded.shown().size(), 3u);
    EXPECT_EQ(recorded.shown().back().summary, "Profile 4");
}

} // namespace
} // namespace oblen
