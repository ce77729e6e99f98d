#pragma once

#include "config/dialogs/AppProfilesLayout.h"
#include "config/dialogs/SkinDialog.h"
#include "settings/AppProfileFile.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <map>
#include <vector>

class QButtonGroup;

namespace oblen {

class AgentClient;
class SkinLineEdit;
class SkinListBox;

// "Profiles by application": whether the mouse's profile follows the application in front, the
// profile for applications without a rule, and the rules (application id, profile 1-5), which
// the agent follows. Every change is written to AppProfiles.ini at once, as one change to the
// file as it is then, so that tunectl's changes made meanwhile stay; the dialog shows the file
// anew whenever it changes.
//
// A rule is added with the id typed into the field, or picked: the next application that takes
// the focus within five seconds (counted down) gets a rule. The selected rule's profile and the
// profile of the next rule added are chosen in one row. The dialog tells why profiles cannot
// follow the focus on this desktop, as the agent says it (for example the GNOME Shell
// extension that is not enabled, with the command that enables it).
//
// Keyboard: Tab visits every control, Space presses the focused button, arrows move in the
// rules, Enter in the field adds its id, Escape closes. Every control has a name for screen
// readers.
class AppProfilesDialog : public SkinDialog {
    Q_OBJECT

  public:
    AppProfilesDialog(const std::filesystem::path& installFolder,
                      const std::filesystem::path& dataFolder, AgentClient& agent,
                      QWidget* parent = nullptr);

  protected:
    // Enter in the field adds its id; elsewhere Enter does not close the dialog.
    void confirm() override;

  private:
    using Command = AppProfilesLayout::Command;

    QString text(int key);
    QButtonGroup* addChoiceRow(const AppProfilesLayout::ChoiceRow& row, int firstChoice,
                               const char* name);
    void addControls();
    void setTabOrder();
    // The rule selected in the list; nullptr when none is.
    const AppRule* selectedRule() const;
    void showSelectedProfile();
    void showRules();
    void run(Command command);
    void addRule(const QString& appId);
    void written(AppProfileFile::Change change);
    void choseRuleProfile(int profile);
    void startOrStopPick();
    void tick();
    void focusMoved(const QString& appId);
    void tellFocusState(const QString& problem);
    void tell(const QString& message);

    AppProfileFile m_file;
    QFileSystemWatcher m_watcher;
    SkinButton* m_enabled = nullptr;
    QButtonGroup* m_defaultProfile = nullptr;
    QButtonGroup* m_ruleProfile = nullptr;
    SkinListBox* m_rules = nullptr;
    SkinLineEdit* m_field = nullptr;
    SkinLabel* m_status = nullptr;
    std::map<Command, SkinButton*> m_buttons;
    std::vector<AppRule> m_shown;
    QTimer m_countdown;
    int m_secondsLeft = 0;
};

} // namespace oblen
