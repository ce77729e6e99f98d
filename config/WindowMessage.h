#pragma once

#include <cstdint>

namespace oblen {

// The two window messages the agent and a second start of this program send to the
// configuration window, besides the agent messages.
enum WindowMessage : uint32_t {
    kMsgActivate = 6, // wParam 1: come to the front
    kMsgClose = 16,
};

// wParam of kMsgActivate that asks for the window to come forward.
inline constexpr int64_t kActivateComeForward = 1;

} // namespace oblen
