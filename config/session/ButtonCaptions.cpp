#include "config/session/ButtonCaptions.h"

#include "settings/ButtonFunction.h"
#include "settings/KeyTables.h"

#include <algorithm>

namespace oblen {
namespace {

// The codes captioned with their own label; the others not listed here have none.
bool hasLabelCaption(uint8_t function) {
    return inFunctionRange(function, ButtonFunction::LeftButton, ButtonFunction::FifthButton) ||
           function == functionCode(ButtonFunction::FireKey) ||
           function == functionCode(ButtonFunction::MouseFunction8D) ||
           inFunctionRange(function, ButtonFunction::NoFunction, ButtonFunction::ScrollLast);
}

} // namespace

ButtonCaptions::ButtonCaptions(const SkinText& texts, const MacroLibrary& library,
                               const KeyboardLayout& layout)
    : m_texts(texts), m_library(library), m_layout(layout) {}

std::array<std::string, kButtonCount> ButtonCaptions::rewrite(ProfileRecord& profile) const {
    std::array<std::string, MacroLibrary::kSlots> slotNames;
    for (int slot = 0; slot < MacroLibrary::kSlots; ++slot) {
        slotNames[slot] = m_library.nameInSlot(slot);
    }
    std::array<std::string, kButtonCount> captions;
    for (int row = 0; row < kButtonCount; ++row) {
        ButtonAssignment& button = profile.buttons[row];
        captions[row] = button.ButtonFunc == functionCode(ButtonFunction::Macro)
                            ? macroCaption(button, slotNames)
                            : caption(button);
    }
    return captions;
}

std::string
ButtonCaptions::macroCaption(ButtonAssignment& button,
                             const std::array<std::string, MacroLibrary::kSlots>& slotNames) const {
    if (std::all_of(slotNames.begin(), slotNames.end(),
                    [](const auto& name) { return name.empty(); })) {
        return m_texts.functionLabel(functionCode(ButtonFunction::NoFunction));
    }
    // The mouse plays the macro the button names, in whichever slot it lies now. Only a
    // button without a name goes by its slot.
    if (!button.MacroName.empty()) {
        const auto found = std::find(slotNames.begin(), slotNames.end(), button.MacroName);
        if (found != slotNames.end()) {
            button.KeyNumber = static_cast<uint8_t>(found - slotNames.begin());
            return button.MacroName;
        }
    } else if (button.KeyNumber < slotNames.size() && !slotNames[button.KeyNumber].empty()) {
        button.MacroName = slotNames[button.KeyNumber];
        return button.MacroName;
    }
    // Its macro is gone.
    button.ButtonFunc = functionCode(ButtonFunction::NoFunction);
    return caption(button);
}

std::string ButtonCaptions::caption(const ButtonAssignment& button) const {
    switch (button.ButtonFunc) {
    case functionCode(ButtonFunction::SingleKey):
    case functionCode(ButtonFunction::KeyCombination):
        return AssignmentKeyLabel(button, m_layout);
    default:
        return hasLabelCaption(button.ButtonFunc) ? m_texts.functionLabel(button.ButtonFunc)
                                                  : std::string();
    }
}

} // namespace oblen
