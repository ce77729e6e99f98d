#include "tests/config/LiveDeck.h"

#include "settings/SharedFlags.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>
#include <csignal>

namespace oblen::test {

namespace fs = std::filesystem;

constexpr char kAgentService[] = "org.oblen.kx7.Tunelink";

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (done()) {
            return true;
        }
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return done();
}

LiveDeck::LiveDeck() : m_runtime(m_home / "run") {
    ::setenv("HOME", m_home.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    // Nothing tells the agent where the mouse is: it finds the emulated one by itself.
    ::unsetenv("TUNELINK_DEVICE");
    ::setenv("OBLEN_DEBUG", "1", 1);
    fs::create_directories(data() / "MacroDB");
    // Past the agent's first start, which would open (and so raise) the window by itself.
    SharedFlags(data()).setFirstOpen(true);
}

LiveDeck::~LiveDeck() {
    m_deck.reset();
    // The agent that tunedeck started runs on its own.
    auto* bus = QDBusConnection::sessionBus().interface();
    if (const auto agent = bus->servicePid(kAgentService); agent.isValid()) {
        ::kill(static_cast<pid_t>(agent.value()), SIGTERM);
        waitUntil([bus] { return !bus->isServiceRegistered(kAgentService); });
    }
}

void LiveDeck::startMouse() {
    m_sim = std::make_unique<TunesimProcess>(
        OBLEN_TUNESIM, std::vector<std::string>{"--memory", (m_home / "mem.bin").string(),
                                                "--wire-log", m_wire.string()});
    ASSERT_TRUE(m_sim->running());
}

void LiveDeck::startDeck() {
    m_deck = std::make_unique<ChildProcess>(std::vector<std::string>{OBLEN_TUNEDECK},
                                            m_deckLog.string());
}

void LiveDeck::startMouseAndDeck() {
    ASSERT_NO_FATAL_FAILURE(startMouse());
    startDeck();
    ASSERT_TRUE(waitForReport("Connected true")) << "the agent read the mouse";
    QThread::msleep(300);
}

bool LiveDeck::waitForReport(const std::string& line) {
    return waitUntil([&] { return m_reports.count(line) > 0; });
}

fs::path LiveDeck::data() const {
    return m_home.path() / "Documents" / "Oblen KX7 Gaming Mouse";
}

} // namespace oblen::test
