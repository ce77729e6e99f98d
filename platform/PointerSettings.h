#pragma once

#include "platform/PointerBackend.h"
#include "settings/ProfileSet.h"

#include <cstdint>
#include <optional>

namespace oblen {

// Applies a profile's double-click speed, acceleration and pointer speed to the desktop,
// and takes the desktop's pointer speed over into the profiles.
class PointerSettings {
  public:
    explicit PointerSettings(PointerBackend& backend) : m_backend(backend) {}

    // 900 - 70 * step milliseconds: 900 for step 0, 550 for 5, 200 for 10.
    static int doubleClickTimeMs(int32_t doubleClickSpeed) { return 900 - 70 * doubleClickSpeed; }
    // The acceleration table: the profile's level 1-4 over the desktop's current parameters.
    static MouseParameters accelerated(MouseParameters current, int32_t acceleration);

    // Double-click time, mouse parameters and pointer speed from the active profile.
    void apply(const ProfileSet& set);
    // The desktop's pointer speed, stored into the active profile. Nothing, and the profile
    // keeps its speed, when the desktop has no speed to read.
    std::optional<int32_t> takeOverSpeed(ProfileSet& set);

  private:
    PointerBackend& m_backend;
};

} // namespace oblen
