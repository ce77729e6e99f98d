#include "device/DeviceConfigFile.h"

#include "settings/Log.h"
#include "settings/ini/IniDocument.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace oblen {
namespace {

std::optional<uint16_t> parseId(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value < 0 || value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

uint16_t readId(const IniDocument& file, std::string_view key, uint16_t fallback) {
    const std::string text = file.ReadText("Device", key, "");
    if (text.empty()) {
        return fallback;
    }
    const auto id = parseId(text);
    if (!id) {
        logWarning(LogLayer::Device, "device.ini: " + std::string(key) + "=" + text +
                                         " is no 16-bit number; using the default");
    }
    return id.value_or(fallback);
}

} // namespace

DeviceConfig loadDeviceConfig(const std::filesystem::path& installFolder) {
    const IniDocument file = IniDocument::load(installFolder / "device.ini");
    DeviceConfig config;
    config.vendorId = readId(file, "VendorId", kPlaceholderVendorId);
    config.productId = readId(file, "ProductId", kPlaceholderProductId);
    return config;
}

} // namespace oblen
