#include "config/macro/MacroSteps.h"

#include <algorithm>

namespace oblen {
namespace {

// Key and mouse-button steps; readers take kinds 2 and 3 as mouse buttons too.
bool isKeyOrButton(const MacroEvent& step) {
    return step.kind() >= 1 && step.kind() <= 4;
}

std::optional<uint8_t> buttonBit(int button) {
    switch (button) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    default:
        return std::nullopt;
    }
}

} // namespace

void MacroSteps::load(const MacroBlock& events) {
    m_steps.clear();
    for (std::size_t i = 0; i + 2 < events.size(); i += 3) {
        const MacroEvent step{{events[i], events[i + 1], events[i + 2]}};
        if (!step.isEmpty()) {
            m_steps.push_back(step);
        }
    }
    m_selected = m_steps.empty() ? kNone : 0;
}

void MacroSteps::clear() {
    m_steps.clear();
    m_selected = kNone;
}

MacroBlock MacroSteps::events() const {
    MacroBlock block{};
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        std::copy(m_steps[i].bytes.begin(), m_steps[i].bytes.end(), block.begin() + 3 * i);
    }
    return block;
}

void MacroSteps::select(int index) {
    m_selected = valid(index) ? index : kNone;
}

bool MacroSteps::insert(int index, const MacroEvent& step) {
    if (count() >= kMaxSteps || index < 0 || index > count()) {
        return false;
    }
    m_steps.insert(m_steps.begin() + index, step);
    return true;
}

bool MacroSteps::deleteSelected() {
    if (!valid(m_selected)) {
        return false;
    }
    m_steps.erase(m_steps.begin() + m_selected);
    m_selected = std::min(m_selected, count() - 1);
    return true;
}

bool MacroSteps::moveUp() {
    if (!valid(m_selected) || m_selected == 0) {
        return false;
    }
    std::swap(m_steps[m_selected], m_steps[m_selected - 1]);
    --m_selected;
    return true;
}

bool MacroSteps::moveDown() {
    if (!valid(m_selected) || m_selected == count() - 1) {
        return false;
    }
    std::swap(m_steps[m_selected], m_steps[m_selected + 1]);
    ++m_selected;
    return true;
}

void MacroSteps::copy() {
    if (valid(m_selected)) {
        m_clipboard = m_steps[m_selected];
    }
}

bool MacroSteps::cut() {
    copy();
    return deleteSelected();
}

bool MacroSteps::paste() {
    return m_clipboard && insert(m_selected + 1, *m_clipboard);
}

bool MacroSteps::mouseClick(int button) {
    const auto bit = buttonBit(button);
    if (!bit || count() > kMaxSteps - 2) {
        return false;
    }
    insert(m_selected + 1, MacroEvent::buttonPress(*bit));
    insert(m_selected + 2, MacroEvent::buttonRelease(*bit));
    m_selected += 2;
    return true;
}

bool MacroSteps::setDelay(int index, int delayMs) {
    if (!valid(index) || !m_steps[index].isDelay()) {
        return false;
    }
    // Recorded delays are stored the same way; below 10 ms the step stays, with no wait.
    const auto step = MacroEvent::delayMs(delayMs);
    m_steps[index] = step ? *step : MacroEvent::delayUnits(0);
    return true;
}

bool MacroSteps::balanced() const {
    std::vector<uint8_t> presses, releases;
    for (const MacroEvent& step : m_steps) {
        if (isKeyOrButton(step)) {
            (step.pressed() ? presses : releases).push_back(step.bytes[1]);
        }
    }
    if (releases.size() < presses.size()) {
        return false;
    }
    return std::ranges::all_of(
        presses, [&](uint8_t code) { return std::ranges::find(releases, code) != releases.end(); });
}

int MacroSteps::totalDelayMs() const {
    int total = 0;
    for (const MacroEvent& step : m_steps) {
        if (step.isDelay()) {
            total += step.value() * 10;
        }
    }
    return total;
}

} // namespace oblen
