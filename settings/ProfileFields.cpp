#include "settings/ProfileFields.h"

#include "settings/FactoryTables.h"

namespace oblen {

int32_t factoryValue(const ProfileField& field, int profileIndex) {
    switch (field.factoryKind) {
    case FieldFactory::ProfileIndex:
        return profileIndex;
    case FieldFactory::ProfileColour:
        return profileColours[profileIndex];
    case FieldFactory::FirstProfile:
        return profileIndex == 0 ? 1 : 0;
    case FieldFactory::Fixed:
        break;
    }
    return field.factory;
}

} // namespace oblen
