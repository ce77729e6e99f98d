#include "tests/support/FullWriteRecording.h"

#include "device/DeviceConnection.h"
#include "device/WireFormat.h"
#include "settings/ProfileFile.h"
#include "tests/support/TempDir.h"

namespace oblen::test {
namespace {

namespace fs = std::filesystem;

class WireRecorder final : public DeviceAccess {
  public:
    void configure(const DeviceConfig&) override {}
    void setInputCallback(InputCallback) override {}
    bool start(NotifyCallback) override { return true; }
    bool writeReport(uint16_t, std::span<const uint8_t> report) override {
        log += wireLogLine("set", report) + "\n";
        return true;
    }
    bool readReport(uint16_t, std::span<uint8_t> buffer) override {
        log += wireLogLine("get", buffer) + "\n";
        return true;
    }
    std::string log;
};

class NoProgress final : public ProgressSink {
  public:
    void show() override {}
    void setPosition(int) override {}
    void close() override {}
};

} // namespace

FullWriteRecording recordFullWrite(const fs::path& dataFolder) {
    TempDir copy;
    for (int i = 0; i < kProfileCount; ++i) {
        fs::copy_file(ProfileFile::path(dataFolder, i), ProfileFile::path(copy.path(), i));
    }
    WireRecorder recorder;
    NoProgress progress;
    DeviceConnection connection(recorder, copy.path(), ConnectionHooks{}, progress, [](auto) {});
    connection.open({}, [](const DeviceState&) {});
    connection.onNotification({1, 1, 0, kVendorUsagePage}); // plugged in, nothing read back
    const RequestOutcome outcome = connection.handle({DeviceRequest::Kind::WriteAll});
    return {recorder.log, outcome};
}

} // namespace oblen::test
