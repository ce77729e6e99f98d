#pragma once

#include <string>

namespace oblen::test {

// A left click at a point of an X display's screen, as the user's pointer makes it (XTest),
// so that it reaches whichever program's window lies there.
bool clickOnDisplay(const std::string& display, int x, int y);

} // namespace oblen::test
