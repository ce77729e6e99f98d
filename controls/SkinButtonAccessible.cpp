#include "controls/SkinButtonAccessible.h"

#include "controls/SkinButton.h"

namespace oblen {

SkinButtonAccessible::SkinButtonAccessible(SkinButton* button) : QAccessibleWidget(button) {}

SkinButton* SkinButtonAccessible::button() const {
    return static_cast<SkinButton*>(widget());
}

QAccessible::Role SkinButtonAccessible::role() const {
    return button()->accessibleRole();
}

QAccessible::State SkinButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const SkinButton* b = button();
    state.checkable = b->isCheckable();
    state.checked = b->isChecked();
    state.pressed = b->isDown();
    if (role() == QAccessible::MenuItem) {
        state.focused = b->hovered(); // a menu's current entry, as the keyboard or pointer set it
    }
    return state;
}

QString SkinButtonAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && button()->accessibleName().isEmpty() &&
        !button()->caption().isEmpty()) {
        return button()->caption();
    }
    return QAccessibleWidget::text(t);
}

QStringList SkinButtonAccessible::actionNames() const {
    QStringList names;
    if (button()->isEnabled()) {
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    }
    return names + QAccessibleWidget::actionNames();
}

void SkinButtonAccessible::doAction(const QString& actionName) {
    if (!button()->isEnabled()) {
        return;
    }
    if (actionName == pressAction() || actionName == toggleAction()) {
        // The click comes after the answer: a click that opens a modal dialog or waits for the
        // agent would otherwise hold the screen reader's call until it is over.
        button()->animateClick();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace oblen
