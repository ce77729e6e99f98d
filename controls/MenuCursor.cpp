#include "controls/MenuCursor.h"

#include "controls/SkinButton.h"

#include <QAccessible>

namespace oblen {

void MenuCursor::set(int index) {
    const int count = static_cast<int>(m_entries.size());
    if (index < -1 || index >= count) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        m_entries[static_cast<std::size_t>(i)]->setHover(i == index);
    }
    if (index != m_current && index >= 0) {
        QAccessibleEvent event(m_entries[static_cast<std::size_t>(index)], QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    m_current = index;
}

void MenuCursor::step(int delta) {
    const int count = static_cast<int>(m_entries.size());
    if (count == 0) {
        return;
    }
    if (m_current < 0) {
        set(delta > 0 ? 0 : count - 1);
        return;
    }
    set(((m_current + delta) % count + count) % count);
}

} // namespace oblen
