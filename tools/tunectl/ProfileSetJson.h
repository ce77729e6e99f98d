#pragma once

#include "settings/ProfileSet.h"

#include <ostream>

namespace oblen::tunectl {

// The stable JSON form of a profile set: every field by its file name, one line.
void writeProfileSetJson(std::ostream& out, const ProfileSet& set);

} // namespace oblen::tunectl
