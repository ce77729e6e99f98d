#pragma once

#include "device/DeviceLink.h"
#include "settings/MacroLibrary.h"

namespace oblen {

// Moving macros between the library files and the mouse's 20 slots.
namespace MacroTransfer {

// LinkFailed: a report did not reach the mouse (see DeviceLink::failed).
enum class Result { Sent, SlotOutOfRange, CountOutOfRange, LinkFailed };

// Uploads the macro named in library slot n (0-19), zero-filled to 200 bytes. A slot outside
// 0-19 or a file whose Count is above 63 sends nothing.
Result writeMacroSlot(DeviceLink& link, const MacroLibrary& library, int slot);
Result clearMacroSlot(DeviceLink& link, int slot);
// Reads slot n and stores it in the library (naming a nameless slot "NewMacro n"); a slot
// that could not be read is not stored.
Result readMacroSlot(DeviceLink& link, MacroLibrary& library, int slot);

} // namespace MacroTransfer
} // namespace oblen
