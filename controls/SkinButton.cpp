#include "SkinButton.h"

#include <QMouseEvent>
#include <QPainter>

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

SkinButton::SkinButton(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinButton::setImages(const QImage* normal, const QImage* hover, const QImage* pressed, const QImage* disabled) {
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
    update();
}

void SkinButton::setChecked(bool checked) {
    if (m_state.checked != checked) {
        m_state.checked = checked;
        update();
    }
}

void SkinButton::setIndicator(bool mode, bool lit) {
    m_state.indicatorMode = mode;
    m_state.indicatorLit = lit;
    update();
}

void SkinButton::setTextColors(QColor normal, QColor hover, QColor pressed) {
    m_textColor = normal;
    m_hoverTextColor = hover;
    m_pressedTextColor = pressed;
    update();
}

void SkinButton::setFont(int height, int weight) {
    m_fontHeight = height;
    m_fontWeight = weight;
    update();
}

const QImage* SkinButton::image(Face face) const { return m_images[static_cast<int>(face)]; }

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
    State state = m_state;
    state.disabled = !isEnabled();
    const Look look = lookOf(state);
    if (const QImage* picture = image(look.face); picture && !picture->isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect target = m_square ? QRect(0, 0, height(), height()) : rect();
        painter.drawImage(target, *picture);
    }
    if (!m_showCaption || m_caption.isEmpty()) {
        return;
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(m_fontHeight);
    font.setWeight(m_fontWeight >= 700 ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(colour(look.colour));
    if (!m_captionRect.isNull()) {
        painter.drawText(m_captionRect, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(m_caption, Qt::ElideRight, m_captionRect.width()));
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
}

void SkinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_state.pressed = true;
        update();
    }
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_state.pressed) {
        return;
    }
    m_state.pressed = false;
    if (!rect().contains(event->position().toPoint())) {
        update();
        return;
    }
    if (m_state.toggleMode) {
        m_state.checked = !m_state.checked;
    }
    update();
    emit clicked();
}

void SkinButton::mouseMoveEvent(QMouseEvent* event) {
    // A drag that started elsewhere does not light the button up. While the left button is
    // held the pointer stays with the button, as Qt grabs it until the release.
    if ((event->buttons() & Qt::LeftButton) && !m_state.hover) {
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_state.hover) {
        m_state.hover = inside;
        update();
    }
    emit pointerMoved(this);
}

void SkinButton::enterEvent(QEnterEvent*) {
    m_state.hover = true;
    update();
}

void SkinButton::leaveEvent(QEvent*) {
    m_state.hover = false;
    update();
}

void SkinButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace oblen
