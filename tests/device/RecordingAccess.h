#pragma once

#include "device/DeviceAccess.h"
#include "device/WireFormat.h"
#include "sim/MouseModel.h"

#include <string>
#include <vector>

namespace oblen::test {

// Records every report in the emulated mouse's wire-log form and, when given a model,
// answers reads from it; without one, reads fail and leave the buffer as it was. Once
// deliverable reports have been handed over, every further one fails (the mouse is gone).
class RecordingAccess final : public DeviceAccess {
  public:
    explicit RecordingAccess(MouseModel* model = nullptr) : m_model(model) {}

    void configure(const DeviceConfig&) override {}
    void setInputCallback(InputCallback) override {}
    bool start(NotifyCallback) override { return true; }
    bool writeReport(uint16_t id, std::span<const uint8_t> report) override {
        if (log.size() >= deliverable) {
            return false;
        }
        ids.push_back(id);
        log.push_back(wireLogLine("set", report));
        if (m_model) {
            m_model->handleWrite(report);
        }
        return true;
    }
    bool readReport(uint16_t id, std::span<uint8_t> buffer) override {
        if (log.size() >= deliverable) {
            return false;
        }
        ids.push_back(id);
        log.push_back(wireLogLine("get", buffer));
        if (m_model) {
            m_model->handleRead(buffer);
        }
        return m_model != nullptr;
    }

    std::vector<std::string> log;
    std::vector<uint16_t> ids;
    std::size_t deliverable = SIZE_MAX;

  private:
    MouseModel* m_model;
};

} // namespace oblen::test
