#include "config/dialogs/SkinDialog.h"

#include "controls/WindowShape.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

namespace oblen {
namespace {

// The small dialogs' common layout.
constexpr const char* kBackground = "background/dlg.png";
constexpr QRect kTitle = edges(99, 32, 382, 66);
constexpr QRect kPrompt = edges(45, 86, 433, 124);
constexpr QRect kOk = edges(135, 219, 228, 245);
constexpr QRect kCancel = edges(234, 219, 327, 245);
constexpr Pictures kButtonPictures{"buttons/ok-1.png", "buttons/ok-3.png", "buttons/ok-2.png",
                                   "buttons/ok-1.png"};
constexpr int kOkCaptionKey = 46;
constexpr int kCancelCaptionKey = 47;

} // namespace

SkinDialog::SkinDialog(const std::filesystem::path& installFolder, const QString& windowTitle,
                       QWidget* parent, const Frame& frame)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_skin(installFolder) {
    const QSize size = frame.size;
    setFixedSize(size);
    setWindowTitle(windowTitle);
    // Centred over the window it belongs to; frameless windows leave nothing to guess.
    if (parent != nullptr) {
        move(parent->window()->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_background =
        QPixmap::fromImage(m_skin.pictures()
                               .picture(kBackground)
                               ->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    shapeWindow(*this, regionFromImage(loadPicture(m_skin.pictures().path(frame.outline))));
}

SkinLabel* SkinDialog::addTexts(const DialogTexts& texts) {
    m_skin.label(this, kTitle, texts.title, Qt::white, 21);
    return m_skin.label(this, kPrompt, texts.prompt, Qt::white, 16, 400);
}

void SkinDialog::addOkCancel() {
    SkinButton* ok = m_skin.button(this, kOk, kButtonPictures, m_skin.text(kOkCaptionKey));
    ok->setObjectName(QStringLiteral("ok"));
    SkinButton* cancel =
        m_skin.button(this, kCancel, kButtonPictures, m_skin.text(kCancelCaptionKey));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &SkinButton::clicked, this, &SkinDialog::confirm);
    connect(cancel, &SkinButton::clicked, this, &SkinDialog::reject);
}

QColor SkinDialog::backgroundAt(QPoint point) const {
    return m_background.toImage().pixelColor(point);
}

void SkinDialog::confirm() {
    done(Confirmed);
}

void SkinDialog::reject() {
    done(Cancelled);
}

void SkinDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirm();
        return;
    }
    // Escape ends up in reject().
    QDialog::keyPressEvent(event);
}

void SkinDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
        return;
    }
    QDialog::mousePressEvent(event);
}

void SkinDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    beginShapedPaint(painter, *this);
    painter.drawPixmap(0, 0, m_background);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Decal& decal : m_decals) {
        m_skin.paint(painter, decal);
    }
}

} // namespace oblen

#include "moc_SkinDialog.cpp"
