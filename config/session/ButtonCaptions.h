#pragma once

#include "settings/KeyboardLayout.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileRecord.h"
#include "settings/SkinText.h"

#include <array>
#include <string>

namespace oblen {

// What each button row's caption says: the function's label, the key or combination, or the
// macro's name.
class ButtonCaptions {
  public:
    ButtonCaptions(const SkinText& texts, const MacroLibrary& library,
                   const KeyboardLayout& layout);

    // The nine captions of profile. Macro buttons are first brought in line with the library
    // as it is now: a button follows its macro by name to the slot it lies in now, one without
    // a name takes the macro of its slot, and one whose macro is gone gets no function (16).
    // With an empty library, macro buttons stay as they are and show the caption of no
    // function, which is what the mouse plays for them.
    std::array<std::string, kButtonCount> rewrite(ProfileRecord& profile) const;

  private:
    std::string macroCaption(ButtonAssignment& button,
                             const std::array<std::string, MacroLibrary::kSlots>& slots) const;
    std::string caption(const ButtonAssignment& button) const;

    const SkinText& m_texts;
    const MacroLibrary& m_library;
    const KeyboardLayout& m_layout;
};

} // namespace oblen
