#pragma once

#include "settings/ProfileSet.h"

#include <ostream>
#include <string_view>

namespace oblen::tunectl {

// The stable JSON form of a profile set: every field by its file name, one line.
void writeProfileSetJson(std::ostream& out, const ProfileSet& set);

void writeJsonString(std::ostream& out, std::string_view text);

} // namespace oblen::tunectl
