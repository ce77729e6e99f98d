#include "SharedFlags.h"

#include "IniFile.h"
#include "Log.h"

namespace oblen {
namespace {
constexpr std::string_view kSection = "Setting";
}

SharedFlags::SharedFlags(const std::filesystem::path& dataFolder) : m_path(indexPath(dataFolder)) {}

std::filesystem::path SharedFlags::indexPath(const std::filesystem::path& dataFolder) {
    return dataFolder / "MacroDB" / "MacroSet.QLDB";
}

bool SharedFlags::device() const {
    return IniFile(m_path).ReadInt(kSection, "Device", 0) != 0;
}

bool SharedFlags::setDevice(bool open) {
    const int32_t value = open ? 1 : 0;
    if (IniFile(m_path).WriteInt(kSection, "Device", value)) {
        return true;
    }
    // The configuration program goes by this flag, so a stale value must leave a trace.
    logWarning(LogLayer::Settings, "cannot write the connection flag \"Device\" (" +
                                       std::to_string(value) + ") in " + m_path.string());
    return false;
}

bool SharedFlags::firstOpen() const {
    return IniFile(m_path).ReadInt(kSection, "FirstOpen", 0) != 0;
}

bool SharedFlags::setFirstOpen(bool done) {
    return IniFile(m_path).WriteInt(kSection, "FirstOpen", done ? 1 : 0);
}

} // namespace oblen
