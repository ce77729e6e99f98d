// A stand-in for the agent on the test's session bus: "fake_agent LOG_FOLDER DATA_FOLDER MODE".
// Each message is numbered from 1 and logged as "MSG W L" in LOG_FOLDER/messages.log, and the
// five profile files as they are at its arrival are copied into LOG_FOLDER/<number>/. MODE is
// the answer ("0", "1", ...), "die" (ends without answering), "slow" (answers 0 after 300 ms)
// or "post" (posts 5397 9 2 to the configuration window, then answers 0 after 300 ms).
#include "MessageReceiver.h"
#include "ProfileFile.h"

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

#include "DBusMessageSender.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // A test that ends abruptly (a sanitizer's abort) leaves no stand-in behind.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        return 2;
    }
    const fs::path logFolder = argv[1];
    const fs::path dataFolder = argv[2];
    const std::string mode = argv[3];
    int count = 0;
    oblen::DBusMessageSender sender;
    auto receiver = oblen::MessageReceiver::claim(
        oblen::BusPeer::Agent, [&](uint32_t message, int64_t w, int64_t l) -> int64_t {
            ++count;
            const fs::path snapshot = logFolder / std::to_string(count);
            fs::create_directories(snapshot);
            for (int i = 0; i < oblen::kProfileCount; ++i) {
                std::error_code ignored;
                fs::copy_file(oblen::ProfileFile::path(dataFolder, i),
                              oblen::ProfileFile::path(snapshot, i), ignored);
            }
            std::ofstream(logFolder / "messages.log", std::ios::app)
                << message << ' ' << w << ' ' << l << std::endl;
            if (mode == "die") {
                ::_exit(0);
            }
            if (mode == "post") {
                sender.post(oblen::BusPeer::Config, oblen::kMsgMouseEvent, oblen::kEventProfile, 2);
            }
            if (mode == "slow" || mode == "post") {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return 0;
            }
            return std::stoll(mode);
        });
    if (!receiver) {
        return 1;
    }
    std::ofstream(logFolder / "ready") << "ready\n";
    return application.exec();
}
