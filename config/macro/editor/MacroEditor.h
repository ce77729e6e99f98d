#pragma once

#include "config/dialogs/KeyCaptureBinding.h"
#include "config/macro/MacroOptions.h"
#include "config/macro/MacroRecorder.h"
#include "config/macro/MacroSession.h"
#include "config/macro/MacroSteps.h"
#include "config/macro/editor/MacroEditorLayout.h"
#include "config/macro/editor/MacroEditorPrompts.h"
#include "controls/InputBlocker.h"
#include "controls/WindowSkin.h"
#include "settings/KeyboardLayout.h"
#include "settings/SkinText.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <map>
#include <memory>

namespace oblen {

class SkinLineEdit;
class SkinListBox;
class SkinMenu;

// The macro editor: the macro library on the left (create, delete, import, export), the
// selected macro's steps in the middle, recorded from the keyboard through libkeytap.so with
// measured, fixed or no delays, and edited with the buttons on the right, with its playback
// settings. Every change is written to the macro's file at once, and the agent is told to bring
// the mouse in line (upload the macro's slot; rewrite the buttons that play it when its
// repeat settings change), so closing the editor loses nothing.
//
//   MacroEditor editor(installFolder, session.dataFolder(), session.agent(), layout, page);
//   if (editor.exec() == MacroEditor::Ok) { assign editor.selectedName() }
//
// installFolder holds the skin; dataFolder the macro library ("MacroDB") and the profile files
// (which say which buttons play a macro); agent is the deck's client of tunelink; layout (the
// keyboard layout in use, e.g. XkbKeyboardLayout::current(), kept while the editor lives)
// names the keys in the step list. exec() gives Ok (1) or Close (16); after Ok, selectedName()
// is the macro selected in the library, empty when the library is empty.
//
// Keyboard: every control is reached with Tab and named for screen readers; Space (or Enter)
// presses the focused button, arrows move in the lists. Escape and Enter never close the
// editor and never act as OK: it closes only with its OK and Close buttons (or the desktop's
// close, which is Close). While recording, every key is the macro's: keys typed into the
// editor itself do nothing else there, so Stop takes the pointer (or a screen reader's action).
class MacroEditor : public QDialog {
    Q_OBJECT

  public:
    // What exec() gives.
    enum Result { Ok = 1, Close = 16 };

    MacroEditor(const std::filesystem::path& installFolder, const std::filesystem::path& dataFolder,
                AgentClient& agent, const KeyboardLayout& layout, QWidget* parent = nullptr,
                KeySourceFactory sources = keyHookSource(),
                std::unique_ptr<MacroEditorPrompts> prompts = {});
    ~MacroEditor() override;

    // The macro selected in the library; empty when there is none.
    QString selectedName() const { return QString::fromStdString(m_currentName); }
    bool recording() const { return m_recorder.recording(); }

    void done(int result) override;
    void reject() override;
    // The program is asked to close: a recording under way is saved as Stop saves it, and the
    // editor closes as with Close once the agent has answered.
    void closeKeepingRecording();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Command = MacroEditorLayout::Command;
    using Box = MacroOptions::Box;

    void addLists();
    void addButtons();
    void addOptions();
    void addLabels();
    void setTabOrder();

    void run(Command command);
    void createMacro();
    void deleteMacro();
    void importMacro();
    void exportMacro();
    void startRecording(MacroRecorder::Mode mode);
    void stopRecording();
    void editSteps(Command command);
    void openMouseClickMenu();
    void mouseClickChosen(int ids);
    void keyReceived(int virtualKey, int flags, qint64 timeNs);
    void boxClicked(Box box);
    void loopCountKeyReleased();
    void delayEdited(int delayMs, int row);
    void macroClicked(int row);

    // The library's names into the macro list, the given one selected and loaded (the first
    // when it is not there).
    void showLibrary(const std::string& selected = {});
    void loadSelected();
    // Writes the macro as edited and tells the agent as the notice says; a macro file that
    // cannot be written is reported.
    void save(MacroSession::Notice notice);
    MacroDefinition editedMacro() const;
    WarningText warningText(const MacroEditorLayout::WarningKeys& keys) const;
    void warn(const MacroEditorLayout::WarningKeys& keys);

    void showSteps();
    void showOptions();
    void showStatus();
    void updateEnabled();
    QString stepLine(const MacroEvent& step) const;
    // An open in-place delay edit ends as Enter ends it, before another command changes the list.
    void finishDelayEdit();
    void closeMouseClickMenu();

    std::filesystem::path m_installFolder;
    WindowSkin m_skin;
    SkinText m_texts;
    QPixmap m_background;
    const KeyboardLayout& m_layout;
    AgentClient& m_agent;
    MacroSession m_session;
    std::unique_ptr<MacroEditorPrompts> m_prompts;
    KeySourceFactory m_sources;
    std::unique_ptr<KeyMessageSource> m_keys;
    InputBlocker m_inputBlocker;

    MacroSteps m_steps;
    MacroOptions m_options;
    MacroRecorder m_recorder;
    std::string m_currentName;
    // The library's names as the macro list shows them, one a line.
    std::vector<std::string> m_names;

    SkinListBox* m_macroList = nullptr;
    SkinListBox* m_stepList = nullptr;
    std::map<Command, SkinButton*> m_buttons;
    std::map<Box, SkinButton*> m_boxes;
    SkinLineEdit* m_fixedDelay = nullptr;
    SkinLineEdit* m_loopCount = nullptr;
    SkinLabel* m_totalDelay = nullptr;
    SkinLabel* m_stepCount = nullptr;
    QPointer<SkinMenu> m_menu;
    bool m_showing = false; // the lists are being filled from the model
};

} // namespace oblen
