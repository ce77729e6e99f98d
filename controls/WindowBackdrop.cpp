#include "controls/WindowBackdrop.h"

#include "controls/WindowShape.h"

namespace oblen {

WindowBackdrop WindowBackdrop::load(const QString& background, const QString& outline) {
    return {loadPicture(background), regionFromImage(loadPicture(outline))};
}

} // namespace oblen
