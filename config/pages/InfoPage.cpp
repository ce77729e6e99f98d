#include "config/pages/InfoPage.h"

#include "cli/ProgramVersion.h"
#include "config/MainWindowLayout.h"

namespace oblen {

namespace layout = MainWindowLayout;

InfoPage::InfoPage(DeckSession& session, WindowSkin& skin, QWidget* parent)
    : DeckPage(session, skin, parent),
      m_noticesSwitch(skin.checkBox(this, layout::kNoticesSwitch,
                                    skin.text(layout::kNoticesSection, layout::kNoticesSwitchKey),
                                    kCheckBoxFontHeight, Qt::black)) {
    for (const auto& line : layout::kInfoLines) {
        // The version line takes the build's version, the one --version prints.
        QString text = skin.text(line.captionKey);
        if (text.contains(QLatin1String("%1"))) {
            text = text.arg(QString::fromUtf8(kSuiteVersion.data(),
                                              static_cast<qsizetype>(kSuiteVersion.size())));
        }
        // The panel is light: the lines take a dark ink.
        skin.label(this, line.rect, text, Qt::black, layout::kInfoFontHeight)
            ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    m_noticesSwitch->setObjectName(QStringLiteral("noticesSwitch"));
    connect(m_noticesSwitch, &SkinButton::clicked, this, [this](bool shown) {
        if (this->session().setMouseNotices(shown)) {
            // Not written: the switch shows what the agent goes by.
            m_noticesSwitch->setChecked(!shown);
        }
    });
    const QRect rect = layout::kAppProfilesButton;
    SkinButton* appProfiles = skin.button(this, rect, layout::kAppProfilesPictures,
                                          skin.text("APPS", layout::kAppProfilesCaptionKey));
    appProfiles->setObjectName(QStringLiteral("appProfiles"));
    appProfiles->setCaptionRect(QRect(QPoint(0, 0), rect.size()));
    connect(appProfiles, &SkinButton::clicked, this,
            [this] { this->session().requestApplicationProfiles(); });
    // Tab goes in reading order: the button above, then the switch below it.
    setTabOrder(appProfiles, m_noticesSwitch);
    // tunectl may turn the notices on or off while the page is open.
    connect(&session, &DeckSession::dataFolderChanged, this, &InfoPage::shown);
    InfoPage::shown();
}

void InfoPage::shown() {
    m_noticesSwitch->setChecked(session().mouseNotices());
}

} // namespace oblen

#include "moc_InfoPage.cpp"
