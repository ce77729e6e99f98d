#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace oblen {

// The function codes a button can hold. Codes 8-11, 15 and 55-99 are not assigned.
enum class ButtonFunction : uint8_t {
    LeftButton = 1,
    RightButton = 2,
    MiddleButton = 3,
    FourthButton = 4,
    FifthButton = 5,
    SingleKey = 6,
    KeyCombination = 7,
    FireKey = 12,
    MouseFunction30 = 13,
    MouseFunction8D = 14,
    NoFunction = 16,
    BasicFirst = 17,    // Ctrl+X ... Ctrl+S, performed by the agent
    AdvancedFirst = 25, // Alt+Tab ... mail program, performed by the agent
    LockWorkstation = 30,
    BrowserHome = 31,
    MailProgram = 38,
    MediaFirst = 39, // consumer-control usages
    DpiFirst = 47,
    RateFirst = 50,
    ScrollFirst = 52,
    ScrollLast = 54,
    NotRead = 0xFF,
    Macro = 100,
};

// The code as ButtonAssignment::ButtonFunc stores it.
constexpr uint8_t functionCode(ButtonFunction function) {
    return static_cast<uint8_t>(function);
}

// True for a code from first to last, both included.
constexpr bool inFunctionRange(uint8_t code, ButtonFunction first, ButtonFunction last) {
    return code >= functionCode(first) && code <= functionCode(last);
}

// Where the label of a function code lives in general.ini.
struct FunctionLabelKey {
    std::string_view section;
    int key = 0;

    bool operator==(const FunctionLabelKey&) const = default;
};

// The label's section and key: "FUNCTION_STRING" and the code for 1-16 and 100, else the
// section of the code's group; nothing for codes without a label (0, 55-99, above 100).
std::optional<FunctionLabelKey> functionLabelKey(uint8_t code);

// True for a code that stands for a function: not 0, not one of the unassigned codes, and
// not above 100 (0xFF marks a button not read).
bool isAssignedFunction(uint8_t code);

// True for the codes 17-38 that the agent performs on the PC when the mouse reports them.
bool isHostFunction(uint8_t code);

} // namespace oblen
