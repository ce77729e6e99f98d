// tunedeck as the user runs it: with the emulated mouse and the agent it starts itself, on a
// private X server and session bus, driven by the pointer, by the mouse's own buttons and by
// tunectl.
#include "device/MemoryMap.h"
#include "settings/ProfileFile.h"
#include "tests/config/LiveDeck.h"
#include "tests/config/ProfileFilesOnDisk.h"
#include "tests/config/XKeyboard.h"
#include "tests/config/XPointer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FullWriteRecording.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbTests.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using test::kApply;
using test::kDialog;

std::string g_display;

// The configuration window's controls, where a user clicks them.
constexpr QPoint kCancel(597, 573);
constexpr QPoint kResetAll(401, 573);
QPoint tab(int page) {
    return QPoint(153 + 165 * (page - 1), 172);
}
QRect profileButton(int i) {
    return QRect(109 + 120 * i, 525, 85, 19);
}
// Page 2's "Current Stage : N".
constexpr QRect kCurrentStage(73, 185, 105, 17);
// Page 1's 125 Hz box.
constexpr QPoint k125Hz(517, 449);
// Where the skinned dialogs open, centred over the window; the buttons of the question about
// unsaved edits, in the dialog.
constexpr QPoint kKeepEditing(161 + 369, 160 + 232);

QImage screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// How far the left end of a button on the screen is from a picture (the caption is centred,
// so the left end shows only the picture).
long distance(const QImage& shot, QRect button, const QImage& picture) {
    const QImage face = picture.scaled(button.size()).convertToFormat(QImage::Format_RGB32);
    long sum = 0;
    for (int y = 0; y < button.height(); ++y) {
        for (int x = 0; x < 10; ++x) {
            const QRgb a = shot.pixel(button.x() + x, button.y() + y);
            const QRgb b = face.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
        }
    }
    return sum;
}

class Deck : public test::LiveDeck {
  protected:
    Deck() {
        ::setenv("DISPLAY", g_display.c_str(), 1);
        m_checked = QImage(QString::fromStdString(kSkin + "/buttons/ProfileButton-3.png"));
        m_unchecked = QImage(QString::fromStdString(kSkin + "/buttons/ProfileButton-1.png"));
    }

    // tunedeck, done once its window shows.
    void showDeck() {
        startDeck();
        ASSERT_TRUE(waitUntil([] { return screen().pixel(400, 300) != qRgb(0, 0, 0); }))
            << "the window shows";
    }
    // The profile button (1-5) that shows checked on the screen, 0 when not exactly one.
    int checkedProfileButton() const {
        const QImage shot = screen();
        int checked = 0;
        for (int i = 0; i < kProfileCount; ++i) {
            if (distance(shot, profileButton(i), m_checked) <
                distance(shot, profileButton(i), m_unchecked)) {
                checked = checked == 0 ? i + 1 : -1;
            }
        }
        return std::max(checked, 0);
    }
    std::string fileBytes() const { return test::profileFileBytes(data()); }
    ProfileSet files() const { return test::loadedProfiles(data()); }
    // The polling-rate code of a profile in the mouse's memory; -1 when it cannot be read.
    int mousePollingRate(int profile) const {
        std::string out;
        if (m_sim->control({"peek", std::to_string(MemoryMap::kPollingRates + 2 * profile), "1"},
                           &out) != 0) {
            return -1;
        }
        return std::stoi(out.substr(0, 2), nullptr, 16);
    }
    // Until a skinned dialog covers the middle of the window that showed before.
    bool dialogShows(const QImage& before) const {
        return waitUntil([&] { return screen().copy(kDialog) != before.copy(kDialog); });
    }
    void saveScreen(const QString& name) const {
        QDir().mkpath(OBLEN_ARTIFACTS);
        screen().copy(0, 0, 800, 612).save(QStringLiteral(OBLEN_ARTIFACTS "/%1.png").arg(name));
    }

    const std::string kSkin = std::string(OBLEN_SKIN_ROOT) + "/images/0409";
    QImage m_checked;
    QImage m_unchecked;
};

TEST_F(Deck, StartsTheAgentFollowsTheMousesProfileButtonAndAppliesToTheMouse) {
    startMouse();
    showDeck();
    ASSERT_TRUE(waitForReport("Connected true")) << "the agent it started read the mouse";
    const auto agent =
        QDBusConnection::sessionBus().interface()->servicePid("org.oblen.kx7.Tunelink");
    ASSERT_TRUE(agent.isValid());
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(agent.value()) + "/exe"),
              fs::path(OBLEN_TUNELINK))
        << "the agent beside tunedeck";

    ProfileSet files;
    ProfileFile::load(files, data());
    EXPECT_TRUE(waitUntil([&] { return checkedProfileButton() == files.GroupID + 1; }));
    const int pressed = files.GroupID == 2 ? 4 : 3;
    ASSERT_EQ(m_sim->control({"press", "profile", std::to_string(pressed)}), 0);
    ASSERT_TRUE(waitForReport("ProfileChangedOnMouse " + std::to_string(pressed)));
    EXPECT_TRUE(waitUntil([&] { return checkedProfileButton() == pressed; }))
        << "the window follows the mouse";
    saveScreen("main-window");

    test::writeText(m_wire, "");
    test::XPointer(g_display).clickAt(kApply.x(), kApply.y());
    ASSERT_TRUE(waitUntil([&] { return !test::readText(m_wire).empty(); }))
        << "apply wrote the mouse";
    const std::string expected = test::recordFullWrite(data()).wireLog;
    EXPECT_TRUE(waitUntil([&] { return test::readText(m_wire) == expected; }))
        << "the wire log holds the full write of the files on disk";
    ProfileFile::load(files, data());
    EXPECT_EQ(files.GroupID, pressed - 1);
}

TEST_F(Deck, ProfileActivatedFromTheCommandLineReachesTheMouseAndTheWindow) {
    startMouse();
    showDeck();
    ASSERT_TRUE(waitForReport("Connected true"));
    ProfileSet files;
    ProfileFile::load(files, data());
    const int chosen = files.GroupID == 2 ? 4 : 3;
    test::ChildProcess tunectl({OBLEN_TUNECTL, "profile", "activate", std::to_string(chosen)});
    ASSERT_EQ(tunectl.wait(10000), 0);
    std::string peeked;
    ASSERT_EQ(m_sim->control({"peek", std::to_string(MemoryMap::kActiveProfile), "1"}, &peeked), 0);
    EXPECT_EQ(std::stoi(peeked, nullptr, 16), chosen - 1) << "the mouse holds it";
    EXPECT_TRUE(waitUntil([&] { return checkedProfileButton() == chosen; }))
        << "the window follows";
}

TEST_F(Deck, CancelAfterAnEditLeavesTheFilesAsTheyWere) {
    startMouse();
    showDeck();
    ASSERT_TRUE(waitForReport("Connected true"));
    const std::string before = fileBytes();
    test::XPointer pointer(g_display);
    pointer.clickAt(tab(2).x(), tab(2).y());
    QThread::msleep(300);
    const QImage stageShown = screen().copy(kCurrentStage);
    // The mouse's DPI button changes the stage in the window's memory only.
    ProfileSet files;
    ProfileFile::load(files, data());
    const int stage = files.profiles[files.GroupID].DPI + 1 == 3 ? 4 : 3;
    ASSERT_EQ(m_sim->control({"press", "dpi", std::to_string(stage)}), 0);
    ASSERT_TRUE(waitForReport("DpiStageChangedOnMouse " + std::to_string(stage)));
    EXPECT_TRUE(waitUntil([&] { return screen().copy(kCurrentStage) != stageShown; }))
        << "the window shows the stage the mouse reported";
    pointer.clickAt(kCancel.x(), kCancel.y());
    EXPECT_EQ(m_deck->wait(5000), 0);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Deck, ASecondStartEndsAtOnceAndBringsTheFirstForward) {
    showDeck();
    QWidget cover;
    cover.setWindowFlags(Qt::FramelessWindowHint);
    cover.setStyleSheet("background: red");
    cover.setGeometry(200, 200, 300, 200);
    cover.show();
    ASSERT_TRUE(waitUntil([] { return screen().pixel(300, 300) == qRgb(255, 0, 0); }));
    test::ChildProcess second({OBLEN_TUNEDECK}, (m_home / "second.log").string());
    EXPECT_EQ(second.wait(5000), 0);
    EXPECT_TRUE(waitUntil([] { return screen().pixel(300, 300) != qRgb(255, 0, 0); }))
        << "the first is on top again";
    EXPECT_EQ(m_deck->wait(0), -1) << "the first still runs";
}

TEST_F(Deck, EachPageAndTheWarningAsTheUserSeesThem) {
    startMouse();
    showDeck();
    ASSERT_TRUE(waitForReport("Connected true"));
    test::XPointer pointer(g_display);
    std::vector<QImage> pages;
    for (int page = 1; page <= 4; ++page) {
        pointer.clickAt(tab(page).x(), tab(page).y());
        QThread::msleep(300);
        pages.push_back(screen().copy(0, 0, 800, 612));
        saveScreen(QStringLiteral("page-%1").arg(page));
    }
    for (int page = 1; page < 4; ++page) {
        EXPECT_NE(pages[page].copy(73, 185, 642, 316), pages[page - 1].copy(73, 185, 642, 316))
            << page;
    }
    EXPECT_NE(pages[3].copy(109, 525, 565, 19), pages[2].copy(109, 525, 565, 19))
        << "no profile buttons";

    // Reset all asks first; the skinned warning opens over the window, and Cancel keeps
    // everything as it was.
    const std::string before = fileBytes();
    pointer.clickAt(kResetAll.x(), kResetAll.y());
    QThread::msleep(500);
    const QImage warning = screen();
    saveScreen("warning");
    EXPECT_NE(warning.copy(161, 160, 478, 292), pages[3].copy(161, 160, 478, 292))
        << "the warning shows";
    pointer.clickAt(161 + 280, 160 + 232); // its Cancel
    QThread::msleep(500);
    EXPECT_EQ(screen().copy(50, 100, 700, 500), pages[3].copy(50, 100, 700, 500))
        << "the warning is gone";
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Deck, EscapeWithAnEditAsksKeepEditingKeepsItAndApplyAndCloseWritesIt) {
    startMouse();
    showDeck();
    ASSERT_TRUE(waitForReport("Connected true"));
    const int profile = files().GroupID;
    const std::string before = fileBytes();
    test::XPointer pointer(g_display);
    test::XKeyboard keyboard(g_display);
    pointer.clickAt(k125Hz.x(), k125Hz.y());
    QThread::msleep(300);
    const QImage edited = screen();
    saveScreen("unsaved-edit");

    keyboard.tap(KEY_ESC);
    ASSERT_TRUE(dialogShows(edited)) << "Escape asks";
    saveScreen("unsaved-question");
    pointer.clickAt(kKeepEditing.x(), kKeepEditing.y());
    EXPECT_TRUE(waitUntil([&] { return screen().copy(kDialog) == edited.copy(kDialog); }))
        << "the question is gone";
    EXPECT_EQ(m_deck->wait(0), -1) << "the window stays";
    EXPECT_EQ(fileBytes(), before);

    keyboard.tap(KEY_ESC);
    ASSERT_TRUE(dialogShows(edited));
    keyboard.tap(KEY_ENTER); // Apply and close
    EXPECT_EQ(m_deck->wait(10000), 0) << "the window closed once the mouse was written";
    EXPECT_EQ(files().profiles[profile].PollingRate, 8) << "the edit kept in the files";
    EXPECT_EQ(mousePollingRate(profile), 8) << "and in the mouse";
}

TEST_F(Deck, ChoosingAnotherProfileWithAnEditAsksAndAfterwardsFilesAndMouseAgree) {
    startMouse();
    showDeck();
    ASSERT_TRUE(waitForReport("Connected true"));
    const int profile = files().GroupID;
    const int other = (profile + 2) % kProfileCount;
    test::XPointer pointer(g_display);
    pointer.clickAt(k125Hz.x(), k125Hz.y());
    QThread::msleep(300);
    const QImage edited = screen();
    const QRect button = profileButton(other);
    pointer.clickAt(button.center().x(), button.center().y());
    ASSERT_TRUE(dialogShows(edited)) << "the switch asks";
    test::XKeyboard(g_display).tap(KEY_ENTER); // Apply
    EXPECT_TRUE(waitUntil([&] { return checkedProfileButton() == other + 1; }));
    ASSERT_TRUE(waitForReport("ActiveProfile " + std::to_string(other + 1)));
    const ProfileSet now = files();
    EXPECT_EQ(now.GroupID, other);
    EXPECT_EQ(now.profiles[profile].PollingRate, 8);
    std::string active;
    ASSERT_EQ(m_sim->control({"peek", std::to_string(MemoryMap::kActiveProfile), "1"}, &active), 0);
    EXPECT_EQ(std::stoi(active.substr(0, 2), nullptr, 16), other);
    for (int k = 0; k < kProfileCount; ++k) {
        EXPECT_EQ(mousePollingRate(k), now.profiles[k].PollingRate) << "profile " << k + 1;
    }
}

TEST_F(Deck, ApplyAfterTheAgentWasKilledStartsItAgainAndWritesTheMouse) {
    startMouse();
    showDeck();
    ASSERT_TRUE(waitForReport("Connected true"));
    // The window looks for the agent once more half a second after its first frame and would
    // start it itself; the kill comes after that, as a user's would.
    QThread::msleep(1000);
    auto* bus = QDBusConnection::sessionBus().interface();
    const auto first = bus->servicePid("org.oblen.kx7.Tunelink");
    ASSERT_TRUE(first.isValid());
    ASSERT_EQ(::kill(static_cast<pid_t>(first.value()), SIGKILL), 0);
    ASSERT_TRUE(waitUntil([&] { return !bus->isServiceRegistered("org.oblen.kx7.Tunelink"); }));

    const int profile = files().GroupID;
    test::XPointer pointer(g_display);
    pointer.clickAt(k125Hz.x(), k125Hz.y());
    QThread::msleep(300);
    const QImage edited = screen();
    pointer.clickAt(kApply.x(), kApply.y());
    EXPECT_TRUE(waitUntil([&] {
        const auto again = bus->servicePid("org.oblen.kx7.Tunelink");
        return again.isValid() && again.value() != first.value();
    })) << "the agent started again";
    EXPECT_TRUE(waitUntil([&] { return mousePollingRate(profile) == 8; }, std::chrono::minutes(1)))
        << "and the mouse written";
    EXPECT_EQ(files().profiles[profile].PollingRate, 8);
    // The agent's progress window may still be closing; a warning would stay.
    EXPECT_TRUE(waitUntil([&] { return screen().copy(kDialog) == edited.copy(kDialog); }))
        << "no warning: it went through";
}

} // namespace
} // namespace oblen

int main(int argc, char** argv) {
    oblen::test::XvfbTestHooks hooks;
    hooks.beforeApplication = [](const std::string& display) { oblen::g_display = display; };
    // tunedeck is to pick its own platform, as a user's would.
    hooks.beforeTests = [] { ::unsetenv("QT_QPA_PLATFORM"); };
    return oblen::test::runTestsOnXvfb(argc, argv, hooks);
}
