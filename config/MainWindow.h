#pragma once

#include "config/MainWindowLayout.h"
#include "config/dialogs/DeckPrompts.h"
#include "config/session/DeckSession.h"
#include "config/session/DeviceNotices.h"
#include "controls/InputBlocker.h"
#include "controls/WindowSkin.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QButtonGroup;
class QStackedWidget;

namespace oblen {

class DeckPage;

// The configuration program's only top-level window: the page tabs, the profile buttons, the
// commands, the connection notices and the four pages, on a frameless picture shaped like it.
// It shows the session and hands every command to it.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    // Without prompts the window asks through its own dialogs.
    MainWindow(DeckSession& session, const std::filesystem::path& installFolder,
               std::unique_ptr<DeckPrompts> prompts = {});
    ~MainWindow() override;

    // 1 to 4.
    int currentPage() const { return m_currentPage; }
    void showPage(int page);
    // Brings the window to the front, restored when it was minimised.
    void comeForward();
    // Opens "Profiles by application" over the window, or brings the open one forward.
    void showApplicationProfiles();

  signals:
    // Once, after the first frame has been painted.
    void firstFrameShown();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void addTitleBar();
    void addTabs();
    void addPages();
    void addProfileButtons();
    void addCommands();
    void addNoticeArea();
    void runCommand(MainWindowLayout::Command command);
    void chooseProfile(int index);
    enum class Leaving { Window, Profile };
    UnsavedChoice askAboutUnsavedEdits(Leaving leaving);
    void refreshAllPages();
    void showDeviceState(bool present);
    void showConnection(bool present);
    void showApplyState();
    void tellProblem(DeckProblem problem);
    WarningText warningText(const MainWindowLayout::WarningKeys& keys) const;

    DeckSession& m_session;
    std::filesystem::path m_installFolder;
    WindowSkin m_skin;
    std::unique_ptr<DeckPrompts> m_prompts;
    QPixmap m_background;
    DeviceNotices m_notices{this};
    InputBlocker m_inputBlocker;
    QStackedWidget* m_stack = nullptr;
    std::array<DeckPage*, MainWindowLayout::kPageCount> m_pages{};
    // Each exclusive: exactly one tab and one profile button are checked.
    QButtonGroup* m_tabs = nullptr;
    QButtonGroup* m_profileButtons = nullptr;
    SkinButton* m_apply = nullptr;
    // Where the keyboard focus went when Apply, which had it, was disabled for a moment.
    QPointer<QWidget> m_focusLeftByApply;
    SkinLabel* m_connected = nullptr;
    SkinLabel* m_notConnected = nullptr;
    SkinLabel* m_saved = nullptr;
    SkinLabel* m_unsaved = nullptr;
    SkinLabel* m_statusDot = nullptr;
    SkinLabel* m_statusWord = nullptr;
    int m_currentPage = 0;
    bool m_painted = false;
    QPointer<QDialog> m_appProfiles;
};

} // namespace oblen
