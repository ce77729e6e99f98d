#include "controls/SkinButton.h"

#include "controls/SkinAccessibility.h"
#include "controls/SkinFont.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace oblen {

SkinButton::Look SkinButton::lookOf(const State& s) {
    using C = Look::Colour;
    if (s.indicatorMode) {
        return s.indicatorLit ? Look{Face::Hover, C::Hover} : Look{Face::Normal, C::Text};
    }
    if (s.toggleMode) {
        if (s.checked && s.disabled) {
            return {s.checkedDisabledUsesPressed ? Face::Pressed : Face::Disabled, C::Text};
        }
        if (s.checked) {
            return {Face::Pressed, C::Hover};
        }
        if (s.hover) {
            return {Face::Hover, C::Hover};
        }
        return {s.disabled ? Face::Disabled : Face::Normal, C::Text};
    }
    if (s.checked) {
        return {Face::Pressed, C::Text};
    }
    if (s.pressed) {
        return {Face::Pressed, C::Pressed};
    }
    if (s.hover) {
        return {Face::Hover, C::Hover};
    }
    return {s.disabled ? Face::Disabled : Face::Normal, C::Text};
}

SkinButton::SkinButton(QWidget* parent) : QAbstractButton(parent) {
    installSkinAccessibility();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setFont(15, 400);
    connect(this, &QAbstractButton::released, this, &SkinButton::resumeDrawing);
}

// Qt draws a released button at once, before it reports the click, and that drawing waits for
// the display. Here the click's work comes first (a lighting click goes straight to the files
// and the mouse) and the button is drawn at the next pass of the event loop: from the release
// signal on, which comes just before the click signal, the button draws as usual again, so a
// wait in the click's work still shows it released.
bool SkinButton::event(QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mayClick = type == QEvent::MouseButtonRelease || type == QEvent::KeyPress ||
                          type == QEvent::KeyRelease;
    if (!mayClick || !updatesEnabled()) {
        return QAbstractButton::event(event);
    }
    const QPointer<SkinButton> alive(this);
    m_drawingHeld = true;
    setUpdatesEnabled(false);
    const bool handled = QAbstractButton::event(event);
    if (alive) {
        resumeDrawing();
    }
    return handled;
}

void SkinButton::resumeDrawing() {
    if (m_drawingHeld) {
        m_drawingHeld = false;
        setUpdatesEnabled(true); // and draws it all at the next pass
    }
}

void SkinButton::setImages(const QImage* normal, const QImage* hover, const QImage* pressed,
                           const QImage* disabled) {
    m_images[0] = normal;
    m_images[1] = hover;
    m_images[2] = pressed;
    m_images[3] = disabled;
    update();
}

void SkinButton::setCaption(const QString& caption, int offsetX, int orientation) {
    m_caption = caption;
    m_captionOffsetX = offsetX;
    m_orientation = orientation;
    setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
    update();
}

void SkinButton::setChecked(bool checked) {
    if (isCheckable()) {
        QAbstractButton::setChecked(checked);
    } else if (m_pressedLook != checked) {
        m_pressedLook = checked;
        update();
    }
}

bool SkinButton::isChecked() const {
    return isCheckable() ? QAbstractButton::isChecked() : m_pressedLook;
}

// The check state carries over between the two modes, whichever is set first.
void SkinButton::setToggleMode(bool on) {
    const bool checked = isChecked();
    m_pressedLook = false;
    setCheckable(on);
    setChecked(checked);
    update();
}

void SkinButton::setIndicator(bool mode, bool lit) {
    m_indicatorMode = mode;
    m_indicatorLit = lit;
    update();
}

void SkinButton::setShowCaption(bool on) {
    m_showCaption = on;
    update();
}

void SkinButton::setSquare(bool on) {
    m_square = on;
    update();
}

void SkinButton::setBackColor(QColor colour) {
    m_backColor = colour;
    update();
}

void SkinButton::setTextColors(QColor normal, QColor hover, QColor pressed) {
    m_textColor = normal;
    m_hoverTextColor = hover;
    m_pressedTextColor = pressed;
    update();
}

void SkinButton::setFont(int height, int weight) {
    setFont(skinFont(height, weight >= 700 ? QFont::Bold : QFont::Normal));
}

void SkinButton::setCaptionRect(const QRect& rect) {
    m_captionRect = rect;
    update();
}

void SkinButton::setCheckedDisabledUsesPressed(bool on) {
    m_checkedDisabledUsesPressed = on;
    update();
}

void SkinButton::setHover(bool on) {
    if (m_hover != on) {
        m_hover = on;
        update();
    }
}

void SkinButton::setAccessibleRole(QAccessible::Role role) {
    m_role = role;
}

QAccessible::Role SkinButton::accessibleRole() const {
    if (m_role != QAccessible::NoRole) {
        return m_role;
    }
    return isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
}

const QImage* SkinButton::image(Face face) const {
    return m_images[static_cast<int>(face)];
}

QColor SkinButton::colour(Look::Colour colour) const {
    switch (colour) {
    case Look::Colour::Hover:
        return m_hoverTextColor;
    case Look::Colour::Pressed:
        return m_pressedTextColor;
    default:
        return m_textColor;
    }
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor);
    State state;
    state.indicatorMode = m_indicatorMode;
    state.indicatorLit = m_indicatorLit;
    state.toggleMode = isCheckable();
    state.checked = isChecked();
    state.checkedDisabledUsesPressed = m_checkedDisabledUsesPressed;
    state.pressed = isDown();
    state.hover = m_hover;
    state.disabled = !isEnabled();
    const Look look = lookOf(state);
    // A check box's mark goes under its box and caption, which it would otherwise cover at the
    // edge (the box's outline, the caption's descenders): it shows round and between them.
    const bool marked = m_focusMark.shownOn(*this);
    if (marked && m_square) {
        FocusMark::paint(painter, rect());
    }
    if (const QImage* picture = image(look.face); picture && !picture->isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect target = m_square ? QRect(0, 0, height(), height()) : rect();
        painter.drawImage(target, *picture);
    }
    if (m_showCaption && !m_caption.isEmpty()) {
        // A button with a picture of its own for being off greys its caption with it; one
        // that shows the same picture either way (a row badge) keeps its caption as it is.
        const bool greyed =
            look.face == Face::Disabled && image(Face::Disabled) != image(Face::Normal);
        paintCaption(painter, look.colour, greyed ? Ink::Greyed : Ink::Full);
    }
    if (marked && !m_square) {
        FocusMark::paint(painter, rect());
    }
}

void SkinButton::paintCaption(QPainter& painter, Look::Colour colour, Ink ink) {
    painter.save();
    painter.setFont(font());
    QColor pen = this->colour(colour);
    if (ink == Ink::Greyed) {
        pen.setAlphaF(pen.alphaF() * 0.4);
    }
    painter.setPen(pen);
    if (!m_captionRect.isNull()) {
        painter.drawText(
            m_captionRect, Qt::AlignCenter | Qt::TextSingleLine,
            painter.fontMetrics().elidedText(m_caption, Qt::ElideRight, m_captionRect.width()));
        painter.restore();
        return;
    }
    const QFontMetrics metrics = painter.fontMetrics();
    const int cx = metrics.horizontalAdvance(m_caption);
    const int cy = metrics.height();
    const int w = width(), h = height();
    // Positions are those of the text's top-left corner; Qt draws from the baseline.
    switch (m_orientation) {
    case 2:
        painter.translate(w / 2 - cy / 2 + m_captionOffsetX, h / 2 + cx / 2);
        painter.rotate(-90);
        break;
    case 3:
        painter.translate(w / 2 + cy / 2 + m_captionOffsetX, h / 2 - cx / 2);
        painter.rotate(90);
        break;
    case 4:
        painter.translate(0 + m_captionOffsetX, h / 2 - cy / 2);
        break;
    default:
        painter.translate(w / 2 - cx / 2 + m_captionOffsetX, h / 2 - cy / 2);
        break;
    }
    painter.drawText(0, metrics.ascent(), m_caption);
    painter.restore();
}

void SkinButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event); // follows a held button in and out
    event->accept();
    // A drag that started elsewhere does not light the button up. While the left button is
    // held the pointer stays with the button, as Qt grabs it until the release.
    if ((event->buttons() & Qt::LeftButton) && !m_hover) {
        return;
    }
    setHover(rect().contains(event->position().toPoint()));
    emit pointerMoved(this);
}

void SkinButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    setHover(true);
}

void SkinButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    setHover(false);
}

void SkinButton::keyPressEvent(QKeyEvent* event) {
    m_focusMark.keyUsed();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !isCheckable() && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
    update();
}

void SkinButton::focusInEvent(QFocusEvent* event) {
    m_focusMark.focusGained(event->reason());
    QAbstractButton::focusInEvent(event);
}

} // namespace oblen

#include "moc_SkinButton.cpp"
