#include "controls/SkinLabel.h"

#include "controls/SkinFont.h"

namespace oblen {

SkinLabel::SkinLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
    setTextColor(Qt::white);
    setFont(15, 700);
}

// The same colour in every state: a disabled label keeps its ink, as it always has.
void SkinLabel::setTextColor(QColor colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour); // all colour groups
    setPalette(colours);
}

void SkinLabel::setBackColor(QColor colour) {
    if (colour.isValid()) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, colour);
        setPalette(colours);
    }
    setAutoFillBackground(colour.isValid());
    update();
}

void SkinLabel::setFont(int height, int weight, bool italic) {
    setFont(skinFont(height, weight, italic));
}

} // namespace oblen

#include "moc_SkinLabel.cpp"
