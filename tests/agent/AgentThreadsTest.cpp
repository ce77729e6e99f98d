// The agent in its own process with platform services of the test's: what the mouse's input
// reports ask for runs on a thread of the agent's own, never the transport's reader thread and
// never the window thread, which must not wait through the host functions' key delays.
#include "agent/Agent.h"
#include "agent/AgentService.h"
#include "device/DeviceAccess.h"
#include "platform/AgentProxy.h"
#include "platform/BusNames.h"
#include "platform/HostServices.h"
#include "platform/PointerBackend.h"
#include "settings/SharedFlags.h"
#include "sim/MouseModel.h"
#include "tests/agent/QuietServices.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace oblen {
namespace {

using test::servicesWith;

// No mouse is present; input reports come when the test sends them, on a thread of their own
// as the real transports' readers do.
class ThreadedInput final : public DeviceAccess {
  public:
    void configure(const DeviceConfig&) override {}
    void setInputCallback(InputCallback callback) override { m_input = std::move(callback); }
    bool start(NotifyCallback) override {
        m_started = true;
        return true;
    }
    // The agent starts the transport on its device thread, after it was created.
    bool started() const { return m_started; }
    bool writeReport(uint16_t, std::span<const uint8_t>) override { return false; }
    bool readReport(uint16_t, std::span<uint8_t>) override { return false; }

    std::thread::id deliverFromAnotherThread(std::span<const uint8_t> report) {
        std::thread reader([&] { m_input(0x0102, report); });
        const std::thread::id id = reader.get_id();
        reader.join();
        return id;
    }

  private:
    InputCallback m_input;
    std::atomic<bool> m_started = false;
};

class ThreadRecordingKeys final : public KeySynthesizer {
  public:
    void key(uint8_t, KeyDirection) override {
        std::lock_guard lock(m_mutex);
        m_threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

  private:
    std::mutex m_mutex;
    std::vector<std::thread::id> m_threads;
};

// A mouse model plugged in from the start: both collections arrive when monitoring starts.
class PluggedModel final : public DeviceAccess {
  public:
    PluggedModel() { m_model.resetToFactory(); }
    void configure(const DeviceConfig&) override {}
    void setInputCallback(InputCallback) override {}
    bool start(NotifyCallback notify) override {
        notify({1, 1, 0, kVendorUsagePage});
        notify({1, 2, 0, kConsumerUsagePage});
        return true;
    }
    bool writeReport(uint16_t, std::span<const uint8_t> report) override {
        std::lock_guard lock(m_mutex);
        m_model.handleWrite(report);
        return true;
    }
    bool readReport(uint16_t, std::span<uint8_t> buffer) override {
        std::lock_guard lock(m_mutex);
        m_model.handleRead(buffer);
        return true;
    }

  private:
    std::mutex m_mutex;
    MouseModel m_model;
};

TEST(AgentThreads, AHostFunctionReportIsPerformedOnAThreadOfItsOwn) {
    test::TempDir home;
    const Folders folders{OBLEN_INSTALL_FOLDER, home / "data"};
    std::filesystem::create_directories(folders.DataFolder);
    SharedFlags(folders.DataFolder).setFirstOpen(true); // past the first start

    auto device = std::make_unique<ThreadedInput>();
    auto keys = std::make_unique<ThreadRecordingKeys>();
    ThreadedInput& input = *device;
    ThreadRecordingKeys& typed = *keys;
    Agent agent(folders, servicesWith(std::move(device), std::move(keys)));
    ASSERT_TRUE(agent.create());

    // Host function 17 types Ctrl+X.
    ASSERT_TRUE(test::waitUntil([&] { return input.started(); }));
    const std::array<uint8_t, 3> report{0x03, 0xFF, 17};
    const std::thread::id reader = input.deliverFromAnotherThread(report);
    ASSERT_TRUE(test::waitUntil([&] { return typed.threads().size() == 4; }))
        << "Ctrl and X pressed and released";
    const std::thread::id actions = typed.threads().front();
    EXPECT_NE(actions, std::this_thread::get_id()) << "not the window thread";
    EXPECT_NE(actions, reader) << "not the transport's reader";
    input.deliverFromAnotherThread(report);
    ASSERT_TRUE(test::waitUntil([&] { return typed.threads().size() == 8; }));
    for (const std::thread::id thread : typed.threads()) {
        EXPECT_EQ(thread, actions) << "one thread for every action, so none overtakes another";
    }
}

// The full write runs on the device thread with its real pauses: meanwhile the window thread
// answers the bus at once, and the requests queued behind the write run after it, in order.
TEST(AgentThreads, TheBusIsAnsweredWhileTheMouseIsWritten) {
    test::TempDir home;
    const Folders folders{OBLEN_INSTALL_FOLDER, home / "data"};
    std::filesystem::create_directories(folders.DataFolder / "MacroDB");
    SharedFlags(folders.DataFolder).setFirstOpen(true);
    Agent agent(folders, servicesWith(std::make_unique<PluggedModel>(),
                                      std::make_unique<ThreadRecordingKeys>()));
    ASSERT_TRUE(agent.create());
    ASSERT_TRUE(
        test::waitUntil([&] { return agent.service().connected() && !agent.service().busy(); }));

    // A client of the agent's own, as another program would be.
    QDBusConnection client =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
    AgentProxy proxy(QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
                     client);
    std::vector<std::string> finished;
    const auto watch = [&](QDBusPendingCall call, std::string name) {
        auto* watcher = new QDBusPendingCallWatcher(call);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                         [&finished, name](QDBusPendingCallWatcher* w) {
                             finished.push_back(name + (w->isError() ? " failed" : " done"));
                             w->deleteLater();
                         });
    };
    QElapsedTimer clock;
    clock.start();
    watch(proxy.WriteAll(), "WriteAll");
    watch(proxy.ActivateProfile(3), "ActivateProfile");
    ASSERT_TRUE(test::waitUntil([&] { return agent.service().busy(); }));
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(bus::kAgentService), QString::fromLatin1(bus::kAgentPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(bus::kAgentInterface) << QStringLiteral("Busy");
    const qint64 asked = clock.elapsed();
    QDBusPendingCallWatcher answer(client.asyncCall(get));
    ASSERT_TRUE(test::waitUntil([&] { return answer.isFinished(); }));
    const qint64 answered = clock.elapsed();
    EXPECT_TRUE(answer.reply().arguments().front().value<QDBusVariant>().variant().toBool())
        << "busy";
    EXPECT_TRUE(finished.empty()) << "answered while the write ran";
    // Held up, it would wait for both writes (over 400 ms); the margin is for a loaded machine.
    EXPECT_LT(answered - asked, 250) << "not held up by the write's pauses";
    ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 2; }));
    EXPECT_EQ(finished, (std::vector<std::string>{"WriteAll done", "ActivateProfile done"}));
    EXPECT_GE(clock.elapsed(), 400) << "the full write's pauses were waited through";
    EXPECT_EQ(agent.service().activeProfile(), 3u);
    ASSERT_TRUE(test::waitUntil([&] { return !agent.service().busy(); }));
}

} // namespace
} // namespace oblen
