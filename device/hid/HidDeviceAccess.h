#pragma once

#include "device/DeviceAccess.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct hid_device_;
struct udev;
struct udev_monitor;

namespace oblen {

// The device access over hidraw: hidapi for the feature reports, a libudev monitor for
// arrivals and removals, and a reader thread per opened device node for input reports.
// Every watched collection (usage page 0xFFA0 or 0x000C of the configured vendor and product)
// gets an identifier and one notification when it arrives and when it goes.
class HidDeviceAccess final : public DeviceAccess {
  public:
    HidDeviceAccess();
    ~HidDeviceAccess() override;

    void configure(const DeviceConfig& config) override;
    void setInputCallback(InputCallback callback) override;
    bool start(NotifyCallback notify) override;
    bool writeReport(uint16_t deviceId, std::span<const uint8_t> report) override;
    bool readReport(uint16_t deviceId, std::span<uint8_t> buffer) override;

  private:
    struct Collection {
        uint16_t id;
        uint16_t usagePage;
    };
    struct OpenNode {
        std::string path;
        hid_device_* handle = nullptr;
        std::vector<Collection> collections;
        int stopFd = -1;
        std::thread reader;
    };

    void monitorLoop();
    void addNode(const std::string& path);
    void removeNode(const std::string& path);
    void readInput(const std::string& path, uint16_t inputId, int stopFd);
    hid_device_* handleOf(uint16_t deviceId);
    uint16_t nextId();

    DeviceConfig m_config;
    InputCallback m_input;
    NotifyCallback m_notify;
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    int m_stopFd = -1;
    std::thread m_monitorThread;

    std::mutex m_mutex; // guards the nodes and their handles
    std::vector<std::unique_ptr<OpenNode>> m_nodes;
    uint16_t m_lastId = 0;
};

} // namespace oblen
