#pragma once

#include "DeviceAccess.h"
#include "MouseModel.h"
#include "WireFormat.h"

#include <string>
#include <vector>

namespace oblen::test {

// Records every report in the emulated mouse's wire-log form and, when given a model,
// answers reads from it; without one, reads fail and leave the buffer as it was.
class RecordingAccess final : public DeviceAccess {
  public:
    explicit RecordingAccess(MouseModel* model = nullptr) : m_model(model) {}

    void configure(const DeviceConfig&) override {}
    void setInputCallback(InputCallback) override {}
    bool start(NotifyCallback) override { return true; }
    void writeReport(uint16_t id, std::span<const uint8_t> report) override {
        ids.push_back(id);
        log.push_back(wireLogLine("set", report));
        if (m_model) {
            m_model->handleWrite(report);
        }
    }
    void readReport(uint16_t id, std::span<uint8_t> buffer) override {
        ids.push_back(id);
        log.push_back(wireLogLine("get", buffer));
        if (m_model) {
            m_model->handleRead(buffer);
        }
    }

    std::vector<std::string> log;
    std::vector<uint16_t> ids;

  private:
    MouseModel* m_model;
};

} // namespace oblen::test
