#include "platform/HostActions.h"

#include "settings/ButtonFunction.h"
#include "settings/Log.h"

#include <array>

namespace oblen {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kControl = 0x11;
constexpr uint8_t kLeftAlt = 0xA4;
constexpr uint8_t kLeftWindows = 0x5B;

struct ChordAction {
    int code;
    uint8_t modifier;
    uint8_t key;
};
constexpr std::array<ChordAction, 13> kChords{{
    {17, kControl, 'X'},
    {18, kControl, 'C'},
    {19, kControl, 'V'},
    {20, kControl, 'A'},
    {21, kControl, 'F'},
    {22, kControl, 'N'},
    {23, kControl, 'P'},
    {24, kControl, 'S'},
    {25, kLeftAlt, 0x09},
    {26, kLeftAlt, 0x73},
    {27, kLeftWindows, 'E'},
    {28, kLeftWindows, 'R'},
    {29, kLeftWindows, 'D'},
}};

struct SingleKeyAction {
    int code;
    uint8_t key;
};
constexpr std::array<SingleKeyAction, 6> kSingleKeys{{
    {32, 0xA6}, // browser back
    {33, 0xA7}, // browser forward
    {34, 0xA9}, // browser stop
    {35, 0xA8}, // browser refresh
    {36, 0x72}, // F3, search
    {37, 0xAB}, // browser favourites
}};

} // namespace

void HostActions::press(uint8_t key) {
    m_services.keys.key(key, KeyDirection::Press);
}
void HostActions::release(uint8_t key) {
    m_services.keys.key(key, KeyDirection::Release);
}

void HostActions::chord(uint8_t modifier, uint8_t key) {
    press(modifier);
    m_services.pause(50ms);
    press(key);
    m_services.pause(50ms);
    release(key);
    m_services.pause(50ms);
    release(modifier);
}

void HostActions::single(uint8_t key) {
    press(key);
    m_services.pause(100ms);
    release(key);
}

bool HostActions::perform(int code) {
    for (const auto& action : kChords) {
        if (action.code == code) {
            chord(action.modifier, action.key);
            return true;
        }
    }
    for (const auto& action : kSingleKeys) {
        if (action.code == code) {
            single(action.key);
            return true;
        }
    }
    switch (code) {
    case functionCode(ButtonFunction::LockWorkstation):
        if (!m_services.locker.lock()) {
            logWarning(LogLayer::Platform, "could not lock the session");
        }
        return true;
    case functionCode(ButtonFunction::BrowserHome):
        if (!m_services.launcher.openBrowserHome()) {
            logDebug(LogLayer::Platform, "no default browser to open");
        }
        return true;
    case functionCode(ButtonFunction::MailProgram): {
        const std::string program = mailProgram(m_services.launcher.mailCommand());
        if (program.empty() || !m_services.launcher.runProgram(program)) {
            logDebug(LogLayer::Platform, "no mail program to open");
        }
        return true;
    }
    default:
        return false;
    }
}

std::string HostActions::mailProgram(std::string_view command) {
    long quote = -1;
    if (command.size() > 3) {
        const std::size_t found = command.find('"', 3);
        quote = found == std::string_view::npos ? -1 : static_cast<long>(found);
    }
    const long length = quote - 1;
    if (length <= 0 || command.size() < 1) {
        return {};
    }
    return std::string(command.substr(1, static_cast<std::size_t>(length)));
}

} // namespace oblen
