#pragma once

#include "ProfileRecord.h"

#include <array>
#include <cstdint>

namespace oblen {

inline constexpr int kProfileCount = 5;

// The active profile's index and the five profiles, moved as one value.
struct ProfileSet {
    int32_t GroupID = 0;
    std::array<ProfileRecord, kProfileCount> profiles{};

    bool operator==(const ProfileSet&) const = default;
};

// Fills every field with the marker that tells "not read" apart from a read value.
void PrepareProfileSet(ProfileSet& set);

// Copies source into target, then replaces every out-of-range value of target.
// Returns true when any value was replaced.
bool RepairProfileSet(const ProfileSet& source, ProfileSet& target);

// Writes the factory values of profile index (0-4).
void ResetProfile(ProfileSet& set, int index);

// Resets all five profiles and makes the first one active.
void ResetAllProfiles(ProfileSet& set);

} // namespace oblen
