#include "InfoPage.h"

#include "MainWindowLayout.h"

namespace oblen {

InfoPage::InfoPage(DeckSession& session, WindowSkin& skin, QWidget* parent)
    : DeckPage(session, skin, parent) {
    for (const auto& line : MainWindowLayout::kInfoLines) {
        // The panel is light: the lines take a dark ink.
        skin.label(this, line.rect, skin.text(line.captionKey), Qt::black,
                   MainWindowLayout::kInfoFontHeight)
            ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

} // namespace oblen
