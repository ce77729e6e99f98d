#pragma once

#include "settings/ProfileRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// Repairs a profile read from a file of elsewhere (an import) into profile index (0-4): the
// rules of RepairProfileSet, and a lighting mode or button function the suite has no meaning
// for replaced by the factory one. Returns what was replaced as "KEY=VALUE" (the value
// replaced), in record order, e.g. "PollingRate=99".
std::vector<std::string> RepairImportedProfile(ProfileRecord& record, int index);

// Writes the factory values of profile index (0-4).
void ResetProfile(ProfileSet& set, int index);

// Resets all five profiles and makes the first one active.
void ResetAllProfiles(ProfileSet& set);

} // namespace oblen
