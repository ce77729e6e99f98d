#include "config/pages/DpiNumber.h"

#include "controls/SkinLineEdit.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QPainter>
#include <utility>

namespace oblen {
namespace {

// The edit is a little wider than the number, so that five digits and the cursor fit.
constexpr int kEditMargin = 8;
constexpr int kMostDigits = 5;

} // namespace

DpiNumber::DpiNumber(QWidget* parent) : SkinLabel(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
}

void DpiNumber::openEdit() {
    if (m_edit != nullptr) {
        return;
    }
    auto* edit = new SkinLineEdit(parentWidget());
    edit->setObjectName(objectName() + QStringLiteral("Edit"));
    edit->setGeometry(geometry().adjusted(-kEditMargin, -2, kEditMargin, 2));
    edit->setColors(Qt::black, Qt::white);
    edit->setFont(font());
    edit->setAlignment(Qt::AlignCenter);
    edit->setMaxLength(kMostDigits);
    edit->setValidator(new QIntValidator(0, 99999, edit));
    edit->setAccessibleName(accessibleName());
    edit->setText(text());
    edit->selectAll();
    edit->installEventFilter(this);
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    m_edit = edit;
}

void DpiNumber::closeEdit(Outcome outcome) {
    if (m_edit == nullptr) {
        return;
    }
    QLineEdit* edit = std::exchange(m_edit, nullptr);
    edit->removeEventFilter(this);
    const QString typed = edit->text();
    edit->deleteLater();
    setFocus(Qt::OtherFocusReason);
    bool isNumber = false;
    const int dpi = typed.toInt(&isNumber);
    if (outcome == Outcome::Take && isNumber) {
        emit dpiTyped(dpi);
    }
}

bool DpiNumber::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            closeEdit(key == Qt::Key_Escape ? Outcome::Drop : Outcome::Take);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        closeEdit(Outcome::Take);
    }
    return false;
}

void DpiNumber::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        openEdit();
        return;
    }
    SkinLabel::mousePressEvent(event);
}

void DpiNumber::keyPressEvent(QKeyEvent* event) {
    m_focusMark.keyUsed();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openEdit();
        return;
    }
    SkinLabel::keyPressEvent(event);
}

void DpiNumber::focusInEvent(QFocusEvent* event) {
    m_focusMark.focusGained(event->reason());
    SkinLabel::focusInEvent(event);
}

void DpiNumber::paintEvent(QPaintEvent* event) {
    SkinLabel::paintEvent(event);
    if (m_focusMark.shownOn(*this)) {
        QPainter painter(this);
        FocusMark::paint(painter, rect());
    }
}

} // namespace oblen

#include "moc_DpiNumber.cpp"
