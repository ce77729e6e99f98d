#pragma once

#include "settings/ProfileSet.h"

#include <ostream>

namespace oblen::tunectl {

// A readable listing of every field of a profile set, with units where they help.
void writeProfileSetText(std::ostream& out, const ProfileSet& set);

} // namespace oblen::tunectl
