#include "agent/AgentTray.h"

#include "agent/AgentNotices.h"

namespace oblen {
namespace {

// [General]: "Profile 1" to "Profile 5" (the configuration program's profile buttons), the
// suite's name, and whether a mouse is connected.
constexpr int kFirstProfileKey = 53;
constexpr int kSuiteNameKey = 37;
constexpr int kNotConnectedKey = 61;
constexpr int kConnectedKey = 62;
// [APPS]: "Profiles by application...", as page 4's button says it.
constexpr int kAppProfilesKey = 19;

} // namespace

AgentTray::AgentTray(const std::filesystem::path& installFolder, const QIcon& icon, QObject* parent)
    : QObject(parent), m_texts(installFolder), m_icon(icon) {
    m_profileGroup.setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (uint profile = 1; profile <= m_profiles.size(); ++profile) {
        QAction* entry = m_menu.addAction(QString());
        entry->setCheckable(true);
        entry->setActionGroup(&m_profileGroup);
        // The mouse decides which one is checked: until it has switched, the check stays.
        connect(entry, &QAction::triggered, this, [this, profile] {
            showState(m_state);
            emit profileChosen(profile);
        });
        m_profiles[profile - 1] = entry;
    }
    m_stage = m_menu.addAction(QString());
    m_stage->setEnabled(false);
    m_menu.addSeparator();
    // The agent's own features come after the mouse's state, before the window and exit.
    m_appProfiles = m_menu.addAction(QString(), this, &AgentTray::appProfilesChosen);
    m_open = m_menu.addAction(QString(), this, &AgentTray::openChosen);
    m_exit = m_menu.addAction(QString(), this, &AgentTray::exitChosen);
    connect(&m_menu, &QMenu::aboutToShow, this, &AgentTray::readTexts);
    readTexts();
    // The menu is given to the tray itself: a StatusNotifierItem host shows it from its own
    // process (over com.canonical.dbusmenu), and on an XEmbed tray Qt pops it up on a right
    // click.
    m_icon.setContextMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &AgentTray::activated);
    m_icon.show();
}

QString AgentTray::text(const char* section, int key) const {
    return QString::fromStdString(m_texts.text(section, key));
}

void AgentTray::readTexts() {
    for (std::size_t i = 0; i < m_profiles.size(); ++i) {
        m_profiles[i]->setText(text("General", kFirstProfileKey + static_cast<int>(i)));
    }
    m_appProfiles->setText(text("APPS", kAppProfilesKey));
    m_open->setText(text("BEACON", 1));
    m_exit->setText(text("BEACON", 2));
    showState(m_state);
}

void AgentTray::showState(const MouseState& state) {
    m_state = state;
    const bool known = state.connected && state.activeProfile >= 0 &&
                       state.activeProfile < static_cast<int>(m_profiles.size());
    for (std::size_t i = 0; i < m_profiles.size(); ++i) {
        m_profiles[i]->setEnabled(state.connected);
        m_profiles[i]->setChecked(known && static_cast<int>(i) == state.activeProfile);
    }
    const QString connection = text("General", state.connected ? kConnectedKey : kNotConnectedKey);
    QString stage =
        state.connected && state.dpiStage >= 0 ? dpiStageText(m_texts, state) : QString();
    m_stage->setText(stage.isEmpty() ? connection : stage);
    QStringList tip{text("General", kSuiteNameKey), connection};
    if (known) {
        tip << m_profiles[static_cast<std::size_t>(state.activeProfile)]->text();
    }
    if (!stage.isEmpty()) {
        tip << stage;
    }
    m_icon.setToolTip(tip.join(QLatin1Char('\n')));
}

} // namespace oblen

#include "moc_AgentTray.cpp"
