#include "WarningDialog.h"

#include "WindowShape.h"

#include <QKeyEvent>
#include <QPainter>

namespace oblen {
namespace {

// The dialog's layout.
constexpr QSize kSize(478, 292);
constexpr const char* kBackground = "background/dlg.png";
constexpr const char* kOutline = "background/cfgMainback2.bmp";
constexpr Decal kWarningPicture{"background/warn.png", QRect(34, 104, 96, 90)};
constexpr QRect kTitle = edges(103, 42, 376, 69);
constexpr QRect kMessage = edges(127, 103, 405, 141);
constexpr QRect kDetail = edges(127, 157, 405, 187);
constexpr QRect kOk = edges(135, 219, 228, 245);
constexpr QRect kCancel = edges(234, 219, 327, 245);
constexpr Pictures kButtonPictures{"buttons/ok-1.png", "buttons/ok-3.png", "buttons/ok-2.png",
                                   "buttons/ok-1.png"};
constexpr int kOkCaptionKey = 46;
constexpr int kCancelCaptionKey = 47;

} // namespace

WarningDialog::WarningDialog(const std::filesystem::path& installFolder, const WarningText& text,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_skin(installFolder) {
    setFixedSize(kSize);
    setWindowTitle(text.title);
    // Centred over the window it warns about; frameless windows leave nothing to guess.
    if (parent != nullptr) {
        move(parent->window()->geometry().center() - QPoint(kSize.width() / 2, kSize.height() / 2));
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_background =
        QPixmap::fromImage(m_skin.pictures()
                               .picture(kBackground)
                               ->scaled(kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    shapeWindow(*this, regionFromImage(loadPicture(m_skin.pictures().path(kOutline))));
    m_skin.label(this, kTitle, text.title, Qt::white, 21)->setFont(21, 700, true);
    m_skin.label(this, kMessage, text.message, Qt::white, 16, 400);
    m_skin.label(this, kDetail, text.detail, Qt::white, 15, 400);
    SkinButton* ok = m_skin.button(this, kOk, kButtonPictures, m_skin.text(kOkCaptionKey));
    SkinButton* cancel =
        m_skin.button(this, kCancel, kButtonPictures, m_skin.text(kCancelCaptionKey));
    connect(ok, &SkinButton::clicked, this, [this] { done(Confirmed); });
    connect(cancel, &SkinButton::clicked, this, &WarningDialog::reject);
}

void WarningDialog::reject() {
    done(Cancelled);
}

void WarningDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done(Confirmed);
        return;
    }
    // Escape ends up in reject().
    QDialog::keyPressEvent(event);
}

void WarningDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    beginShapedPaint(painter, *this);
    painter.drawPixmap(0, 0, m_background);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_skin.paint(painter, kWarningPicture);
}

} // namespace oblen
