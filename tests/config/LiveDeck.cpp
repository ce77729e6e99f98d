#include "tests/config/LiveDeck.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>
#include <csignal>

namespace oblen::test {

namespace fs = std::filesystem;

constexpr char kAgentService[] = "org.oblen.kx7.Tunelink";

LiveDeck::LiveDeck() {
    // Nothing tells the agent where the mouse is: it finds the emulated one by itself.
    ::unsetenv("TUNELINK_DEVICE");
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

} // namespace oblen::test
