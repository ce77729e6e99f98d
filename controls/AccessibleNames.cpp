#include "controls/AccessibleNames.h"

namespace oblen {
namespace {

constexpr int kFirstColour = 3;    // ... 9
constexpr int kFirstRowBadge = 12; // ... 20
constexpr int kStageSliders = 21;  // both axes, X, Y: 21, 22, 23
constexpr int kPressedStep = 26;
constexpr int kStageNumber = 31;
constexpr int kReleasedStep = 27;

// A text with its place for a number or name filled in; one without that place stays as it is.
QString filled(const QString& text, const QString& value) {
    return text.contains(QLatin1String("%1")) ? text.arg(value) : text;
}

} // namespace

AccessibleNames::AccessibleNames(const std::filesystem::path& installFolder)
    : m_texts(installFolder) {}

void AccessibleNames::namePicture(QWidget& control, const QString& name) {
    control.setAccessibleName(name);
    control.setToolTip(name);
}

QString AccessibleNames::text(int key) const {
    return QString::fromStdString(m_texts.text(kSection, key));
}

QString AccessibleNames::name(Name name) const {
    return text(static_cast<int>(name));
}

QString AccessibleNames::colour(int index) const {
    return index >= 0 && index < 7 ? text(kFirstColour + index) : QString();
}

QString AccessibleNames::rowBadge(int row) const {
    return row >= 0 && row < 9 ? text(kFirstRowBadge + row) : QString();
}

QString AccessibleNames::stageSlider(int stage, Axis axis) const {
    return filled(text(kStageSliders + static_cast<int>(axis)), QString::number(stage + 1));
}

QString AccessibleNames::stageNumber(int stage) const {
    return filled(text(kStageNumber), QString::number(stage + 1));
}

QString AccessibleNames::pressedStep(const QString& step) const {
    return filled(text(kPressedStep), step);
}

QString AccessibleNames::releasedStep(const QString& step) const {
    return filled(text(kReleasedStep), step);
}

} // namespace oblen
