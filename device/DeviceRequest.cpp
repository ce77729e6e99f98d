#include "device/DeviceRequest.h"

#include "settings/MacroLibrary.h"
#include "settings/ProfileSet.h"

namespace oblen {
namespace {

bool inRange(int value, int count) {
    return value >= 0 && value < count;
}

// Users count profiles and buttons from 1, and that is how the reason names them.
std::string outOfRange(const char* what, int value, int first, int last) {
    return std::string(what) + " " + std::to_string(value) + " does not exist: it must be " +
           std::to_string(first) + "-" + std::to_string(last);
}

} // namespace

std::optional<std::string> invalidRequestReason(const DeviceRequest& request) {
    switch (request.kind) {
    case DeviceRequest::Kind::ActivateProfile:
    case DeviceRequest::Kind::WriteButton:
        if (!inRange(request.profile, kProfileCount)) {
            return outOfRange("profile", request.profile + 1, 1, kProfileCount);
        }
        if (request.kind == DeviceRequest::Kind::WriteButton &&
            !inRange(request.button, kButtonCount)) {
            return outOfRange("button", request.button + 1, 1, kButtonCount);
        }
        break;
    case DeviceRequest::Kind::UploadMacro:
    case DeviceRequest::Kind::ClearMacroSlot:
        if (!inRange(request.slot, MacroLibrary::kDeviceSlots)) {
            return outOfRange("macro slot", request.slot, 0, MacroLibrary::kDeviceSlots - 1);
        }
        break;
    case DeviceRequest::Kind::WriteAll:
    case DeviceRequest::Kind::WriteLighting:
    case DeviceRequest::Kind::WritePollingRates:
        break;
    }
    return std::nullopt;
}

} // namespace oblen
