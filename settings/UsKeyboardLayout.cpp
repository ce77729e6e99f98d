#include "settings/KeyboardLayout.h"

namespace oblen {

std::optional<char32_t> UsKeyboardLayout::unshiftedCharacter(uint8_t vk) const {
    if (vk >= 'A' && vk <= 'Z') {
        return static_cast<char32_t>(vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') {
        return static_cast<char32_t>(vk);
    }
    if (vk >= 96 && vk <= 105) {
        return static_cast<char32_t>('0' + vk - 96);
    }
    switch (vk) {
    case 32:
        return U' ';
    case 106:
        return U'*';
    case 107:
        return U'+';
    case 109:
        return U'-';
    case 110:
        return U'.';
    case 111:
        return U'/';
    case 186:
        return U';';
    case 187:
        return U'=';
    case 188:
        return U',';
    case 189:
        return U'-';
    case 190:
        return U'.';
    case 191:
        return U'/';
    case 192:
        return U'`';
    case 219:
        return U'[';
    case 220:
    case 226:
        return U'\\';
    case 221:
        return U']';
    case 222:
        return U'\'';
    default:
        return std::nullopt;
    }
}

} // namespace oblen
