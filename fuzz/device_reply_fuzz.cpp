// Arbitrary bytes as the mouse's replies and input reports: every decoder must take them
// without reading out of bounds, and decoded values stay in the forms the readers promise.
#include "device/ProtocolCodec.h"
#include "settings/ProfileSet.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace oblen;
    const std::span<const uint8_t> bytes(data, size);

    const InputEvent event = decodeInputReport(bytes);
    if (event.kind == InputEvent::Kind::LightingMode && (event.value < 0 || event.value > 7)) {
        std::abort();
    }

    ProfileSet set;
    PrepareProfileSet(set);
    ResetAllProfiles(set);
    ProfileRecord& record = set.profiles[size % kProfileCount];
    decodeDpiBlock(bytes, record);
    decodeLighting(bytes, record);
    if (record.LedMode1 < 0 || record.LedMode1 > 7) {
        std::abort();
    }
    if (size >= 4) {
        ButtonAssignment& button = record.buttons[data[0] % kButtonCount];
        decodeButton(bytes.first<4>(), button);
        // What was read back must encode again without surprises.
        (void)encodeButton(button, MacroSlotInfo{data[1] % 15, {1 + data[2], (data[3] & 1) != 0}});
    }
    for (const auto& stage : record.DPIStageValue) {
        (void)encodeDpiStage(stage);
    }
    (void)encodeLighting(record);
    (void)countSlotEvents(bytes);
    return 0;
}
