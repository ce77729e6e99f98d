#include "ProgressWindow.h"

#include "AccessibleNames.h"
#include "Log.h"
#include "ProgressMarker.h"
#include "WindowShape.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <utility>

namespace oblen {
namespace {

QString picture(const std::filesystem::path& installFolder, const char* name) {
    return QString::fromStdString((installFolder / "images" / "0409" / "controls" / name).string());
}

// Ends a wait as soon as the window it watches is exposed.
class ExposeWatcher : public QObject {
  public:
    ExposeWatcher(QWindow& window, QEventLoop& loop) : m_window(window), m_loop(loop) {
        m_window.installEventFilter(this);
    }
    ~ExposeWatcher() override { m_window.removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && m_window.isExposed()) {
            m_loop.quit();
        }
        return false;
    }

  private:
    QWindow& m_window;
    QEventLoop& m_loop;
};

// Hands what was drawn to the display now: the event loop, which would do it, does not run
// until the write is over.
void flushDisplay() {
    auto* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr) {
        return;
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // The Wayland platform plugin has brought the client library into the process.
        using Flush = int (*)(void*);
        static void* const library = ::dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        static const auto flush =
            library == nullptr ? nullptr
                               : reinterpret_cast<Flush>(::dlsym(library, "wl_display_flush"));
        void* display = native->nativeResourceForIntegration("wl_display");
        if (flush != nullptr && display != nullptr) {
            flush(display);
        }
    }
}

} // namespace

ProgressWindow::ProgressWindow(const std::filesystem::path& installFolder)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      m_empty(loadPicture(picture(installFolder, "updatebar_n.jpg"))),
      m_marker(new ProgressMarker(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setWindowTitle(QStringLiteral("OblenKX7Progressbar"));
    const QImage filled = loadPicture(picture(installFolder, "updatebar_o.jpg"));
    // Without its pictures the window still shows, as a plain bar of a usual size.
    resize(m_empty.isNull() ? QSize(474, 42) : m_empty.size());
    m_marker->setPictures(m_empty, filled.isNull() ? m_empty : filled);
    m_marker->move(0, 0);
    m_marker->setRange(0, 100);
    m_marker->setAccessibleName(
        AccessibleNames(installFolder).name(AccessibleNames::Name::Progress));
    shapeWindow(*this, regionFromImage(loadPicture(picture(installFolder, "updatebar_Mask.BMP"))));
}

void ProgressWindow::show() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        static bool told = false;
        if (!std::exchange(told, true)) {
            logDebug("Wayland: the compositor places the progress window; it cannot be centred");
        }
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
    QWidget::show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
    waitUntilExposed();
    repaint();
    flushDisplay();
}

// Only the display's answer is awaited here; the caller's own work waits until close().
void ProgressWindow::waitUntilExposed() {
    QWindow* window = windowHandle();
    if (window == nullptr || window->isExposed()) {
        return;
    }
    QEventLoop loop;
    const ExposeWatcher watcher(*window, loop);
    QTimer::singleShot(kExposeWait, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::setPosition(int position) {
    m_marker->setPosition(position);
    flushDisplay();
}

void ProgressWindow::close() {
    hide();
    QWidget::close();
}

void ProgressWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    beginShapedPaint(painter, *this);
    if (m_empty.isNull()) {
        painter.fillRect(rect(), QColor(0x20, 0x22, 0x28));
    } else {
        painter.drawImage(0, 0, m_empty);
    }
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace oblen
