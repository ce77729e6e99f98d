#include "settings/ini/IniValue.h"

#include <array>
#include <charconv>
#include <vector>

namespace oblen {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr std::array<int8_t, 256> kHexValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int d = 0; d < 10; ++d) {
        values['0' + d] = static_cast<int8_t>(d);
    }
    for (int d = 0; d < 6; ++d) {
        values['A' + d] = static_cast<int8_t>(10 + d);
        values['a' + d] = static_cast<int8_t>(10 + d);
    }
    return values;
}();

int hexDigitValue(char c) {
    return kHexValues[static_cast<uint8_t>(c)];
}

} // namespace

int32_t parseLeadingInt(std::string_view value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        negative = value[i] == '-';
        ++i;
    }
    uint32_t magnitude = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        magnitude = magnitude * 10u + static_cast<uint32_t>(value[i] - '0');
    }
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

std::string formatInt(int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string encodeBlock(std::span<const uint8_t> bytes) {
    std::string text;
    text.resize(bytes.size() * 2 + 2);
    uint8_t sum = 0;
    std::size_t pos = 0;
    const auto put = [&](uint8_t b) {
        text[pos] = kHexDigits[b >> 4];
        text[pos + 1] = kHexDigits[b & 0x0F];
        pos += 2;
    };
    for (const uint8_t b : bytes) {
        put(b);
        sum = static_cast<uint8_t>(sum + b);
    }
    put(sum);
    return text;
}

bool decodeBlock(std::string_view value, std::span<uint8_t> out) {
    if (value.size() != out.size() * 2 + 2) {
        return false;
    }
    uint8_t decoded[512];
    std::vector<uint8_t> large;
    uint8_t* target = decoded;
    if (out.size() + 1 > sizeof decoded) {
        large.resize(out.size() + 1);
        target = large.data();
    }
    uint8_t sum = 0;
    for (std::size_t i = 0; i <= out.size(); ++i) {
        const int high = hexDigitValue(value[2 * i]);
        const int low = hexDigitValue(value[2 * i + 1]);
        if ((high | low) < 0) {
            return false;
        }
        target[i] = static_cast<uint8_t>(high << 4 | low);
        if (i < out.size()) {
            sum = static_cast<uint8_t>(sum + target[i]);
        }
    }
    if (sum != target[out.size()]) {
        return false;
    }
    std::copy(target, target + out.size(), out.begin());
    return true;
}

bool isStorableValue(std::string_view value) {
    constexpr auto npos = std::string_view::npos;
    return value.find('\n') == npos && value.find('\r') == npos && value.find('\0') == npos;
}

} // namespace oblen
