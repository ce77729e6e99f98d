#include "InfoPage.h"

#include "MainWindowLayout.h"
#include "ProgramVersion.h"

namespace oblen {

InfoPage::InfoPage(DeckSession& session, WindowSkin& skin, QWidget* parent)
    : DeckPage(session, skin, parent) {
    for (const auto& line : MainWindowLayout::kInfoLines) {
        // The version line takes the build's version, the one --version prints.
        QString text = skin.text(line.captionKey);
        if (text.contains(QLatin1String("%1"))) {
            text = text.arg(QString::fromUtf8(kSuiteVersion.data(),
                                              static_cast<qsizetype>(kSuiteVersion.size())));
        }
        // The panel is light: the lines take a dark ink.
        skin.label(this, line.rect, text, Qt::black, MainWindowLayout::kInfoFontHeight)
            ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

} // namespace oblen
