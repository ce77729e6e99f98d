#include "device/DeviceProtocol.h"
#include "device/WireFormat.h"
#include "device/sim/SimDeviceAccess.h"
#include "settings/ini/IniDocument.h"
#include "tests/support/TempDir.h"
#include "tests/support/TunesimProcess.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace oblen {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Collects what the transport's thread delivers, for the test thread to wait on.
class Events {
  public:
    void add(std::string event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_changed.notify_all();
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [&] { return m_events.size() >= count; });
    }
    std::vector<std::string> take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_events, {});
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
};

class SimTransport : public ::testing::Test {
  protected:
    SimTransport() : m_runtime(m_dir / "run") {}

    void startAccess() {
        m_access.setInputCallback([this](uint16_t id, std::span<const uint8_t> report) {
            m_events.add("input " + std::to_string(id) + " " + formatReportBytes(report));
        });
        ASSERT_TRUE(m_access.start([this](const DeviceState& s) {
            m_events.add((s.state ? "arrive " : "remove ") + std::to_string(s.deviceId) + " " +
                         std::to_string(s.usagePage));
        }));
    }

    test::TempDir m_dir;
    test::PrivateRuntime m_runtime;
    Events m_events;
    SimDeviceAccess m_access;
};

TEST_F(SimTransport, ArrivalsReportsInputAndPlugging) {
    const fs::path wire = m_dir / "wire.log";
    test::TunesimProcess sim(
        OBLEN_TUNESIM, {"--memory", (m_dir / "mem.bin").string(), "--wire-log", wire.string()});
    ASSERT_TRUE(sim.running());
    startAccess();
    ASSERT_TRUE(m_events.waitFor(2));
    EXPECT_EQ(m_events.take(), (std::vector<std::string>{"arrive 1 65440", "arrive 2 12"}));

    DeviceLink link(
        m_access, [] { return uint16_t{1}; }, [](auto) {});
    ProfileSet set;
    PrepareProfileSet(set);
    set.GroupID = 3;
    DeviceProtocol::writeActiveProfile(link, set, DeviceProtocol::ApplyAfter::Yes);
    set.GroupID = 0;
    DeviceProtocol::readActiveProfile(link, set);
    EXPECT_EQ(set.GroupID, 3);
    std::string peek;
    EXPECT_EQ(sim.control({"peek", "0x2C", "2"}, &peek), 0);
    EXPECT_EQ(peek, "03 00\n");
    EXPECT_EQ(test::readText(wire), "set 16 02 F3 2C 00 02 00 00 00 03\nset 16 02 F1 02 01\n"
                                    "set 16 02 F2 2C 00 01\nget 16 02 F2\n");

    ASSERT_EQ(sim.control({"press", "dpi", "3"}), 0);
    ASSERT_EQ(sim.control({"input", "05", "FF", "1F"}), 0);
    ASSERT_TRUE(m_events.waitFor(2));
    EXPECT_EQ(m_events.take(), (std::vector<std::string>{"input 1 08 02 02", "input 1 05 FF 1F"}));

    ASSERT_EQ(sim.control({"unplug"}), 0);
    ASSERT_TRUE(m_events.waitFor(2));
    EXPECT_EQ(m_events.take(), (std::vector<std::string>{"remove 1 65440", "remove 2 12"}));
    set.GroupID = 4;
    DeviceProtocol::readActiveProfile(link, set);
    EXPECT_EQ(set.GroupID, 0) << "an unplugged mouse answers no read";
    EXPECT_TRUE(link.failed());
    const uint8_t apply[16] = {0x02, 0xF1, 0x02, 0x01};
    EXPECT_FALSE(m_access.writeReport(1, apply)) << "and takes no report";
    EXPECT_NE(sim.control({"press", "profile", "1"}), 0);
    ASSERT_EQ(sim.control({"plug"}), 0);
    ASSERT_TRUE(m_events.waitFor(2));
    EXPECT_EQ(m_events.take(), (std::vector<std::string>{"arrive 3 65440", "arrive 4 12"}));
}

// "press" takes the numbers users see (profiles and stages from 1, rates in Hz); the report
// carries the mouse's own. A number that stands for nothing is a usage error that says why.
TEST_F(SimTransport, PressCountsAsUsersDo) {
    test::TunesimProcess sim(OBLEN_TUNESIM, {"--memory", (m_dir / "mem.bin").string()});
    ASSERT_TRUE(sim.running());
    startAccess();
    ASSERT_TRUE(m_events.waitFor(2));
    m_events.take();
    const std::pair<std::vector<std::string>, std::string> reported[] = {
        {{"profile", "1"}, "08 01"},  {{"profile", "5"}, "08 01 04"}, {{"dpi", "1"}, "08 02"},
        {{"dpi", "5"}, "08 02 04"},   {{"rate", "1000"}, "08 06 01"}, {{"rate", "125"}, "08 06 08"},
        {{"lighting", "7"}, "08 09"}, {{"host", "31"}, "05 FF 1F"},
    };
    for (const auto& [args, report] : reported) {
        ASSERT_EQ(sim.control({"press", args[0], args[1]}), 0) << args[0] << " " << args[1];
        ASSERT_TRUE(m_events.waitFor(1));
        EXPECT_EQ(m_events.take(), std::vector<std::string>{"input 1 " + report})
            << args[0] << " " << args[1];
    }

    const std::pair<std::string, std::string> refused[] = {
        {"profile 0", "profiles are numbered 1 to 5"},
        {"profile 6", "no profile 6"},
        {"dpi 0", "DPI stages are numbered 1 to 5"},
        {"dpi -1", "no DPI stage -1"},
        {"rate 4", "125, 250, 500 or 1000"},
        {"lighting 8", "no lighting mode 8"},
        {"profile two", "not a number"},
    };
    const fs::path err = m_dir / "err";
    for (const auto& [args, message] : refused) {
        const int status = std::system(
            ("timeout 5 " + std::string(OBLEN_TUNESIM) + " press " + args + " 2>" + err.string())
                .c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << args;
        EXPECT_NE(test::readText(err).find(message), std::string::npos)
            << args << ": " << test::readText(err);
    }
    ASSERT_EQ(sim.control({"press", "profile", "2"}), 0);
    ASSERT_TRUE(m_events.waitFor(1));
    EXPECT_EQ(m_events.take(), std::vector<std::string>{"input 1 08 01 01"})
        << "nothing refused reached the agent";
}

TEST_F(SimTransport, EmulatorComingAndGoing) {
    const fs::path memory = m_dir / "mem.bin";
    startAccess();
    {
        test::TunesimProcess sim(OBLEN_TUNESIM, {"--memory", memory.string()});
        ASSERT_TRUE(m_events.waitFor(2)) << "connects once the emulator starts";
        m_events.take();
        ASSERT_EQ(sim.control({"poke", "0x449", "11", "22", "33"}), 0);
        sim.kill();
        ASSERT_TRUE(m_events.waitFor(2)) << "a vanished emulator is an unplugged mouse";
        EXPECT_EQ(m_events.take(), (std::vector<std::string>{"remove 1 65440", "remove 2 12"}));
    }
    test::TunesimProcess again(OBLEN_TUNESIM, {"--memory", memory.string()});
    ASSERT_TRUE(m_events.waitFor(2));
    std::string peek;
    again.control({"peek", "0x449", "3"}, &peek);
    EXPECT_EQ(peek, "11 22 33\n") << "the memory survives a restart";
    ASSERT_EQ(again.control({"reset"}), 0);
    again.control({"peek", "0x449", "3"}, &peek);
    EXPECT_EQ(peek, "FF 00 00\n");
}

TEST_F(SimTransport, CommandLineIsAStableInterface) {
    const fs::path tunesim = OBLEN_TUNESIM;
    const test::TunesimProcess none(tunesim);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"frobnicate"}, 2},           {{"press", "dpi"}, 2},
        {{"press", "volume", "1"}, 2}, {{"press", "dpi", "two"}, 2},
        {{"peek", "0x10"}, 2},         {{"peek", "zz", "1"}, 2},
        {{"poke", "0x10", "GG"}, 2},   {{"input"}, 2},
        {{"plug", "now"}, 2},          {{"press", "profile", "7"}, 2},
        {{"peek", "0x1417", "2"}, 1},  {{"peek", "0x1417", "1"}, 0},
        {{"press", "host", "31"}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(none.control(c.args), c.exitCode)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    }
}

TEST_F(SimTransport, WithoutAnEmulatorCommandsSaySoAndReadsFail) {
    test::TunesimProcess probe(OBLEN_TUNESIM);
    probe.kill();
    std::string out;
    EXPECT_EQ(probe.control({"plug"}, &out), 1);
    startAccess();
    DeviceLink link(
        m_access, [] { return uint16_t{1}; }, [](auto) {});
    ProfileSet set;
    set.GroupID = 4;
    DeviceProtocol::readActiveProfile(link, set);
    EXPECT_EQ(set.GroupID, 0);
}

} // namespace
} // namespace oblen
