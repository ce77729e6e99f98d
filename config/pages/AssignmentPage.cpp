#include "config/pages/AssignmentPage.h"

#include "config/MainWindowLayout.h"
#include "config/pages/AssignmentDialogWindows.h"
#include "config/pages/AssignmentLayout.h"
#include "config/pages/PointerSettingsPanel.h"
#include "config/session/ButtonCaptions.h"
#include "config/session/FunctionMenu.h"
#include "config/session/MenuPlacement.h"
#include "platform/XkbKeyboardLayout.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace oblen {

namespace layout = AssignmentLayout;

AssignmentPage::AssignmentPage(DeckSession& session, WindowSkin& skin, QWidget* parent,
                               std::unique_ptr<AssignmentDialogs> dialogs)
    : DeckPage(session, skin, parent, MainWindowLayout::kAssignmentDecal),
      m_texts(skin.installFolder()), m_library(session.dataFolder()),
      m_layout(XkbKeyboardLayout::current()), m_dialogs(std::move(dialogs)) {
    if (!m_dialogs) {
        m_dialogs = std::make_unique<AssignmentDialogWindows>(this, skin.installFolder(), session,
                                                              *m_layout);
    }
    // Made in the order Tab visits them: the rows, then the pointer settings beside them.
    addRows();
    new PointerSettingsPanel(session, skin, this);
}

AssignmentPage::~AssignmentPage() {
    // The menu would tell this page of its closing when the page is half gone.
    if (m_menu) {
        m_menu->disconnect(this);
        delete m_menu;
    }
}

void AssignmentPage::addRows() {
    const AccessibleNames& names = skin().accessibleNames();
    for (int row = 0; row < layout::kRows; ++row) {
        const char* picture = layout::badgePicture(row);
        const bool numbered = row < layout::kFirstWheelRow;
        SkinButton* badge =
            skin().button(this, layout::badge(row), {picture, picture, picture, picture},
                          numbered ? QString::number(row + 1) : QString());
        badge->setObjectName(QStringLiteral("badge%1").arg(row));
        badge->setFont(layout::kBadgeFontHeight, 700);
        badge->setTextColors(Qt::black, Qt::black, Qt::black);
        badge->setCaptionRect(QRect(QPoint(0, 0), layout::badge(row).size()));
        AccessibleNames::namePicture(*badge, names.rowBadge(row));
        badge->setEnabled(false);

        SkinButton* button =
            skin().button(this, layout::assignmentButton(row), layout::kAssignmentPictures);
        button->setObjectName(QStringLiteral("assignment%1").arg(row));
        button->setShowCaption(true);
        button->setFont(layout::kCaptionFontHeight, 700);
        button->setTextColors(Qt::black, Qt::black, Qt::black);
        button->setCaptionRect(QRect(QPoint(0, 0), layout::assignmentButton(row).size()));
        // The caption names the function; which button has it, the badge says.
        button->setAccessibleDescription(names.rowBadge(row));
        connect(button, &SkinButton::clicked, this, [this, row] { openMenu(row); });
        m_buttons[row] = button;
    }
}

void AssignmentPage::refresh() {
    rewriteCaptions();
}

void AssignmentPage::backgroundPressed() {
    closeMenu();
}

void AssignmentPage::openMenu(int row) {
    closeMenu();
    m_menuRow = row;
    const bool wheel = row >= layout::kFirstWheelRow;
    const FunctionMenu functions =
        wheel ? FunctionMenu::wheel(m_texts) : FunctionMenu::full(m_texts, m_library);
    const layout::MenuPictures& pictures =
        wheel ? layout::kWheelMenuPictures : layout::kFullMenuPictures;
    const auto path = [this](const char* name) { return skin().pictures().path(name); };

    auto* menu = new SkinMenu(this);
    menu->setObjectName(QStringLiteral("functionMenu"));
    menu->setEntryPictures(path(pictures.entries[0]), path(pictures.entries[1]),
                           path(pictures.entries[2]), path(pictures.entries[3]));
    menu->setSubmenuPictures(path(pictures.submenu[0]), path(pictures.submenu[1]),
                             path(pictures.submenu[2]), path(pictures.submenu[3]));
    for (std::size_t i = 0; i < functions.entries.size(); ++i) {
        const FunctionMenu::Entry& entry = functions.entries[i];
        menu->addEntry(QString::fromStdString(entry.text), entry.id);
        for (const FunctionMenu::SubEntry& sub : entry.subEntries) {
            menu->addSubEntry(static_cast<int>(i), QString::fromStdString(sub.text), sub.id);
        }
    }
    connect(menu, &SkinMenu::chosen, this, [this, row](int, int ids) {
        // Applied once the menu is closed and its click is over: a choice may open a dialog.
        QMetaObject::invokeMethod(
            this, [this, row, choice = MenuChoice::fromIds(ids)] { applyChoice(row, choice); },
            Qt::QueuedConnection);
    });
    connect(menu, &SkinMenu::closed, this, [this, menu] {
        if (m_menu == menu) {
            m_menu = nullptr;
            m_menuRow = -1;
        }
        menu->deleteLater();
        showPointer();
    });
    m_menu = menu;
    const QImage* entryPicture = skin().pictures().picture(pictures.entries[0]);
    const QPoint at =
        menuPosition(row, entryPicture->size(), static_cast<int>(functions.entries.size()));
    menu->open(at.x(), at.y());
}

QPoint AssignmentPage::menuPosition(int row, QSize entrySize, int entryCount) const {
    const SkinButton* button = m_buttons[row];
    const QPoint anchor = button->mapToGlobal(QPoint(0, button->height()));
    // A Wayland client cannot know where it is on the screen: there the menu opens at the
    // button and the compositor keeps it on the screen.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return anchor;
    }
    return placeMenu(anchor, entrySize, entryCount, button->screen()->availableGeometry());
}

void AssignmentPage::closeMenu() {
    if (m_menu) {
        m_menu->close();
    }
    m_menu = nullptr;
    m_menuRow = -1;
}

void AssignmentPage::applyChoice(int row, MenuChoice choice) {
    // Choices reach only the page that is shown.
    if (!isVisible()) {
        return;
    }
    const ButtonAssigner assigner(m_library, *m_dialogs);
    const ProfileRecord before = session().displayed();
    if (const auto changed = assigner.choose(before, row, choice)) {
        session().editDisplayed([&](ProfileRecord& record) { record.buttons[row] = *changed; });
    }
    rewriteCaptions();
    showPointer();
}

void AssignmentPage::showPointer() {
    // While a menu or a dialog held the pointer, the buttons were told of no leaving: the one
    // that opened it would keep its look under the pointer.
    for (SkinButton* button : m_buttons) {
        button->setHover(button->rect().contains(button->mapFromGlobal(QCursor::pos())));
    }
}

void AssignmentPage::rewriteCaptions() {
    const ButtonCaptions captions(m_texts, m_library, *m_layout);
    std::array<std::string, kButtonCount> texts;
    session().editDisplayed([&](ProfileRecord& record) { texts = captions.rewrite(record); });
    for (int row = 0; row < layout::kRows; ++row) {
        m_buttons[row]->setCaption(QString::fromStdString(texts[row]));
        m_buttons[row]->update();
    }
}

} // namespace oblen

#include "moc_AssignmentPage.cpp"
