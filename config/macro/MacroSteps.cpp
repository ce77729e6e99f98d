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
    changing(Change::Reset, 0);
    m_steps.clear();
    for (std::size_t i = 0; i + 2 < events.size(); i += 3) {
        const MacroEvent step{{events[i], events[i + 1], events[i + 2]}};
        if (!step.isEmpty()) {
            m_steps.push_back(step);
        }
    }
    m_selected = m_steps.empty() ? kNone : 0;
    changed(Change::Reset, 0);
    selectionChanged();
}

void MacroSteps::clear() {
    changing(Change::Reset, 0);
    m_steps.clear();
    m_selected = kNone;
    changed(Change::Reset, 0);
    selectionChanged();
}

MacroBlock MacroSteps::events() const {
    MacroBlock block{};
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        std::copy(m_steps[i].bytes.begin(), m_steps[i].bytes.end(), block.begin() + 3 * i);
    }
    return block;
}

void MacroSteps::select(int index) {
    const int selected = valid(index) ? index : kNone;
    if (selected != m_selected) {
        m_selected = selected;
        selectionChanged();
    }
}

bool MacroSteps::insert(int index, const MacroEvent& step) {
    if (count() >= kMaxSteps || index < 0 || index > count()) {
        return false;
    }
    changing(Change::Insert, index);
    m_steps.insert(m_steps.begin() + index, step);
    changed(Change::Insert, index);
    // The selection keeps its place, not its step.
    selectionChanged();
    return true;
}

bool MacroSteps::deleteSelected() {
    if (!valid(m_selected)) {
        return false;
    }
    const int removed = m_selected;
    changing(Change::Remove, removed);
    m_steps.erase(m_steps.begin() + removed);
    m_selected = std::min(removed, count() - 1);
    changed(Change::Remove, removed);
    selectionChanged();
    return true;
}

bool MacroSteps::moveUp() {
    if (!valid(m_selected) || m_selected == 0) {
        return false;
    }
    const int upper = m_selected - 1;
    changing(Change::SwapDown, upper);
    std::swap(m_steps[upper], m_steps[upper + 1]);
    m_selected = upper;
    changed(Change::SwapDown, upper);
    selectionChanged();
    return true;
}

bool MacroSteps::moveDown() {
    if (!valid(m_selected) || m_selected == count() - 1) {
        return false;
    }
    const int upper = m_selected;
    changing(Change::SwapDown, upper);
    std::swap(m_steps[upper], m_steps[upper + 1]);
    m_selected = upper + 1;
    changed(Change::SwapDown, upper);
    selectionChanged();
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
    select(m_selected + 2);
    return true;
}

bool MacroSteps::setDelay(int index, int delayMs) {
    if (!valid(index) || !m_steps[index].isDelay()) {
        return false;
    }
    // Recorded delays are stored the same way; below 10 ms the step stays, with no wait.
    const auto step = MacroEvent::delayMs(delayMs);
    m_steps[index] = step ? *step : MacroEvent::delayUnits(0);
    if (m_listener != nullptr) {
        m_listener->stepChanged(index);
    }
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

void MacroSteps::changing(Change change, int index) {
    if (m_listener != nullptr) {
        m_listener->changing(change, index);
    }
}

void MacroSteps::changed(Change change, int index) {
    if (m_listener != nullptr) {
        m_listener->changed(change, index);
    }
}

void MacroSteps::selectionChanged() {
    if (m_listener != nullptr) {
        m_listener->selectionChanged(m_selected);
    }
}

int MacroSteps::totalDelayMs() const {
    int total = 0;
    for (const MacroEvent& step : m_steps) {
        if (step.isDelay()) {
            total += step.delayLengthMs();
        }
    }
    return total;
}

} // namespace oblen
