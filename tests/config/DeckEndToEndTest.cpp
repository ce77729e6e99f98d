// tunedeck as the user runs it: with the emulated mouse and the agent it starts itself, on a
// private X server and session bus, driven by the pointer and by the mouse's own buttons.
#include "AgentMessage.h"
#include "ChildProcess.h"
#include "DeviceConnection.h"
#include "ProfileFile.h"
#include "ProfileFilesOnDisk.h"
#include "SharedFlags.h"
#include "TempDir.h"
#include "TunesimProcess.h"
#include "WireFormat.h"
#include "XPointer.h"
#include "XvfbServer.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace oblen {
namespace {

namespace fs = std::filesystem;

std::string g_display;

// The configuration window's controls, where a user clicks them.
constexpr QPoint kApply(695, 573);
constexpr QPoint kCancel(597, 573);
constexpr QPoint kResetAll(401, 573);
QPoint tab(int page) {
    return QPoint(153 + 165 * (page - 1), 172);
}
QRect profileButton(int i) {
    return QRect(109 + 120 * i, 525, 85, 19);
}

// The reports SendAll2Mouse hands over for the profile files in dataFolder, as the wire log
// writes them.
std::string fullWriteFor(const fs::path& dataFolder) {
    test::TempDir copy;
    for (int i = 0; i < kProfileCount; ++i) {
        fs::copy_file(ProfileFile::path(dataFolder, i), ProfileFile::path(copy.path(), i));
    }
    struct Recorder final : DeviceAccess {
        void configure(const DeviceConfig&) override {}
        void setInputCallback(InputCallback) override {}
        bool start(NotifyCallback) override { return true; }
        bool writeReport(uint16_t, std::span<const uint8_t> r) override {
            log += wireLogLine("set", r) + "\n";
            return true;
        }
        bool readReport(uint16_t, std::span<uint8_t> b) override {
            log += wireLogLine("get", b) + "\n";
            return true;
        }
        std::string log;
    } recorder;
    struct NoProgress final : ProgressSink {
        void show() override {}
        void setPosition(int) override {}
        void close() override {}
    } progress;
    ConnectionHooks hooks{[](int64_t, int64_t) {}, [] {}, [](ProfileSet&) {},
                          [](const ProfileSet&) {}, [](int) {}};
    DeviceConnection connection(recorder, copy.path(), hooks, progress, [](auto) {});
    connection.open({}, [](const DeviceState&) {});
    connection.onNotification({1, 1, 0, kVendorUsagePage}); // plugged in, nothing read back
    connection.handleMessage(kMsgWriteAll, 0, 0);
    return recorder.log;
}

// Polls until done says so, for at most timeoutMs, with the event loop running.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (done()) {
            return true;
        }
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return done();
}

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

class Deck : public ::testing::Test {
  protected:
    Deck() : m_runtime(m_home / "run") {
        ::setenv("HOME", m_home.path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("TUNELINK_DEVICE", "sim", 1);
        ::setenv("OBLEN_DEBUG", "1", 1);
        ::setenv("DISPLAY", g_display.c_str(), 1);
        m_checked = QImage(QString::fromStdString(kSkin + "/buttons/ProfileButton-3.png"));
        m_unchecked = QImage(QString::fromStdString(kSkin + "/buttons/ProfileButton-1.png"));
        // Past the agent's first start, which would open (and so raise) the window by itself.
        fs::create_directories(dataFolder() / "MacroDB");
        SharedFlags(dataFolder()).setFirstOpen(true);
    }
    ~Deck() override {
        m_deck.reset();
        // The agent that tunedeck started runs on its own; it ends with the test.
        const auto agent =
            QDBusConnection::sessionBus().interface()->servicePid("org.oblen.kx7.Tunelink");
        if (agent.isValid()) {
            ::kill(static_cast<pid_t>(agent.value()), SIGTERM);
            waitUntil(
                [] {
                    return !QDBusConnection::sessionBus().interface()->isServiceRegistered(
                        "org.oblen.kx7.Tunelink");
                },
                5000);
        }
    }

    void startMouse() {
        m_sim = std::make_unique<test::TunesimProcess>(
            OBLEN_TUNESIM, std::vector<std::string>{"--memory", (m_home / "mem.bin").string(),
                                                    "--wire-log", m_wire.string()});
        ASSERT_TRUE(m_sim->running());
    }
    void startDeck() {
        m_deck = std::make_unique<test::ChildProcess>(std::vector<std::string>{OBLEN_TUNEDECK},
                                                      m_deckLog.string());
        ASSERT_TRUE(waitUntil([] { return screen().pixel(400, 300) != qRgb(0, 0, 0); }))
            << "the window shows";
    }
    bool logged(const std::string& line) const {
        std::istringstream in(test::readText(m_deckLog));
        for (std::string l; std::getline(in, l);) {
            if (l.find(line) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool waitForLog(const std::string& line) {
        return waitUntil([&] { return logged(line); });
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
    fs::path dataFolder() const { return m_home.path() / "Documents" / "Oblen KX7 Gaming Mouse"; }
    std::string fileBytes() const { return test::profileFileBytes(dataFolder()); }
    void saveScreen(const QString& name) const {
        QDir().mkpath(OBLEN_ARTIFACTS);
        screen().copy(0, 0, 800, 612).save(QStringLiteral(OBLEN_ARTIFACTS "/%1.png").arg(name));
    }

    const std::string kSkin = std::string(OBLEN_SKIN_ROOT) + "/images/0409";
    test::TempDir m_home;
    test::PrivateRuntime m_runtime;
    fs::path m_wire = m_home / "wire.log";
    fs::path m_deckLog = m_home / "deck.log";
    QImage m_checked;
    QImage m_unchecked;
    std::unique_ptr<test::TunesimProcess> m_sim;
    std::unique_ptr<test::ChildProcess> m_deck;
};

TEST_F(Deck, StartsTheAgentFollowsTheMousesProfileButtonAndAppliesToTheMouse) {
    startMouse();
    startDeck();
    ASSERT_TRUE(waitForLog("tunedeck: handled 1245 0 0")) << "the agent it started read the mouse";
    const auto agent =
        QDBusConnection::sessionBus().interface()->servicePid("org.oblen.kx7.Tunelink");
    ASSERT_TRUE(agent.isValid());
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(agent.value()) + "/exe"),
              fs::path(OBLEN_TUNELINK))
        << "the agent beside tunedeck";

    ProfileSet files;
    ProfileFile::load(files, dataFolder());
    EXPECT_TRUE(waitUntil([&] { return checkedProfileButton() == files.GroupID + 1; }));
    const int pressed = files.GroupID == 2 ? 4 : 3;
    ASSERT_EQ(m_sim->control({"press", "profile", std::to_string(pressed - 1)}), 0);
    ASSERT_TRUE(waitForLog("tunedeck: handled 5397 9 " + std::to_string(pressed - 1)));
    EXPECT_TRUE(waitUntil([&] { return checkedProfileButton() == pressed; }));
    saveScreen("main-window");

    test::writeText(m_wire, "");
    test::XPointer(g_display).clickAt(kApply.x(), kApply.y());
    ASSERT_TRUE(waitUntil([&] { return !test::readText(m_wire).empty(); }))
        << "apply wrote the mouse";
    const std::string expected = fullWriteFor(dataFolder());
    EXPECT_TRUE(waitUntil([&] { return test::readText(m_wire) == expected; }))
        << "the wire log holds the full write of the files on disk";
    ProfileFile::load(files, dataFolder());
    EXPECT_EQ(files.GroupID, pressed - 1);
}

TEST_F(Deck, CancelAfterAnEditLeavesTheFilesAsTheyWere) {
    startMouse();
    startDeck();
    ASSERT_TRUE(waitForLog("tunedeck: handled 1245 0 0"));
    const std::string before = fileBytes();
    // The mouse's DPI button changes the stage in the window's memory only.
    ASSERT_EQ(m_sim->control({"press", "dpi", "2"}), 0);
    ASSERT_TRUE(waitForLog("tunedeck: handled 5397 8 2"));
    test::XPointer(g_display).clickAt(kCancel.x(), kCancel.y());
    EXPECT_EQ(m_deck->wait(5000), 0);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Deck, ASecondStartEndsAtOnceAndBringsTheFirstForward) {
    startDeck();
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
    startDeck();
    ASSERT_TRUE(waitForLog("tunedeck: handled 1245 0 0"));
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

} // namespace
} // namespace oblen

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    oblen::test::XvfbServer server;
    if (!server.running()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 1;
    }
    oblen::g_display = server.display();
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    // tunedeck is to pick its own platform, as a user's would.
    ::unsetenv("QT_QPA_PLATFORM");
    return RUN_ALL_TESTS();
}
