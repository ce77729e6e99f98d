#pragma once

#include "device/DeviceAccess.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace oblen {

// The device access over the emulated mouse's socket. A reader thread delivers arrivals,
// removals and input reports; it connects again whenever the emulator comes back. Callbacks
// run on that thread and must not call writeReport or readReport themselves.
class SimDeviceAccess final : public DeviceAccess {
  public:
    explicit SimDeviceAccess(std::optional<std::filesystem::path> socketPath = std::nullopt);
    ~SimDeviceAccess() override;

    void configure(const DeviceConfig& config) override;
    void setInputCallback(InputCallback callback) override;
    bool start(NotifyCallback notify) override;
    bool writeReport(uint16_t deviceId, std::span<const uint8_t> report) override;
    bool readReport(uint16_t deviceId, std::span<uint8_t> buffer) override;

  private:
    void readerLoop();
    bool connectOnce();
    void handleLine(const std::string& line);
    void dropConnection();
    std::optional<std::string> request(const std::string& line);

    std::filesystem::path m_socketPath;
    InputCallback m_input;
    NotifyCallback m_notify;
    std::thread m_reader;
    int m_wake[2] = {-1, -1};

    std::mutex m_mutex; // guards everything below
    std::condition_variable m_answered;
    int m_fd = -1;
    bool m_stopping = false;
    std::optional<std::string> m_answer;
    std::vector<DeviceState> m_present;
    std::mutex m_requestMutex; // one request on the wire at a time
};

} // namespace oblen
