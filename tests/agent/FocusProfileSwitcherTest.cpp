// The switcher between the focus and the mouse, with a mouse of the test's that finishes each
// switch when the test says: the settle time, rules and the default, the configuration
// program's own windows, and switches that wait for the mouse instead of interrupting it.
#include "agent/FocusProfileSwitcher.h"
#include "settings/AppProfileFile.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using namespace std::chrono_literals;

// Runs the event loop for a while.
void spin(std::chrono::milliseconds time) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < time.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

const auto kSettled = FocusProfileSwitcher::kSettle + 60ms;

class FocusSwitching : public ::testing::Test {
  protected:
    FocusSwitching() {
        AppProfileFile file(m_data.path());
        file.setEnabled(true);
        file.setRule("game", 3);
        file.setRule("editor", 2);
        QObject::connect(&m_switcher, &FocusProfileSwitcher::switched,
                         [this](const QString& appId, int profile) {
                             m_switched.push_back(appId.toStdString() + " " +
                                                  std::to_string(profile));
                         });
    }

    FocusProfileSwitcher::Mouse mouse() {
        return {[this] { return m_active; }, [this] { return m_busy; },
                [this](int profile, std::function<void(bool)> done) {
                    m_activations.push_back(profile);
                    m_pending = [this, profile, done = std::move(done)](bool ok) {
                        if (ok) {
                            m_active = profile;
                        }
                        done(ok);
                    };
                }};
    }
    // The mouse finishes the switch it was asked for.
    void finish(bool ok = true) {
        ASSERT_TRUE(m_pending);
        auto pending = std::exchange(m_pending, nullptr);
        pending(ok);
    }
    void focus(const char* appId, const char* instance = "") {
        m_switcher.focusChanged(QString::fromLatin1(appId), QString::fromLatin1(instance));
    }

    test::TempDir m_data;
    std::optional<int> m_active = 1;
    bool m_busy = false;
    std::vector<int> m_activations;
    std::function<void(bool)> m_pending;
    std::vector<std::string> m_switched;
    FocusProfileSwitcher m_switcher{m_data.path(), mouse()};
};

TEST_F(FocusSwitching, ARuleSwitchesOnceTheFocusHasSettled) {
    focus("Game");
    spin(FocusProfileSwitcher::kSettle - 60ms);
    EXPECT_TRUE(m_activations.empty()) << "not before the focus settled";
    spin(120ms);
    ASSERT_EQ(m_activations, std::vector<int>{3});
    EXPECT_TRUE(m_switched.empty()) << "told when the mouse holds it";
    finish();
    EXPECT_EQ(m_switched, std::vector<std::string>{"Game 3"});
    focus("game");
    spin(kSettled);
    EXPECT_EQ(m_activations, std::vector<int>{3}) << "the mouse holds that profile already";
}

TEST_F(FocusSwitching, PassingOverWindowsSwitchesOnlyForTheLast) {
    focus("game");
    spin(50ms);
    focus("xterm");
    spin(50ms);
    focus("editor");
    spin(kSettled);
    EXPECT_EQ(m_activations, std::vector<int>{2});
}

TEST_F(FocusSwitching, TheDefaultStayOrOffDecide) {
    focus("xterm", "xterm");
    spin(kSettled);
    EXPECT_TRUE(m_activations.empty()) << "default 0: the profile stays";
    AppProfileFile(m_data.path()).setDefaultProfile(4);
    focus("xterm", "xterm");
    spin(kSettled);
    EXPECT_EQ(m_activations, std::vector<int>{4});
    finish();
    AppProfileFile(m_data.path()).setEnabled(false);
    focus("game");
    spin(kSettled);
    EXPECT_EQ(m_activations, std::vector<int>{4}) << "switched off";
}

TEST_F(FocusSwitching, TheInstancePartOfWmClassMatchesToo) {
    focus("Navigator", "game");
    spin(kSettled);
    EXPECT_EQ(m_activations, std::vector<int>{3});
}

TEST_F(FocusSwitching, NothingSwitchesWhileTheConfigurationProgramHasTheFocus) {
    AppProfileFile(m_data.path()).setDefaultProfile(5);
    for (const auto& [appId, instance] : std::vector<std::pair<const char*, const char*>>{
             {"org.oblen.kx7.Tunedeck", ""}, {"Tunedeck", "tunedeck"}}) {
        focus(appId, instance);
        spin(kSettled);
    }
    // Focus on a game, then on the configuration program before the game's switch is made.
    focus("game");
    spin(50ms);
    focus("org.oblen.kx7.Tunedeck");
    spin(kSettled);
    EXPECT_TRUE(m_activations.empty());
}

// The agent's progress window takes the focus during a write and hands it back: no switch
// for it, nor for the application it hands the focus back to; another application switches.
TEST_F(FocusSwitching, TheProgressWindowIsNoApplication) {
    AppProfileFile(m_data.path()).setDefaultProfile(5);
    m_active = 3;
    focus("terminal");
    spin(kSettled);
    ASSERT_EQ(m_activations, std::vector<int>{5}) << "the default, once";
    finish();
    m_active = 3; // the user chose profile 3 then, and a write began
    for (const auto& [appId, instance] : std::vector<std::pair<const char*, const char*>>{
             {"org.oblen.kx7.Tunelink", ""}, {"Tunelink", "tunelink"}}) {
        focus(appId, instance);
        spin(kSettled);
        focus("terminal");
        spin(kSettled);
    }
    EXPECT_EQ(m_activations, std::vector<int>{5}) << "the user's profile stays";
    focus("tunelink");
    focus("editor");
    spin(kSettled);
    EXPECT_EQ(m_activations, (std::vector<int>{5, 2}));
}

// A write under way (the worker's, or a switch of the switcher's own) is never interrupted: the
// profile wanted last is switched to once it is over, and only that one.
TEST_F(FocusSwitching, TheLatestWantedProfileFollowsTheWriteUnderWay) {
    m_busy = true;
    focus("game");
    spin(kSettled);
    focus("editor");
    spin(kSettled);
    EXPECT_TRUE(m_activations.empty()) << "the mouse is busy";
    m_busy = false;
    m_switcher.mouseChanged();
    ASSERT_EQ(m_activations, std::vector<int>{2});

    focus("game");
    spin(kSettled);
    EXPECT_EQ(m_activations, std::vector<int>{2}) << "its own switch is under way";
    finish();
    EXPECT_EQ(m_activations, (std::vector<int>{2, 3}));
    finish();
    EXPECT_EQ(m_switched, (std::vector<std::string>{"editor 2", "game 3"}));
}

TEST_F(FocusSwitching, WithoutAMouseTheSwitchWaitsForOne) {
    m_active.reset();
    focus("game");
    spin(kSettled);
    EXPECT_TRUE(m_activations.empty());
    m_active = 1;
    m_switcher.mouseChanged();
    EXPECT_EQ(m_activations, std::vector<int>{3});
    finish(false);
    EXPECT_TRUE(m_switched.empty()) << "the mouse did not take it";
    m_switcher.mouseChanged();
    EXPECT_EQ(m_activations, std::vector<int>{3}) << "a failed switch is not repeated";
}

} // namespace
} // namespace oblen
