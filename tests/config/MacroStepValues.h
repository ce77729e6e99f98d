#pragma once

#include "settings/MacroEvent.h"

// Macro steps as the tests write them: a key by its device code pressed or released, a delay
// in tens of milliseconds.
namespace oblen::test {

inline MacroEvent press(uint8_t code) {
    return MacroEvent::keyPress(code);
}
inline MacroEvent release(uint8_t code) {
    return MacroEvent::keyRelease(code);
}
inline MacroEvent delay(uint16_t units) {
    return MacroEvent::delayUnits(units);
}

} // namespace oblen::test
