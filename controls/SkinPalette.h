#pragma once

#include <QPalette>

namespace oblen {

// The skin's colours as a palette, for the windows Qt draws itself (file dialogs, message
// boxes, tooltips): dark surfaces, light text, the accent for what is selected, so that they
// do not open light over the dark skin.
class SkinPalette {
  public:
    static QPalette palette();
};

} // namespace oblen
