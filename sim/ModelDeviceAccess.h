#pragma once

#include "device/DeviceAccess.h"
#include "sim/MouseModel.h"

namespace oblen {

// The device access straight into a mouse model in the same process: no collections to
// watch, every report handled at once.
class ModelDeviceAccess final : public DeviceAccess {
  public:
    explicit ModelDeviceAccess(MouseModel& model) : m_model(model) {}

    void configure(const DeviceConfig&) override {}
    void setInputCallback(InputCallback) override {}
    bool start(NotifyCallback) override { return true; }
    bool writeReport(uint16_t, std::span<const uint8_t> report) override {
        m_model.handleWrite(report);
        return true;
    }
    bool readReport(uint16_t, std::span<uint8_t> buffer) override {
        m_model.handleRead(buffer);
        return true;
    }

  private:
    MouseModel& m_model;
};

} // namespace oblen
