#include "config/dialogs/AppProfilesDialog.h"

#include "config/session/AgentClient.h"
#include "controls/SkinLineEdit.h"
#include "controls/SkinListBox.h"

#include <QButtonGroup>
#include <QGuiApplication>

namespace oblen {

namespace layout = AppProfilesLayout;

namespace {

constexpr int kProfileCount = 5;
constexpr int kMaxIdLength = 255;

// The configuration program's own windows take the focus while the user picks: they are no
// application to pick.
bool isOwnProgram(const QString& appId) {
    for (const QString& own :
         {QGuiApplication::desktopFileName(), QCoreApplication::applicationName()}) {
        if (!own.isEmpty() && appId.compare(own, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

AppProfilesDialog::AppProfilesDialog(const std::filesystem::path& installFolder,
                                     const std::filesystem::path& dataFolder, AgentClient& agent,
                                     QWidget* parent)
    : SkinDialog(installFolder, QString(), parent, layout::kFrame), m_file(dataFolder) {
    setWindowTitle(text(layout::kTitleKey));
    addDecal(layout::kFieldPicture);
    addControls();
    setTabOrder();

    // The file is replaced, not rewritten: the folder tells of each new file.
    m_watcher.addPath(QString::fromStdString(dataFolder.string()));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &AppProfilesDialog::showRules);
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, &AppProfilesDialog::tick);
    connect(&agent, &AgentClient::focusedApplicationChanged, this, &AppProfilesDialog::focusMoved);
    connect(&agent, &AgentClient::focusStateChanged, this,
            [this](const QString&, const QString& problem) { tellFocusState(problem); });
    if (agent.isRunning()) {
        agent.fetchFocusState();
    } else {
        tell(text(layout::kNoAgentKey));
    }
    showRules();
    m_enabled->setFocus();
}

QString AppProfilesDialog::text(int key) {
    return skin().text(layout::kSection, key);
}

QButtonGroup* AppProfilesDialog::addChoiceRow(const layout::ChoiceRow& row, int firstChoice,
                                              const char* name) {
    const QString label = text(row.labelKey);
    skin().label(this, row.label, label, Qt::white, layout::kFontHeight, 400);
    auto* group = new QButtonGroup(this);
    for (int choice = firstChoice; choice <= kProfileCount; ++choice) {
        const QRect rect = row.firstButton.translated((choice - firstChoice) * row.step, 0);
        const QString caption = choice == 0 ? text(layout::kKeepKey) : QString::number(choice);
        SkinButton* button = skin().button(this, rect, layout::kChoicePictures, caption);
        button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(choice));
        button->setToggleMode(true);
        button->setFont(layout::kFontHeight, 400);
        button->setTextColors(Qt::black, Qt::black, Qt::black);
        button->setCaptionRect(QRect(QPoint(0, 0), rect.size()));
        button->setAccessibleRole(QAccessible::RadioButton);
        button->setAccessibleName(label + QLatin1Char(' ') + caption);
        group->addButton(button, choice);
    }
    return group;
}

void AppProfilesDialog::addControls() {
    skin().label(this, layout::kTitle, text(layout::kTitleKey), Qt::white,
                 layout::kTitleFontHeight);
    m_enabled = skin().checkBox(this, layout::kEnabled, text(layout::kEnabledKey),
                                layout::kFontHeight, Qt::white);
    m_enabled->setObjectName(QStringLiteral("enabled"));
    m_enabled->setAccessibleRole(QAccessible::CheckBox);
    m_enabled->setAccessibleName(text(layout::kEnabledKey));
    connect(m_enabled, &SkinButton::clicked, this,
            [this](bool on) { written(m_file.setEnabled(on)); });

    m_defaultProfile = addChoiceRow(layout::kDefaultRow, 0, "default");
    connect(m_defaultProfile, &QButtonGroup::idClicked, this,
            [this](int profile) { written(m_file.setDefaultProfile(profile)); });

    skin().label(this, layout::kRulesLabel, text(layout::kRulesKey), Qt::white, layout::kFontHeight,
                 400);
    m_rules = new SkinListBox(this);
    m_rules->setObjectName(QStringLiteral("rules"));
    m_rules->setGeometry(layout::kRules);
    m_rules->setSelectionStyle(true);
    m_rules->setTextColors(layout::kListText, Qt::white);
    m_rules->setKeyboardAllowed(true);
    m_rules->setAccessibleName(text(layout::kRulesKey));
    connect(m_rules, &SkinListBox::currentRowChanged, this,
            &AppProfilesDialog::showSelectedProfile);

    m_ruleProfile = addChoiceRow(layout::kRuleRow, 1, "profile");
    m_ruleProfile->button(1)->setChecked(true);
    connect(m_ruleProfile, &QButtonGroup::idClicked, this, &AppProfilesDialog::choseRuleProfile);

    m_field = new SkinLineEdit(this);
    m_field->setObjectName(QStringLiteral("appId"));
    m_field->setGeometry(layout::kField);
    m_field->setMaxLength(kMaxIdLength);
    m_field->setAccessibleName(text(layout::kFieldNameKey));
    m_field->setPlaceholderText(text(layout::kFieldNameKey));

    for (const layout::Button& spec : layout::kButtons) {
        SkinButton* button =
            skin().button(this, spec.rect, layout::kCommandPictures, text(spec.captionKey));
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setFont(layout::kFontHeight, 400);
        button->setCaptionRect(QRect(QPoint(0, 0), spec.rect.size()));
        connect(button, &SkinButton::clicked, this, [this, c = spec.command] { run(c); });
        m_buttons[spec.command] = button;
    }

    m_status =
        skin().label(this, layout::kStatus, QString(), Qt::white, layout::kStatusFontHeight, 400);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void AppProfilesDialog::setTabOrder() {
    std::vector<QWidget*> order{m_enabled};
    for (QAbstractButton* button : m_defaultProfile->buttons()) {
        order.push_back(button);
    }
    order.push_back(m_rules);
    for (QAbstractButton* button : m_ruleProfile->buttons()) {
        order.push_back(button);
    }
    order.insert(order.end(), {m_buttons[Command::Remove], m_field, m_buttons[Command::Add],
                               m_buttons[Command::Pick], m_buttons[Command::Close]});
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

const AppRule* AppProfilesDialog::selectedRule() const {
    const int row = m_rules->currentRow();
    return row >= 0 && row < static_cast<int>(m_shown.size())
               ? &m_shown[static_cast<std::size_t>(row)]
               : nullptr;
}

void AppProfilesDialog::showSelectedProfile() {
    if (const AppRule* rule = selectedRule()) {
        m_ruleProfile->button(rule->profile)->setChecked(true);
    }
}

void AppProfilesDialog::showRules() {
    const AppRule* selectedBefore = selectedRule();
    const QString selected =
        selectedBefore ? QString::fromStdString(selectedBefore->appId) : QString();
    const AppProfileRules rules = m_file.read();
    m_enabled->setChecked(rules.enabled());
    m_defaultProfile->button(rules.defaultProfile())->setChecked(true);
    m_shown = rules.rules();
    const QSignalBlocker quiet(m_rules);
    QStringList lines;
    int current = -1;
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        const QString appId = QString::fromStdString(m_shown[i].appId);
        lines << text(layout::kRuleLineKey).arg(appId).arg(m_shown[i].profile);
        if (appId.compare(selected, Qt::CaseInsensitive) == 0) {
            current = static_cast<int>(i);
        }
    }
    m_rules->setLines(lines);
    m_rules->setCurrentRow(current);
    // The selected rule's profile may have changed in the file meanwhile.
    showSelectedProfile();
}

void AppProfilesDialog::run(Command command) {
    switch (command) {
    case Command::Remove:
        if (const AppRule* rule = selectedRule()) {
            written(m_file.removeRule(rule->appId));
        }
        break;
    case Command::Add:
        addRule(m_field->text());
        break;
    case Command::Pick:
        startOrStopPick();
        break;
    case Command::Close:
        accept();
        break;
    }
}

void AppProfilesDialog::addRule(const QString& appId) {
    const std::string id = appId.toStdString();
    if (!isValidAppId(id)) {
        tell(text(layout::kBadIdKey));
        return;
    }
    const int profile = m_ruleProfile->checkedId() > 0 ? m_ruleProfile->checkedId() : 1;
    written(m_file.setRule(id, profile));
    m_field->clear();
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        if (appId.compare(QString::fromStdString(m_shown[i].appId), Qt::CaseInsensitive) == 0) {
            m_rules->setCurrentRow(static_cast<int>(i));
        }
    }
}

void AppProfilesDialog::choseRuleProfile(int profile) {
    if (const AppRule* rule = selectedRule()) {
        written(m_file.setRule(rule->appId, profile));
    }
}

void AppProfilesDialog::written(AppProfileFile::Change change) {
    if (change == AppProfileFile::Change::NotWritten) {
        tell(text(layout::kNotWrittenKey).arg(QString::fromStdString(m_file.path().string())));
    }
    // Also after a failure: the controls show the file as it is.
    showRules();
}

void AppProfilesDialog::startOrStopPick() {
    if (m_countdown.isActive()) {
        m_countdown.stop();
        tell(QString());
        return;
    }
    m_secondsLeft = layout::kCountdownSeconds;
    tell(text(layout::kCountdownKey).arg(m_secondsLeft));
    m_countdown.start();
}

void AppProfilesDialog::tick() {
    if (--m_secondsLeft > 0) {
        tell(text(layout::kCountdownKey).arg(m_secondsLeft));
        return;
    }
    m_countdown.stop();
    tell(text(layout::kPickMissedKey));
}

void AppProfilesDialog::focusMoved(const QString& appId) {
    if (!m_countdown.isActive() || appId.isEmpty() || isOwnProgram(appId)) {
        return;
    }
    m_countdown.stop();
    addRule(appId);
    tell(text(layout::kPickedKey).arg(appId));
}

void AppProfilesDialog::tellFocusState(const QString& problem) {
    if (!m_countdown.isActive()) {
        tell(problem);
    }
}

void AppProfilesDialog::tell(const QString& message) {
    m_status->setText(message);
}

void AppProfilesDialog::confirm() {
    if (m_field->hasFocus()) {
        addRule(m_field->text());
    }
}

} // namespace oblen

#include "moc_AppProfilesDialog.cpp"
