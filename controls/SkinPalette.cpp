#include "controls/SkinPalette.h"

#include "skin/SkinTheme.h"

namespace oblen {

QPalette SkinPalette::palette() {
    const QColor text(0xE6, 0xE9, 0xEE);
    const QColor dimText(0x7D, 0x87, 0x96);
    const QColor field(0x1E, 0x22, 0x29);
    QPalette p;
    p.setColor(QPalette::Window, skin::kSurface);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, field);
    p.setColor(QPalette::AlternateBase, skin::kRaised);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, dimText);
    p.setColor(QPalette::Button, skin::kRaised);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, skin::kAccentDeep);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, skin::kRaised);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Link, skin::kAccent);
    p.setColor(QPalette::Light, skin::kEdge);
    p.setColor(QPalette::Midlight, skin::kEdge);
    p.setColor(QPalette::Mid, skin::kRaised);
    p.setColor(QPalette::Dark, QColor(0x0C, 0x0D, 0x11));
    p.setColor(QPalette::Shadow, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, dimText);
    }
    return p;
}

} // namespace oblen
