#include "config/MainWindow.h"

#include "config/dialogs/AppProfilesDialog.h"
#include "config/dialogs/DialogPrompts.h"
#include "config/pages/AssignmentPage.h"
#include "config/pages/DpiPage.h"
#include "config/pages/InfoPage.h"
#include "config/pages/LightingPage.h"
#include "config/session/DeckLog.h"
#include "controls/AccessibleNames.h"
#include "controls/WindowBackdrop.h"
#include "controls/WindowShape.h"
#include "settings/Log.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QWindow>
#include <future>

namespace oblen {

namespace layout = MainWindowLayout;

namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

const char* commandName(layout::Command command) {
    switch (command) {
    case layout::Command::Export:
        return "export";
    case layout::Command::Import:
        return "import";
    case layout::Command::ResetProfile:
        return "resetProfile";
    case layout::Command::ResetAll:
        return "resetAll";
    case layout::Command::Ok:
        return "ok";
    case layout::Command::Cancel:
        return "cancel";
    case layout::Command::Apply:
        return "apply";
    }
    return "";
}

} // namespace

MainWindow::MainWindow(DeckSession& session, const std::filesystem::path& installFolder,
                       std::unique_ptr<DeckPrompts> prompts)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_session(session),
      m_installFolder(installFolder), m_skin(installFolder), m_prompts(std::move(prompts)) {
    if (!m_prompts) {
        m_prompts = std::make_unique<DialogPrompts>(this, installFolder, session.dataFolder());
    }
    // The background and the outline take longest to decode: another core does it while the
    // controls are made, and the window takes its size and shape from them afterwards.
    auto backdrop = std::async(std::launch::async, [&installFolder] {
        return WindowBackdrop::load(PictureSet::skinFile(installFolder, layout::kBackground),
                                    PictureSet::skinFile(installFolder, layout::kOutline));
    });
    setWindowTitle(layout::kTitle);
    // The whole window is painted from one picture: nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The desktop shows the icon beside the window, not in it: it need not hold up the start.
    connect(this, &MainWindow::firstFrameShown, this, [this] {
        setWindowIcon(QIcon(m_skin.pictures().path(QStringLiteral("oblen-kx7.png"))));
    });

    // Made in the order Tab visits them; the pages lie under everything else, so that the
    // chrome above them takes its own clicks.
    addTitleBar();
    addNoticeArea();
    addTabs();
    addPages();
    addProfileButtons();
    addCommands();
    m_stack->lower();
    WindowBackdrop drop = backdrop.get();
    m_background = QPixmap::fromImage(std::move(drop.background));
    setFixedSize(m_background.size());
    m_stack->setGeometry(rect());
    shapeWindow(*this, drop.outline);

    connect(&session, &DeckSession::refreshRequested, this, &MainWindow::refreshAllPages);
    connect(&session, &DeckSession::deviceReported, this, &MainWindow::showDeviceState);
    connect(&session, &DeckSession::agentAppeared, &m_notices, &DeviceNotices::agentAppeared);
    connect(&session, &DeckSession::savedToMouse, &m_notices, &DeviceNotices::savedToMouse);
    connect(&session, &DeckSession::unsavedEditsChanged, this, &MainWindow::showApplyState);
    connect(&session, &DeckSession::busyChanged, &m_inputBlocker, &InputBlocker::setBlocking);
    connect(&session, &DeckSession::problemOccurred, this, &MainWindow::tellProblem);
    connect(&session, &DeckSession::comeForwardRequested, this, &MainWindow::comeForward);
    connect(&session, &DeckSession::closeRequested, this, &QWidget::close);
    connect(&session, &DeckSession::applicationProfilesRequested, this,
            &MainWindow::showApplicationProfiles);
    connect(&m_notices, &DeviceNotices::connectedShown, m_connected, &QWidget::setVisible);
    connect(&m_notices, &DeviceNotices::notConnectedShown, m_notConnected, &QWidget::setVisible);
    connect(&m_notices, &DeviceNotices::savedShown, m_saved, &QWidget::setVisible);

    showConnection(session.devicePresent());
    m_notices.start(session.devicePresent());
    showPage(1);
    refreshAllPages();
    // The compositor of a Wayland session places windows itself.
    if (onWayland()) {
        qCDebug(lcDeck,
                "Wayland: the compositor places the window; it cannot be put at the top-left");
    } else {
        move(screen()->geometry().topLeft());
    }
}

MainWindow::~MainWindow() = default;

void MainWindow::addTitleBar() {
    m_connected =
        m_skin.label(this, layout::kNotice, m_skin.text(layout::kConnectedKey), Qt::white, 15);
    m_connected->setObjectName(QStringLiteral("connected"));
    m_connected->hide();
    m_notConnected =
        m_skin.label(this, layout::kNotice, m_skin.text(layout::kNotConnectedKey), Qt::white, 15);
    m_notConnected->setObjectName(QStringLiteral("notConnected"));
    m_notConnected->hide();

    const AccessibleNames names(m_installFolder);
    SkinButton* minimise = m_skin.button(this, layout::kMinimise, layout::kMinimisePictures);
    minimise->setObjectName(QStringLiteral("minimise"));
    AccessibleNames::namePicture(*minimise, names.name(AccessibleNames::Name::Minimise));
    connect(minimise, &SkinButton::clicked, this, &QWidget::showMinimized);
    SkinButton* close = m_skin.button(this, layout::kClose, layout::kClosePictures);
    close->setObjectName(QStringLiteral("close"));
    AccessibleNames::namePicture(*close, names.name(AccessibleNames::Name::Close));
    connect(close, &SkinButton::clicked, this, &QWidget::close);
}

void MainWindow::addNoticeArea() {
    const auto text = [this](int key) { return m_skin.text(layout::kWindowSection, key); };
    m_saved = m_skin.label(this, layout::kNotice, text(layout::kSavedKey), Qt::white, 15);
    m_saved->setObjectName(QStringLiteral("saved"));
    m_saved->hide();
    m_unsaved = m_skin.label(this, layout::kUnsavedNotice, text(layout::kUnsavedKey),
                             layout::kUnsavedInk, 15);
    m_unsaved->setObjectName(QStringLiteral("unsaved"));
    m_unsaved->setAlignment(Qt::AlignCenter);
    m_unsaved->hide();
    m_statusDot = m_skin.label(this, layout::kStatusDot, QStringLiteral("\u25CF"), Qt::white, 15);
    m_statusDot->setObjectName(QStringLiteral("statusDot"));
    m_statusWord = m_skin.label(this, layout::kStatusWord, {}, Qt::white, 15);
    m_statusWord->setObjectName(QStringLiteral("status"));
}

void MainWindow::addTabs() {
    m_tabs = new QButtonGroup(this);
    for (int i = 0; i < layout::kPageCount; ++i) {
        SkinButton* tab = m_skin.button(this, layout::kTabs[i], layout::kTabPictures,
                                        m_skin.text(layout::kTabCaptionKeys[i]));
        tab->setObjectName(QStringLiteral("tab%1").arg(i + 1));
        tab->setToggleMode(true);
        tab->setFont(layout::kTabFontHeight, 700);
        tab->setAccessibleRole(QAccessible::PageTab);
        m_tabs->addButton(tab, i + 1);
    }
    connect(m_tabs, &QButtonGroup::idClicked, this, &MainWindow::showPage);
}

void MainWindow::addPages() {
    m_stack = new QStackedWidget(this);
    m_pages = {
        new AssignmentPage(m_session, m_skin, m_stack), new DpiPage(m_session, m_skin, m_stack),
        new LightingPage(m_session, m_skin, m_stack), new InfoPage(m_session, m_skin, m_stack)};
    for (DeckPage* page : m_pages) {
        m_stack->addWidget(page);
    }
}

void MainWindow::addProfileButtons() {
    m_profileButtons = new QButtonGroup(this);
    for (int i = 0; i < kProfileCount; ++i) {
        SkinButton* profile =
            m_skin.button(this, layout::profileButton(i), layout::kProfilePictures,
                          m_skin.text(layout::profileCaptionKey(i)));
        profile->setObjectName(QStringLiteral("profile%1").arg(i + 1));
        profile->setToggleMode(true);
        profile->setTextColors(Qt::black, Qt::black, Qt::black);
        profile->setCaptionRect(QRect(QPoint(0, 0), layout::profileButton(i).size()));
        profile->setAccessibleRole(QAccessible::RadioButton);
        m_profileButtons->addButton(profile, i);
    }
    connect(m_profileButtons, &QButtonGroup::idClicked, this, &MainWindow::chooseProfile);
}

void MainWindow::addCommands() {
    for (const auto& command : layout::kCommands) {
        SkinButton* button = m_skin.button(this, command.rect, layout::kCommandPictures,
                                           m_skin.text(command.captionKey));
        button->setObjectName(QString::fromLatin1(commandName(command.command)));
        button->setCaptionRect(QRect(QPoint(0, 0), command.rect.size()));
        connect(button, &SkinButton::clicked, this, [this, c = command.command] { runCommand(c); });
        if (command.command == layout::Command::Apply) {
            m_apply = button;
        }
    }
}

void MainWindow::showPage(int page) {
    // The group keeps the tab of the page shown checked when it is clicked again.
    if (page == m_currentPage) {
        return;
    }
    m_currentPage = page;
    update(layout::kPageArea);
    m_tabs->button(page)->setChecked(true);
    m_stack->setCurrentIndex(page - 1);
    for (QAbstractButton* profile : m_profileButtons->buttons()) {
        profile->setVisible(page != 4);
    }
    m_pages[page - 1]->shown();
}

void MainWindow::refreshAllPages() {
    m_profileButtons->button(m_session.displayedProfile())->setChecked(true);
    for (DeckPage* page : m_pages) {
        page->refresh();
    }
}

void MainWindow::runCommand(layout::Command command) {
    switch (command) {
    case layout::Command::Export:
        if (const auto file = m_prompts->exportFile()) {
            m_session.exportProfile(*file);
        }
        break;
    case layout::Command::Import:
        if (const auto file = m_prompts->importFile()) {
            m_session.importProfile(*file);
        }
        break;
    case layout::Command::ResetProfile:
        if (m_prompts->warn(warningText(layout::kResetProfileWarning))) {
            m_session.resetProfile();
        }
        break;
    case layout::Command::ResetAll:
        if (m_prompts->warn(warningText(layout::kResetAllWarning))) {
            m_session.resetAll();
        }
        break;
    case layout::Command::Ok:
        // Edits that could not be saved are not thrown away with the window, and the window
        // goes only once the agent has answered and what went wrong has been told.
        if (m_session.apply() != DeckProblem::FilesNotWritten) {
            m_session.whenIdle([this] { close(); });
        }
        break;
    case layout::Command::Cancel:
        m_session.discardEdits();
        close();
        break;
    case layout::Command::Apply:
        m_session.apply();
        break;
    }
}

// Edits go into the files and the mouse together: another profile is shown only once the
// user has said what becomes of the edits of this one.
void MainWindow::chooseProfile(int index) {
    if (m_session.hasUnsavedEdits()) {
        switch (askAboutUnsavedEdits(Leaving::Profile)) {
        case UnsavedChoice::Apply:
            if (m_session.apply() == DeckProblem::FilesNotWritten) {
                m_profileButtons->button(m_session.displayedProfile())->setChecked(true);
                return;
            }
            break;
        case UnsavedChoice::Discard:
            m_session.discardEdits();
            break;
        case UnsavedChoice::KeepEditing:
            m_profileButtons->button(m_session.displayedProfile())->setChecked(true);
            return;
        }
    }
    m_session.chooseProfile(index);
}

UnsavedChoice MainWindow::askAboutUnsavedEdits(Leaving leaving) {
    const auto text = [this](int key) { return m_skin.text(layout::kWindowSection, key); };
    const layout::UnsavedKeys& keys = layout::kUnsavedKeys;
    return m_prompts->askUnsaved(
        {{text(keys.title), text(keys.message), text(keys.detail)},
         text(leaving == Leaving::Window ? keys.applyAndClose : keys.apply),
         text(keys.discard),
         text(keys.keepEditing)});
}

void MainWindow::showDeviceState(bool present) {
    m_notices.deviceReported(present);
    showConnection(present);
}

void MainWindow::showConnection(bool present) {
    m_statusDot->setTextColor(present ? layout::kConnectedDot : layout::kNoMouseDot);
    m_statusWord->setText(m_skin.text(layout::kWindowSection, present ? layout::kStatusConnectedKey
                                                                      : layout::kStatusNoMouseKey));
    showApplyState();
}

// Apply is lit while there is something to apply and a mouse to take it. Without an agent the
// window cannot know of a mouse, and Apply is how the agent is started again.
void MainWindow::showApplyState() {
    const bool unsaved = m_session.hasUnsavedEdits();
    const bool canApply = m_session.devicePresent() || !m_session.agentRunning();
    const bool hadFocus = m_apply->hasFocus();
    m_apply->setEnabled(canApply);
    // A disabled Apply hands the focus on (an agent starting reports no mouse for a moment);
    // it takes it back when enabled again, unless the user has moved it since.
    if (hadFocus && !canApply) {
        m_focusLeftByApply = QApplication::focusWidget();
    } else if (canApply && m_focusLeftByApply != nullptr) {
        const bool untouched = m_focusLeftByApply->hasFocus();
        m_focusLeftByApply = nullptr;
        if (untouched) {
            m_apply->setFocus(Qt::OtherFocusReason);
        }
    }
    m_apply->setChecked(unsaved && canApply);
    m_unsaved->setVisible(unsaved);
}

WarningText MainWindow::warningText(const layout::WarningKeys& keys) const {
    const auto text = [&](int key) {
        return key == 0 ? QString() : m_skin.text(keys.section, key);
    };
    return {text(keys.title), text(keys.message), text(keys.detail)};
}

void MainWindow::tellProblem(DeckProblem problem) {
    WarningText text = warningText(layout::problemWarning(problem));
    if (problem == DeckProblem::ImportRepaired) {
        text.detail = text.detail.arg(QString::fromStdString(m_session.importRepairsText()));
    }
    m_prompts->warn(text);
}

void MainWindow::comeForward() {
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

void MainWindow::showApplicationProfiles() {
    comeForward();
    if (!m_appProfiles) {
        // Opened without a local event loop: a request over the bus may open it.
        m_appProfiles =
            new AppProfilesDialog(m_installFolder, m_session.dataFolder(), m_session.agent(), this);
        m_appProfiles->setAttribute(Qt::WA_DeleteOnClose);
        m_appProfiles->open();
    }
    m_appProfiles->raise();
    m_appProfiles->activateWindow();
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    beginShapedPaint(painter, *this);
    painter.drawPixmap(0, 0, m_background);
    if (!m_painted) {
        m_painted = true;
        // Told once the frame is on its way to the screen, not while it is painted.
        QMetaObject::invokeMethod(this, &MainWindow::firstFrameShown, Qt::QueuedConnection);
    }
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pages[m_currentPage - 1]->backgroundPressed();
    if (windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window as its close button does, asking first about edits not yet
    // applied. Enter is left to the focused control; it never closes the window.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window goes only once the agent has answered the request it waits for.
    if (m_session.busy()) {
        event->ignore();
        return;
    }
    if (!m_session.hasUnsavedEdits()) {
        event->accept();
        return;
    }
    switch (askAboutUnsavedEdits(Leaving::Window)) {
    case UnsavedChoice::Apply:
        // As OK: the window goes once the agent has answered.
        event->ignore();
        runCommand(layout::Command::Ok);
        break;
    case UnsavedChoice::Discard:
        m_session.discardEdits();
        event->accept();
        break;
    case UnsavedChoice::KeepEditing:
        event->ignore();
        break;
    }
}

} // namespace oblen

#include "moc_MainWindow.cpp"
