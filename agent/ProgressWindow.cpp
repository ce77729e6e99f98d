#include "agent/ProgressWindow.h"

#include "agent/AgentLog.h"
#include "agent/ProgressMarker.h"
#include "controls/AccessibleNames.h"
#include "controls/WindowShape.h"
#include "settings/Log.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <utility>

namespace oblen {
namespace {

QString picture(const std::filesystem::path& installFolder, const char* name) {
    return QString::fromStdString((installFolder / "images" / "0409" / "controls" / name).string());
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
            qCDebug(lcAgent,
                    "Wayland: the compositor places the progress window; it cannot be centred");
        }
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
    QWidget::show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
}

void ProgressWindow::setPosition(int position) {
    m_marker->setPosition(position);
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

#include "moc_ProgressWindow.cpp"
