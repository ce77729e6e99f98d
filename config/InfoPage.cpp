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
    const QRect rect = MainWindowLayout::kAppProfilesButton;
    SkinButton* appProfiles =
        skin.button(this, rect, MainWindowLayout::kAppProfilesPictures,
                    skin.text("APPS", MainWindowLayout::kAppProfilesCaptionKey));
    appProfiles->setObjectName(QStringLiteral("appProfiles"));
    appProfiles->setCaptionRect(QRect(QPoint(0, 0), rect.size()));
    connect(appProfiles, &SkinButton::clicked, this,
            [this] { this->session().requestApplicationProfiles(); });
}

} // namespace oblen
