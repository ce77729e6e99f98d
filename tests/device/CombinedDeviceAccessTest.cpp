// The real mouse and the emulated one watched together: the real one wins while it is there.
#include "device/CombinedDeviceAccess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace oblen {
namespace {

// A transport the test plugs and unplugs by hand; it notes the collection of each report.
struct HandAccess final : DeviceAccess {
    void configure(const DeviceConfig&) override {}
    void setInputCallback(InputCallback callback) override { input = std::move(callback); }
    bool start(NotifyCallback callback) override {
        notify = std::move(callback);
        return starts;
    }
    bool writeReport(uint16_t id, std::span<const uint8_t>) override {
        written.push_back(id);
        return true;
    }
    bool readReport(uint16_t id, std::span<uint8_t>) override {
        written.push_back(id);
        return true;
    }
    void plug(int32_t id, int32_t page) { notify({1, id, 0, page}); }
    void unplug(int32_t id, int32_t page) { notify({0, id, 0, page}); }

    bool starts = true;
    InputCallback input;
    NotifyCallback notify;
    std::vector<uint16_t> written;
};

class CombinedAccess : public ::testing::Test {
  protected:
    CombinedAccess() {
        auto real = std::make_unique<HandAccess>();
        auto emulated = std::make_unique<HandAccess>();
        m_real = real.get();
        m_emulated = emulated.get();
        m_access = std::make_unique<CombinedDeviceAccess>(std::move(real), std::move(emulated));
        m_access->setInputCallback([this](uint16_t id, std::span<const uint8_t> report) {
            m_told.push_back("input " + std::to_string(id) + " " + std::to_string(report[0]));
        });
    }
    bool start() {
        return m_access->start([this](const DeviceState& s) {
            m_told.push_back((s.state ? "arrive " : "remove ") + std::to_string(s.deviceId) + " " +
                             std::to_string(s.usagePage));
        });
    }
    std::vector<std::string> told() { return std::exchange(m_told, {}); }
    static void plugBoth(HandAccess& access, int32_t firstId) {
        access.plug(firstId, kVendorUsagePage);
        access.plug(firstId + 1, kConsumerUsagePage);
    }
    static void unplugBoth(HandAccess& access, int32_t firstId) {
        access.unplug(firstId, kVendorUsagePage);
        access.unplug(firstId + 1, kConsumerUsagePage);
    }

    HandAccess* m_real = nullptr;
    HandAccess* m_emulated = nullptr;
    std::unique_ptr<CombinedDeviceAccess> m_access;
    std::vector<std::string> m_told;
};

using Told = std::vector<std::string>;
const uint8_t kReport[16] = {0x02, 0xF1};
const uint8_t kInput[3] = {0x08, 0x01, 0x02};

TEST_F(CombinedAccess, TheEmulatedMouseServesWhileNoRealOneIsThere) {
    ASSERT_TRUE(start());
    plugBoth(*m_emulated, 7);
    EXPECT_EQ(told(), (Told{"arrive 1 65440", "arrive 2 12"}));
    EXPECT_TRUE(m_access->writeReport(1, kReport));
    EXPECT_EQ(m_emulated->written, std::vector<uint16_t>{7})
        << "under the transport's own identifier";
    m_emulated->input(7, kInput);
    EXPECT_EQ(told(), Told{"input 1 8"});
    EXPECT_FALSE(m_access->writeReport(3, kReport)) << "no such collection";
}

TEST_F(CombinedAccess, ARealMouseWinsAndTheEmulatedOneComesBackWhenItGoes) {
    ASSERT_TRUE(start());
    plugBoth(*m_emulated, 1);
    told();
    plugBoth(*m_real, 1);
    EXPECT_EQ(told(), (Told{"remove 1 65440", "remove 2 12", "arrive 3 65440", "arrive 4 12"}))
        << "to the agent the emulated mouse was unplugged and the real one plugged in";
    EXPECT_TRUE(m_access->writeReport(3, kReport));
    EXPECT_FALSE(m_access->writeReport(1, kReport)) << "the emulated mouse takes nothing now";
    EXPECT_EQ(m_real->written, std::vector<uint16_t>{1});
    EXPECT_TRUE(m_emulated->written.empty());
    m_emulated->input(1, kInput);
    m_real->input(1, kInput);
    EXPECT_EQ(told(), Told{"input 3 8"}) << "nor is it heard";

    unplugBoth(*m_real, 1);
    EXPECT_EQ(told(), (Told{"remove 3 65440", "remove 4 12", "arrive 5 65440", "arrive 6 12"}));
    unplugBoth(*m_emulated, 1);
    EXPECT_EQ(told(), (Told{"remove 5 65440", "remove 6 12"}));
}

TEST_F(CombinedAccess, AnEmulatorThatComesAndGoesBesideARealMouseIsNeverTold) {
    ASSERT_TRUE(start());
    plugBoth(*m_real, 4);
    told();
    plugBoth(*m_emulated, 1);
    unplugBoth(*m_emulated, 1);
    EXPECT_EQ(told(), Told{});
    unplugBoth(*m_real, 4);
    EXPECT_EQ(told(), (Told{"remove 1 65440", "remove 2 12"}));
}

TEST_F(CombinedAccess, StartsWhenEitherTransportStarts) {
    m_real->starts = false;
    EXPECT_TRUE(start()) << "no udev, but the emulator's socket";
    m_emulated->starts = false;
    EXPECT_FALSE(start());
}

} // namespace
} // namespace oblen
