#include "config/session/ButtonAssigner.h"

#include "config/session/FunctionMenu.h"
#include "settings/ButtonFunction.h"
#include "settings/FactoryTables.h"
#include "settings/MacroFile.h"

#include <algorithm>

namespace oblen {
namespace {

constexpr int kMinCombinationKeys = 2;
constexpr int kMaxCombinationKeys = 5;

// The menu entries whose sub-entries are the function codes themselves.
bool isGroup(int id) {
    return id == 8 || id == 9 || id == 10 || id == 13 || id == 15;
}

bool otherRowHasLeftClick(const ProfileRecord& profile, int row) {
    for (int j = 0; j < kButtonCount; ++j) {
        if (j != row && profile.buttons[j].ButtonFunc == functionCode(ButtonFunction::LeftButton)) {
            return true;
        }
    }
    return false;
}

ButtonAssignment withFunction(ButtonAssignment button, int function) {
    button.ButtonFunc = static_cast<uint8_t>(function);
    return button;
}

ButtonAssignment withRowDefault(const ButtonAssignment& button, int row) {
    return withFunction(button, defaultButtonFunctions[row]);
}

// A key a dialog returned; no key at all gives the row its default function.
ButtonAssignment withSingleKey(ButtonAssignment button, int row, uint8_t key) {
    if (key == kNoKeyCode) {
        return withRowDefault(button, row);
    }
    button.ButtonFunc = functionCode(ButtonFunction::SingleKey);
    button.KeyData[0] = key;
    return button;
}

} // namespace

ButtonAssigner::ButtonAssigner(const MacroLibrary& library, AssignmentDialogs& dialogs)
    : m_library(library), m_dialogs(dialogs) {}

std::optional<ButtonAssignment> ButtonAssigner::choose(const ProfileRecord& profile, int row,
                                                       MenuChoice choice) const {
    if (row < 0 || row >= kButtonCount) {
        return std::nullopt;
    }
    if (choice.top != functionCode(ButtonFunction::LeftButton) &&
        !otherRowHasLeftClick(profile, row)) {
        m_dialogs.warnLeftClickNeeded();
        return std::nullopt;
    }
    const ButtonAssignment& button = profile.buttons[row];
    switch (choice.top) {
    case functionCode(ButtonFunction::SingleKey):
        return captureKeys(button, row, CaptureMode::SingleKey);
    case functionCode(ButtonFunction::KeyCombination):
        return captureKeys(button, row, CaptureMode::Combination);
    case functionCode(ButtonFunction::FireKey):
        return setUpFireKey(button, row);
    case FunctionMenu::kMacroId:
        if (choice.sub == FunctionMenu::kMacroId) {
            return editMacros(button);
        }
        return macroInSlot(button, choice.sub, m_library.nameInSlot(choice.sub));
    default:
        return withFunction(button, isGroup(choice.top) ? choice.sub : choice.top);
    }
}

std::optional<ButtonAssignment> ButtonAssigner::captureKeys(const ButtonAssignment& button, int row,
                                                            CaptureMode mode) const {
    // The dialog opens with the button's keys: its key, or its combination when it has one.
    CapturedKeys current;
    current.keyCode = button.KeyData[0] == 0 ? kNoKeyCode : button.KeyData[0];
    current.keyCount = mode == CaptureMode::Combination ? button.KeyNumber / 2 : 0;
    current.sequence = button.KeyData;
    const auto keys = m_dialogs.captureKeys(mode, current);
    if (!keys) {
        return std::nullopt;
    }
    if (mode == CaptureMode::SingleKey || keys->keyCount == 1) {
        return withSingleKey(button, row, keys->keyCode);
    }
    if (keys->keyCount < kMinCombinationKeys || keys->keyCount > kMaxCombinationKeys) {
        return withRowDefault(button, row);
    }
    ButtonAssignment result = withFunction(button, functionCode(ButtonFunction::KeyCombination));
    result.ButtonID = 1;
    result.KeyNumber = static_cast<uint8_t>(2 * keys->keyCount);
    result.KeyData = keys->sequence;
    return result;
}

FireKeySettings ButtonAssigner::fireKeyStart(const ButtonAssignment& button) {
    const uint8_t target = button.KeyData[0];
    if (target == 0 || button.ButtonFunc == functionCode(ButtonFunction::SingleKey) ||
        button.ButtonFunc == functionCode(ButtonFunction::KeyCombination)) {
        return {};
    }
    FireKeySettings start;
    switch (target) {
    case kFireLeftClick:
        start.mode = FireMode::LeftClick;
        break;
    case kFireRightClick:
        start.mode = FireMode::RightClick;
        break;
    case kFireMiddleClick:
        start.mode = FireMode::MiddleClick;
        break;
    default:
        start.mode = FireMode::Key;
        break;
    }
    start.target = target;
    start.count = button.LoopNumber;
    start.interval = button.KeyNumber;
    return start;
}

std::optional<ButtonAssignment> ButtonAssigner::setUpFireKey(const ButtonAssignment& button,
                                                             int row) const {
    const auto settings = m_dialogs.setUpFireKey(fireKeyStart(button));
    if (!settings) {
        return std::nullopt;
    }
    // Key mode without a key captured.
    if (settings->target == kNoKeyCode) {
        return withRowDefault(button, row);
    }
    ButtonAssignment result = withFunction(button, functionCode(ButtonFunction::FireKey));
    result.KeyData[0] = settings->target;
    result.LoopNumber = settings->count;
    result.KeyNumber = settings->interval;
    return result;
}

std::optional<ButtonAssignment> ButtonAssigner::editMacros(const ButtonAssignment& button) const {
    const auto name = m_dialogs.editMacros();
    if (!name) {
        return std::nullopt;
    }
    if (name->empty()) {
        return withFunction(button, functionCode(ButtonFunction::NoFunction));
    }
    return macroInSlot(button, m_library.findSlot(*name), *name);
}

ButtonAssignment ButtonAssigner::macroInSlot(ButtonAssignment button, int slot,
                                             const std::string& name) const {
    button.ButtonFunc = functionCode(ButtonFunction::Macro);
    // A name missing from the library keeps slot -1, as a byte.
    button.KeyNumber = static_cast<uint8_t>(slot);
    // The name goes with the slot, so that the button keeps playing this macro when the
    // library's slots move.
    button.MacroName = name;
    MacroDefinition macro;
    if (const auto path = m_library.macroPath(name)) {
        MacroFile::read(macro, *path);
    }
    button.LoopNumber = static_cast<uint8_t>(std::clamp(macro.loopTime, 0, 255));
    return button;
}

} // namespace oblen
