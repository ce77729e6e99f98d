#include "config/macro/MacroOptions.h"

#include <algorithm>
#include <charconv>

namespace oblen {
namespace {

// The repeat count a macro plays once with. Its text is built, not assigned from a literal:
// GCC 12 misreads that assignment at -O3 as overlapping copies.
constexpr int kOnce = 1;

// A field's number; 0 when it does not start with one.
int numberOf(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && value > 0 ? value : 0;
}

} // namespace

void MacroOptions::load(const MacroDefinition& macro) {
    switch (macro.loopType) {
    case 0:
        set(Box::LoopCount, true);
        set(Box::LoopMode, false);
        m_loopCount = std::to_string(macro.loopTime == 0 ? 1 : macro.loopTime);
        break;
    case 1:
    case 2:
        set(Box::LoopCount, false);
        set(Box::LoopMode, macro.loopType == 1);
        m_loopCount = std::to_string(kOnce);
        break;
    default:
        break;
    }
    switch (macro.delayType) {
    case 0:
    case 1:
        set(Box::Delays, true);
        set(Box::FixedDelay, macro.delayType == 1);
        break;
    case 2:
        set(Box::Delays, false);
        set(Box::FixedDelay, false);
        break;
    default:
        break;
    }
    m_delayType = macro.delayType;
}

void MacroOptions::reset() {
    m_checked.fill(false);
    m_delayType = 2;
    m_loopCount = std::to_string(kOnce);
}

void MacroOptions::click(Box box) {
    const bool on = !checked(box);
    set(box, on);
    switch (box) {
    case Box::Delays:
        m_delayType = on ? 0 : 2;
        if (!on) {
            set(Box::FixedDelay, false);
        }
        break;
    case Box::FixedDelay:
        if (on) {
            set(Box::Delays, true);
        }
        m_delayType = on ? 1 : checked(Box::Delays) ? 0 : 2;
        break;
    case Box::LoopCount:
        if (on) {
            set(Box::LoopMode, false);
        } else {
            m_loopCount = std::to_string(kOnce);
        }
        break;
    case Box::LoopMode:
        if (on) {
            set(Box::LoopCount, false);
        }
        break;
    }
}

int MacroOptions::loopType() const {
    return checked(Box::LoopMode) ? 1 : checked(Box::LoopCount) ? 0 : 2;
}

bool MacroOptions::limitLoopCount() {
    if (numberOf(m_loopCount) <= kMaxLoopCount) {
        return false;
    }
    m_loopCount = std::to_string(kMaxLoopCount);
    return true;
}

int MacroOptions::loopTime() const {
    // Text put in without a key (pasted with the pointer) is not limited until a key is
    // released there; the mouse takes the count in one byte all the same.
    return std::min(numberOf(m_loopCount), kMaxLoopCount);
}

int MacroOptions::fixedDelayMs() const {
    return std::max(numberOf(m_fixedDelay), kMinFixedDelayMs);
}

void MacroOptions::applyTo(MacroDefinition& macro) const {
    macro.loopTime = loopTime();
    macro.loopType = loopType();
    macro.delayType = m_delayType;
}

} // namespace oblen
