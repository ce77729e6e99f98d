// A window that owns a bus name for the bus tests: "bus_peer_helper agent|config|beacon LOG DELAY_MS".
// Every message is logged as "MSG W L" after the delay, and answered with MSG + W + L. A second
// instance finds the name taken and ends at once with exit code 0.
#include "MessageReceiver.h"

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        return 2;
    }
    const std::string name = argv[1];
    const oblen::BusPeer peer = name == "config"   ? oblen::BusPeer::Config
                                : name == "beacon" ? oblen::BusPeer::Beacon
                                                   : oblen::BusPeer::Agent;
    const std::string log = argv[2];
    const int delayMs = std::atoi(argv[3]);
    auto receiver = oblen::MessageReceiver::claim(peer, [&](uint32_t message, int64_t w, int64_t l) -> int64_t {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        std::ofstream(log, std::ios::app) << message << ' ' << w << ' ' << l << "\n";
        if (message == 9999) {
            QCoreApplication::quit();
        }
        return static_cast<int64_t>(message) + w + l;
    });
    if (!receiver) {
        return 0; // another instance runs; nothing touched
    }
    std::ofstream(log, std::ios::app) << "ready\n";
    return application.exec();
}
