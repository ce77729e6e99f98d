#pragma once

#include "device/DeviceAccess.h"

#include <filesystem>

namespace oblen {

// The mouse's USB vendor and product identifiers: compiled-in placeholders (the pid.codes
// test identifiers), overridden by "device.ini" beside the executable:
//   [Device]
//   VendorId=0x1209
//   ProductId=0x0007
inline constexpr uint16_t kPlaceholderVendorId = 0x1209;
inline constexpr uint16_t kPlaceholderProductId = 0x0007;

DeviceConfig loadDeviceConfig(const std::filesystem::path& installFolder);

} // namespace oblen
