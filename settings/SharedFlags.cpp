#include "settings/SharedFlags.h"

#include "settings/Log.h"
#include "settings/ini/IniFile.h"

namespace oblen {
namespace {
constexpr std::string_view kFlagsSection = "Setting";
}

SharedFlags::SharedFlags(const std::filesystem::path& dataFolder) : m_path(indexPath(dataFolder)) {}

std::filesystem::path SharedFlags::indexPath(const std::filesystem::path& dataFolder) {
    return dataFolder / "MacroDB" / "MacroSet.QLDB";
}

bool SharedFlags::device() const {
    return IniFile(m_path).ReadInt(kFlagsSection, "Device", 0) != 0;
}

bool SharedFlags::setDevice(bool open) {
    const int32_t value = open ? 1 : 0;
    if (IniFile(m_path).WriteInt(kFlagsSection, "Device", value)) {
        return true;
    }
    // The configuration program goes by this flag, so a stale value must leave a trace.
    logWarning(LogLayer::Settings, "cannot write the connection flag \"Device\" (" +
                                       std::to_string(value) + ") in " + m_path.string());
    return false;
}

bool SharedFlags::firstOpen() const {
    return IniFile(m_path).ReadInt(kFlagsSection, "FirstOpen", 0) != 0;
}

bool SharedFlags::setFirstOpen(bool done) {
    return IniFile(m_path).WriteInt(kFlagsSection, "FirstOpen", done ? 1 : 0);
}

} // namespace oblen
