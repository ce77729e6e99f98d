#pragma once

namespace oblen {

// Teaches Qt's accessibility what the skinned controls are (roles, states, actions, values)
// where their Qt bases alone would say less. Every skinned control calls it when it is made;
// it installs once per program.
void installSkinAccessibility();

} // namespace oblen
