#pragma once

#include "config/session/AssignmentDialogs.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileRecord.h"

#include <optional>

namespace oblen {

// A menu choice: the identifier of the entry chosen and of its sub-entry (0 for an entry
// without a sub-menu), as the menu reports them in one number (entry * 65536 + sub-entry).
struct MenuChoice {
    int top = 0;
    int sub = 0;

    static MenuChoice fromIds(int ids) { return {ids / 65536, ids % 65536}; }
    bool operator==(const MenuChoice&) const = default;
};

// The rules by which a menu choice becomes a button's assignment, without any widget. Some
// functions first ask through the dialogs (a key, a combination, the fire settings, a macro);
// a macro's repeat count comes from its file in the library.
class ButtonAssigner {
  public:
    ButtonAssigner(const MacroLibrary& library, AssignmentDialogs& dialogs);

    // What button row (0-8) of profile becomes for choice; nothing when it stays as it is:
    // another row, a dialog not confirmed, or a change that would take the left click from
    // the last button that has it (the user is warned). Left click itself may always be
    // chosen, so that a profile without it can get it back.
    std::optional<ButtonAssignment> choose(const ProfileRecord& profile, int row,
                                           MenuChoice choice) const;

    // What the fire-key dialog opens with for a button: its own settings when it fires
    // something, else a left click, three shots, interval 10.
    static FireKeySettings fireKeyStart(const ButtonAssignment& button);

  private:
    std::optional<ButtonAssignment> captureKeys(const ButtonAssignment& button, int row,
                                                CaptureMode mode) const;
    std::optional<ButtonAssignment> setUpFireKey(const ButtonAssignment& button, int row) const;
    std::optional<ButtonAssignment> editMacros(const ButtonAssignment& button) const;
    ButtonAssignment macroInSlot(ButtonAssignment button, int slot, const std::string& name) const;

    const MacroLibrary& m_library;
    AssignmentDialogs& m_dialogs;
};

} // namespace oblen
