#pragma once

#include "config/pages/DeckPage.h"
#include "config/session/AssignmentDialogs.h"
#include "config/session/ButtonAssigner.h"
#include "controls/SkinMenu.h"
#include "settings/KeyboardLayout.h"
#include "settings/MacroLibrary.h"

#include <QPointer>
#include <array>
#include <memory>

namespace oblen {

// Page 1: the mouse's buttons and what each does, with the basic pointer settings.
//
// Each of the nine rows (seven buttons, the wheel's two steps) has a badge and a button that
// names the row's function; clicking the button opens the menu of functions for it, one menu
// at a time. A choice changes the displayed profile in memory only (some ask through a dialog
// first); the commands write it.
class AssignmentPage : public DeckPage {
    Q_OBJECT

  public:
    // Without dialogs the page asks through its own skinned windows.
    AssignmentPage(DeckSession& session, WindowSkin& skin, QWidget* parent,
                   std::unique_ptr<AssignmentDialogs> dialogs = {});
    ~AssignmentPage() override;

    void refresh() override;
    void backgroundPressed() override;

    SkinButton* assignmentButton(int row) const { return m_buttons.at(row); }
    // The open menu and its row; none and -1 while no menu is open.
    SkinMenu* menu() const { return m_menu; }
    int menuRow() const { return m_menuRow; }

  private:
    void addRows();
    void openMenu(int row);
    void closeMenu();
    QPoint menuPosition(int row, QSize entrySize, int entryCount) const;
    void applyChoice(int row, MenuChoice choice);
    void rewriteCaptions();
    void showPointer();

    SkinText m_texts;
    MacroLibrary m_library;
    std::unique_ptr<KeyboardLayout> m_layout;
    std::unique_ptr<AssignmentDialogs> m_dialogs;
    std::array<SkinButton*, kButtonCount> m_buttons{};
    QPointer<SkinMenu> m_menu;
    int m_menuRow = -1;
};

} // namespace oblen
