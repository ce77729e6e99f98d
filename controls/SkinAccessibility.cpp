#include "controls/SkinAccessibility.h"

#include "controls/SkinButton.h"
#include "controls/SkinButtonAccessible.h"
#include "controls/SkinMenu.h"
#include "controls/SkinSlider.h"
#include "controls/SkinSliderAccessible.h"
#include "controls/SkinSubmenu.h"

#include <QAccessibleWidget>
#include <QDialog>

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
    // A frameless skinned window is a plain widget, which Qt would present as a mere filler:
    // screen readers announce a window by its frame.
    if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && widget->isWindow() &&
                                                       widget->windowType() == Qt::Window &&
                                                       !qobject_cast<QDialog*>(object)) {
        return new QAccessibleWidget(widget, QAccessible::Window);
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
