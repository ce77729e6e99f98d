#include "platform/PointerSettings.h"

namespace oblen {
namespace {

const ProfileRecord* activeProfile(const ProfileSet& set) {
    return set.GroupID >= 0 && set.GroupID < kProfileCount ? &set.profiles[set.GroupID] : nullptr;
}

} // namespace

MouseParameters PointerSettings::accelerated(MouseParameters current, int32_t acceleration) {
    switch (acceleration) {
    case 1:
        current.level = 0;
        break;
    case 2:
        current.level = 1;
        current.threshold1 = 8;
        break;
    case 3:
        current.level = 1;
        current.threshold1 = 4;
        break;
    case 4:
        current.level = 2;
        current.threshold1 = 2;
        current.threshold2 = 8;
        break;
    default:
        break;
    }
    return current;
}

void PointerSettings::apply(const ProfileSet& set) {
    const ProfileRecord* profile = activeProfile(set);
    if (profile == nullptr) {
        return;
    }
    m_backend.setDoubleClickTime(doubleClickTimeMs(profile->DoubleClickSpeed));
    // Values that cannot be read count as 0, as an unreadable setting always has.
    const MouseParameters current = m_backend.mouseParameters().value_or(MouseParameters{});
    m_backend.setMouseParameters(accelerated(current, profile->Acceleration));
    m_backend.setPointerSpeed(profile->MouseSensitivity);
}

std::optional<int32_t> PointerSettings::takeOverSpeed(ProfileSet& set) {
    // A desktop without a pointer-speed setting has nothing to take over; writing 0 would
    // throw away the speed the user chose for each profile.
    const auto speed = m_backend.pointerSpeed();
    if (speed && set.GroupID >= 0 && set.GroupID < kProfileCount) {
        set.profiles[set.GroupID].MouseSensitivity = *speed;
    }
    return speed;
}

} // namespace oblen
