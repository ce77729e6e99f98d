#include "controls/SkinLineEdit.h"

#include "controls/SkinFont.h"

#include <QKeyEvent>
#include <QPainter>

namespace oblen {

SkinLineEdit::SkinLineEdit(QWidget* parent) : QLineEdit(parent) {
    setFont(skinFont(15, QFont::Medium));
    applyStyle();
}

void SkinLineEdit::applyStyle() {
    // The border is the plain frame of a bordered field, in a grey that shows on dark skins.
    setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: %3; }")
                      .arg(m_text.name(), m_back.name(),
                           m_border ? QStringLiteral("1px solid #646464") : "none"));
}

void SkinLineEdit::setColors(QColor text, QColor back) {
    m_text = text;
    m_back = back;
    applyStyle();
}

void SkinLineEdit::setBorder(bool on) {
    m_border = on;
    applyStyle();
}

int SkinLineEdit::virtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return qtKey; // the same codes
    }
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        return 0;
    }
}

void SkinLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (m_focusMark.shownOn(*this)) {
        QPainter painter(this);
        FocusMark::paint(painter, rect());
    }
}

void SkinLineEdit::keyPressEvent(QKeyEvent* event) {
    m_focusMark.keyUsed();
    QLineEdit::keyPressEvent(event);
}

void SkinLineEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (m_notifyKeyUp && !event->isAutoRepeat()) {
        emit keyReleased(virtualKeyOf(event->key()));
    }
}

void SkinLineEdit::focusInEvent(QFocusEvent* event) {
    m_focusMark.focusGained(event->reason());
    QLineEdit::focusInEvent(event);
    emit focusChanged(kFocusGained);
}

void SkinLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit focusChanged(kFocusLost);
}

} // namespace oblen

#include "moc_SkinLineEdit.cpp"
