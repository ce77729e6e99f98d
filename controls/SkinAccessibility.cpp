#include "SkinAccessibility.h"

#include "SkinButton.h"
#include "SkinButtonAccessible.h"
#include "SkinMenu.h"
#include "SkinSlider.h"
#include "SkinSliderAccessible.h"
#include "SkinSubmenu.h"

#include <QAccessibleWidget>

namespace oblen {
namespace {

QAccessibleInterface* skinAccessible(const QString&, QObject* object) {
    if (auto* button = qobject_cast<SkinButton*>(object)) {
        return new SkinButtonAccessible(button);
    }
    if (auto* slider = qobject_cast<SkinSlider*>(object)) {
        return new SkinSliderAccessible(slider);
    }
    if (qobject_cast<SkinMenu*>(object) || qobject_cast<SkinSubmenu*>(object)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PopupMenu);
    }
    return nullptr;
}

} // namespace

void installSkinAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&skinAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace oblen
