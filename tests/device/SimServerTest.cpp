// The emulated mouse stays up and answers every client, whatever one client does.
#include "device/sim/SimSocket.h"
#include "tests/support/ProcessCpu.h"
#include "tests/support/TempDir.h"
#include "tests/support/TunesimProcess.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace oblen {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class SimServerTest : public ::testing::Test {
  protected:
    SimServerTest()
        : m_runtime(m_dir / "run"),
          m_sim(OBLEN_TUNESIM, {"--memory", (m_dir / "mem.bin").string()}) {}

    // A client of our own, non-blocking; -1 when none could be made.
    int connectRaw() {
        const int fd = SimSocket::connectTo(*SimSocket::path());
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
        }
        return fd;
    }
    // "tunesim ARGS", given at most timeout; the exit code and the time it took.
    std::pair<int, Clock::duration> timedControl(const std::string& args, int timeoutSeconds = 5) {
        const auto start = Clock::now();
        const int status = std::system(("timeout " + std::to_string(timeoutSeconds) + " " +
                                        OBLEN_TUNESIM + " " + args + " >/dev/null 2>&1")
                                           .c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Clock::now() - start};
    }
    long statusValue(const std::string& key) {
        std::ifstream status("/proc/" + std::to_string(m_sim.pid()) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(key + ":")) {
                return std::stol(line.substr(key.size() + 1));
            }
        }
        return -1;
    }
    // Sends from data until it is all gone, the peer closes, or the time is up.
    std::size_t sendFor(int fd, std::string_view data, Clock::duration time, bool* closed) {
        const auto deadline = Clock::now() + time;
        std::size_t sent = 0;
        *closed = false;
        while (sent < data.size() && Clock::now() < deadline) {
            const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else if (errno == EAGAIN) {
                pollfd writable{fd, POLLOUT, 0};
                ::poll(&writable, 1, 50);
            } else {
                *closed = true;
                break;
            }
        }
        return sent;
    }

    test::TempDir m_dir;
    test::PrivateRuntime m_runtime;
    test::TunesimProcess m_sim;
};

// A client that asks and never reads its answers only holds up itself.
TEST_F(SimServerTest, AStalledClientHoldsUpNobodyElse) {
    ASSERT_TRUE(m_sim.running());
    const int stalled = connectRaw();
    ASSERT_GE(stalled, 0);
    std::string requests = "hello device\n";
    while (requests.size() < (8 << 20)) {
        requests += "get 1 02F2000000000000000000000000000000\n";
    }
    bool closed = false;
    const std::size_t sent = sendFor(stalled, requests, 2s, &closed);
    EXPECT_LT(sent, requests.size()) << "the emulator stopped reading from it";
    const auto [code, took] = timedControl("peek 0 1");
    EXPECT_EQ(code, 0);
    EXPECT_LT(took, 1s);
    ::close(stalled);
}

// A line without end is cut off at 64 KiB (the client is dropped) in linear time and memory.
TEST_F(SimServerTest, ALineWithoutEndCostsNeitherTimeNorMemory) {
    ASSERT_TRUE(m_sim.running());
    const long before = statusValue("VmHWM");
    const int client = connectRaw();
    ASSERT_GE(client, 0);
    const std::string endless(64 << 20, 'A');
    bool closed = false;
    const auto start = Clock::now();
    sendFor(client, "hello device\n", 1s, &closed);
    sendFor(client, endless, 10s, &closed);
    EXPECT_TRUE(closed) << "dropped";
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_LT(statusValue("VmHWM") - before, 8 * 1024) << "kB";
    EXPECT_EQ(timedControl("peek 0 1").first, 0);
    ::close(client);
}

// Out of descriptors, the emulator waits for one to come free instead of spinning.
TEST_F(SimServerTest, OutOfDescriptorsItWaitsIdle) {
    ASSERT_TRUE(m_sim.running());
    const rlimit limit{16, 16};
    ASSERT_EQ(::prlimit(m_sim.pid(), RLIMIT_NOFILE, &limit, nullptr), 0);
    std::vector<int> clients;
    for (int i = 0; i < 40; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = SimSocket::path()->string();
        std::copy(path.begin(), path.end(), address.sun_path);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        clients.push_back(fd);
    }
    std::this_thread::sleep_for(200ms);
    const double cpuMs = test::cpuMsOf(m_sim.pid());
    std::this_thread::sleep_for(1s);
    EXPECT_LT(test::cpuMsOf(m_sim.pid()) - cpuMs, 200) << "under 20 % of a core";
    for (const int fd : clients) {
        ::close(fd);
    }
    EXPECT_EQ(timedControl("peek 0 1").first, 0) << "and serves again once descriptors are free";
}

// The emulator drops a client whose line is longer than it takes; the command says that the
// line is too long instead of leaving it to look like an emulator that did not answer.
TEST_F(SimServerTest, ACommandTooLongForTheEmulatorSaysSo) {
    ASSERT_TRUE(m_sim.running());
    std::string spaced;
    while (spaced.size() <= 66000) {
        spaced += "00 ";
    }
    for (const std::string& args : {"poke 0 " + std::string(70000, '0'), "poke 0x478 " + spaced,
                                    "input 08" + std::string(70000, '0')}) {
        const std::string err = (m_dir / "err").string();
        const int status = std::system(
            ("timeout 5 " + std::string(OBLEN_TUNESIM) + " " + args + " 2>" + err).c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << args.substr(0, 10);
        std::ifstream in(err);
        const std::string message((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(message.find("too long"), std::string::npos) << message;
    }
    EXPECT_EQ(timedControl("peek 0 1").first, 0);
}

TEST_F(SimServerTest, AddressesFarOutsideTheMemoryAreRefused) {
    ASSERT_TRUE(m_sim.running());
    EXPECT_EQ(timedControl("poke 9223372036854775807 00").first, 2);
    EXPECT_EQ(timedControl("peek 0 99999999999999999999").first, 2);
    // Sent as they are, past the command's own check: the emulator refuses them too.
    for (const char* line : {"poke 9223372036854775807 00", "peek 9223372036854775807 1",
                             "peek 1 9223372036854775807"}) {
        const int fd = SimSocket::connectTo(*SimSocket::path());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(SimSocket::sendLine(fd, "hello control"));
        ASSERT_TRUE(SimSocket::sendLine(fd, line));
        SimSocket::LineReader reader;
        std::optional<std::string> answer;
        while (!(answer = reader.nextLine()) && reader.fill(fd)) {
        }
        ::close(fd);
        ASSERT_TRUE(answer) << line;
        EXPECT_TRUE(answer->starts_with("error ")) << line << ": " << *answer;
    }
    EXPECT_EQ(timedControl("peek 0 1").first, 0);
}

} // namespace
} // namespace oblen
