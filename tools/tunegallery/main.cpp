// tunegallery: every skinned control of the suite on the generated skin.
//   tunegallery                     shows the scenes as windows
//   tunegallery --screenshots DIR   saves a screenshot of each scene into DIR and exits
#include "agent/ProgressWindow.h"
#include "cli/ProgramArguments.h"
#include "controls/SkinMenu.h"
#include "settings/Folders.h"
#include "tools/tunegallery/DialogPreview.h"
#include "tools/tunegallery/MacroEditorPreview.h"
#include "tools/tunegallery/MainPreview.h"
#include "tools/tunegallery/StateSheet.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>

using namespace oblen;
using namespace oblen::gallery;

namespace {

struct Scene {
    QString name;
    std::function<std::unique_ptr<QWidget>(const std::filesystem::path&)> make;
};

// The button-assignment menu as the button page opens it, with one sub-menu open.
std::unique_ptr<SkinMenu> openAssignmentMenu(SkinnedPreview& window, QPoint anchor) {
    auto menu = std::make_unique<SkinMenu>(&window);
    PictureSet& p = window.pictures();
    menu->setEntryPictures(p.path("background/menuitem-n.png"), p.path("background/menuitem-d.png"),
                           p.path("background/menuitem-d2.png"),
                           p.path("background/menuitem-n2.png"));
    menu->setSubmenuPictures(
        p.path("background/menuitem-n.png"), p.path("background/menuitem-d.png"),
        p.path("background/menuitem-d.png"), p.path("background/menuitem-n.png"));
    const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100, 12, 13, 14, 15, 54, 16};
    const std::pair<int, std::pair<int, int>> submenus[] = {
        {7, {17, 24}}, {8, {25, 38}}, {9, {39, 46}}, {12, {47, 49}}, {14, {50, 51}}};
    for (int i = 0; i < 17; ++i) {
        menu->addEntry(window.functionLabel(ids[i]), ids[i]);
    }
    for (const auto& [entry, range] : submenus) {
        for (int id = range.first; id <= range.second; ++id) {
            menu->addSubEntry(entry, window.functionLabel(id), id);
        }
    }
    menu->addSubEntry(10, QString::fromStdString(SkinText(executableFolder()).menuText("MACRO", 1)),
                      100);
    menu->open(anchor.x(), anchor.y());
    // The pointer over "Desktop and web": its sub-menu opens, one entry lit.
    SkinButton* entry = menu->entryButton(8);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), entry->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(entry, &move);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), entry->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(entry, &enter);
    return menu;
}

std::vector<Scene> scenes() {
    std::vector<Scene> list;
    for (int page = 1; page <= 4; ++page) {
        list.push_back({QStringLiteral("main-page-%1").arg(page), [page](const auto& folder) {
                            return std::make_unique<MainPreview>(folder, page);
                        }});
    }
    const std::pair<const char*, DialogPreview::Kind> dialogs[] = {
        {"warning", DialogPreview::Kind::Warning},
        {"key-capture", DialogPreview::Kind::KeyCapture},
        {"fire-key", DialogPreview::Kind::FireKey},
        {"name-entry", DialogPreview::Kind::NameEntry}};
    for (const auto& dialog : dialogs) {
        const DialogPreview::Kind kind = dialog.second;
        list.push_back({dialog.first, [kind](const auto& folder) {
                            return std::make_unique<DialogPreview>(folder, kind);
                        }});
    }
    list.push_back({"macro-editor", [](const auto& folder) {
                        return std::make_unique<MacroEditorPreview>(folder);
                    }});
    list.push_back({"progress", [](const auto& folder) {
                        auto window = std::make_unique<ProgressWindow>(folder);
                        window->setPosition(60);
                        return window;
                    }});
    list.push_back(
        {"states", [](const auto& folder) { return std::make_unique<StateSheet>(folder); }});
    return list;
}

// Tab as the user presses it, to whatever has the focus.
void pressTab() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(focused, &press);
}

void settle(int ms) {
    for (int i = 0; i < ms / 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

bool save(const QRect& area, const QString& path) {
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                      area.width(), area.height());
    return shot.save(path);
}

int takeScreenshots(const QString& folder) {
    QDir().mkpath(folder);
    const std::filesystem::path install = executableFolder();
    for (const Scene& scene : scenes()) {
        std::unique_ptr<QWidget> window = scene.make(install);
        window->move(0, 0);
        window->show();
        settle(300);
        if (!save(window->frameGeometry(), folder + "/" + scene.name + ".png")) {
            std::fprintf(stderr, "tunegallery: cannot save %s\n", qPrintable(scene.name));
            return 1;
        }
    }
    MainPreview window(install, 1);
    window.move(0, 0);
    window.show();
    window.activateWindow();
    settle(200);
    // The keyboard's focus mark: Tab from the first control on to the second assignment row.
    for (int i = 0; i < 7; ++i) {
        pressTab();
        settle(20);
    }
    settle(200);
    if (!save(window.frameGeometry(), folder + "/focus.png")) {
        return 1;
    }
    const auto menu = openAssignmentMenu(window, QPoint(334, 231));
    settle(300);
    return save(QRect(0, 0, 900, 640), folder + "/menu.png") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Every skinned control of the Oblen KX7 suite, on the skin beside it."));
    const QCommandLineOption screenshots(
        QStringLiteral("screenshots"),
        QStringLiteral("Save a screenshot of each scene into DIR and exit."),
        QStringLiteral("DIR"));
    parser.addOption(screenshots);
    if (const auto exitCode =
            parseProgramArguments(parser, QStringLiteral("tunegallery"), argc, argv)) {
        return *exitCode;
    }
    QApplication application(argc, argv);
    if (parser.isSet(screenshots)) {
        return takeScreenshots(parser.value(screenshots));
    }
    std::vector<std::unique_ptr<QWidget>> windows;
    int offset = 0;
    for (const Scene& scene : scenes()) {
        windows.push_back(scene.make(executableFolder()));
        windows.back()->move(offset, offset);
        windows.back()->show();
        offset += 30;
    }
    return application.exec();
}
