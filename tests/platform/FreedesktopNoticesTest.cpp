// The agent's notices as the desktop's notification server gets them, against a stand-in
// server on a private session bus (dbus-run-session).
#include "platform/FreedesktopNotices.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/FakeNotificationServer.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <gtest/gtest.h>
#include <thread>

namespace oblen {
namespace {

using Kind = DesktopNotice::Kind;

// Runs the event loop for a while, for what must not come.
void runFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

FreedesktopNotices notices() {
    return FreedesktopNotices(QStringLiteral("Oblen KX7 Gaming Mouse"),
                              QStringLiteral("/opt/oblen/images/0409/oblen-kx7.png"),
                              QStringLiteral("org.oblen.kx7.Tunelink"));
}

// Notices asked for faster than the server answers leave the newest only, and every notice
// after the first replaces the one before: one notice on the desktop at a time.
TEST(FreedesktopNotices, EachNoticeReplacesTheOneBefore) {
    test::FakeNotificationServer server;
    ASSERT_TRUE(server.ready());
    FreedesktopNotices sender = notices();
    sender.show({Kind::MouseChange, "Profile 2", "Changed on the mouse"});
    sender.show({Kind::MouseChange, "Profile 3", "Changed on the mouse"});
    sender.show({Kind::MouseChange, "Profile 4", "Changed on the mouse"});
    ASSERT_TRUE(test::waitUntil([&] { return server.calls().size() == 2; }));
    sender.show({Kind::Write, "Mouse not updated", "No mouse is connected."});
    ASSERT_TRUE(test::waitUntil([&] { return server.calls().size() == 3; }));
    runFor(std::chrono::milliseconds(100));

    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].summary, "Profile 2");
    EXPECT_EQ(calls[0].replacesId, 0u);
    EXPECT_EQ(calls[1].summary, "Profile 4") << "profile 3 was overtaken before it went out";
    EXPECT_EQ(calls[2].summary, "Mouse not updated");
    EXPECT_EQ(calls[2].body, "No mouse is connected.");
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].replacesId, calls[0].id) << i;
    }
    for (const auto& call : calls) {
        EXPECT_EQ(call.appName, "Oblen KX7 Gaming Mouse");
        EXPECT_EQ(call.icon, "file:///opt/oblen/images/0409/oblen-kx7.png");
    }
    EXPECT_EQ(calls[0].category, "x-oblen-kx7.mouse");
    EXPECT_EQ(calls[0].expireMs, 2000);
    EXPECT_EQ(calls[2].category, "x-oblen-kx7.write");
    EXPECT_GT(calls[2].expireMs, calls[0].expireMs) << "a write's outcome stays longer to be read";
}

// Without a server nothing is shown and one line says so; a server that comes later gets the
// next notice.
TEST(FreedesktopNotices, WithoutAServerOneLineSaysSo) {
    std::vector<std::string> logged;
    FreedesktopNotices sender = notices();
    {
        test::CapturedLog log("oblen.notices");
        for (int press = 1; press <= 3; ++press) {
            sender.show({Kind::MouseChange, "Stage " + std::to_string(press), ""});
            runFor(std::chrono::milliseconds(100));
        }
        logged = log.lines();
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no desktop notification server"), std::string::npos) << logged[0];

    test::FakeNotificationServer server;
    ASSERT_TRUE(server.ready());
    sender.show({Kind::MouseChange, "Stage 4", ""});
    ASSERT_TRUE(test::waitUntil([&] { return server.calls().size() == 1; }));
    EXPECT_EQ(server.calls()[0].summary, "Stage 4");
    EXPECT_EQ(server.calls()[0].replacesId, 0u);
}

} // namespace
} // namespace oblen
