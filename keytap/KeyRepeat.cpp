#include "keytap/KeyRepeat.h"

#include <algorithm>

namespace oblen {

void KeyRepeat::setRate(std::optional<RepeatRate> rate) {
    if (rate) {
        // A zero interval would repeat without pause.
        rate->interval = std::max(rate->interval, std::chrono::milliseconds(1));
    }
    m_rate = rate;
    if (!m_rate) {
        m_next.reset();
    }
}

void KeyRepeat::sent(KeyMessage message, KeyRepeats repeats, Clock::time_point now) {
    if (m_rate && repeats == KeyRepeats::Yes && message.isPress()) {
        m_message = message;
        m_next = now + m_rate->delay;
    } else {
        m_next.reset();
    }
}

std::optional<KeyMessage> KeyRepeat::take(Clock::time_point now) {
    if (!m_next || now < *m_next) {
        return std::nullopt;
    }
    m_next = now + m_rate->interval;
    return m_message;
}

} // namespace oblen
