#include "config/dialogs/KeyCaptureBinding.h"

#include "keytap/KeyHook.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

namespace oblen {
namespace {

constexpr int kEnterKey = 13;
constexpr int kKeypadEnterKey = 108;
constexpr int kEscapeKey = 27;

bool isDialogKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
           event.key() == Qt::Key_Escape;
}

} // namespace

KeySourceFactory keyHookSource() {
    return [](KeyDelivery delivery) { return std::make_unique<KeyHook>(delivery); };
}

KeyCaptureBinding::KeyCaptureBinding(QDialog& dialog, KeySourceFactory sources)
    : m_dialog(dialog), m_sources(std::move(sources)) {}

KeyCaptureBinding::~KeyCaptureBinding() {
    close();
}

void KeyCaptureBinding::open(KeyDelivery delivery) {
    if (m_source) {
        return;
    }
    m_delivery = delivery;
    m_source = m_sources(delivery);
    connect(m_source.get(), &KeyMessageSource::keyMessage, this, &KeyCaptureBinding::received);
    m_dialog.installEventFilter(this);
    for (QWidget* control : m_dialog.findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

void KeyCaptureBinding::close() {
    // The source suspends delivery and lets go of the library as it goes.
    m_source.reset();
}

void KeyCaptureBinding::setDelivery(KeyDelivery delivery) {
    m_delivery = delivery;
    if (m_source) {
        m_source->setDelivery(delivery);
    }
}

void KeyCaptureBinding::received(int virtualKey, int flags) {
    const bool dialogKey =
        virtualKey == kEnterKey || virtualKey == kKeypadEnterKey || virtualKey == kEscapeKey;
    if (dialogKey && m_dialog.isActiveWindow()) {
        return;
    }
    emit keyMessage(KeyMessage{static_cast<uint8_t>(virtualKey), static_cast<uint8_t>(flags)});
}

bool KeyCaptureBinding::eventFilter(QObject* watched, QEvent* event) {
    if (!capturing() ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (!isDialogKey(key)) {
        return true;
    }
    // Enter and Escape reach the dialog itself, whichever control has the focus.
    if (watched != &m_dialog) {
        QCoreApplication::sendEvent(&m_dialog, event);
        return true;
    }
    return false;
}

} // namespace oblen

#include "moc_KeyCaptureBinding.cpp"
