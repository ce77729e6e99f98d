#include "config/dialogs/CapturingDialog.h"

#include <QAccessible>

namespace oblen {
namespace {

constexpr const char* kKeyDisplayPicture = "background/menuitem-d-b.png";

} // namespace

CapturingDialog::CapturingDialog(const std::filesystem::path& installFolder,
                                 const QString& windowTitle, CaptureMode mode,
                                 const KeyboardLayout& layout, KeySourceFactory sources,
                                 QWidget* parent)
    : SkinDialog(installFolder, windowTitle, parent), m_state(mode, layout),
      m_binding(*this, std::move(sources)) {
    connect(&m_binding, &KeyCaptureBinding::keyMessage, this, &CapturingDialog::keyReceived);
}

void CapturingDialog::addKeyDisplay(const QRect& rect, const QString& description) {
    m_display = skin().button(
        this, rect,
        {kKeyDisplayPicture, kKeyDisplayPicture, kKeyDisplayPicture, kKeyDisplayPicture});
    m_display->setObjectName(QStringLiteral("keys"));
    // It shows, it does not act: read as text, not reached with Tab.
    m_display->setFocusPolicy(Qt::NoFocus);
    m_display->setAccessibleRole(QAccessible::StaticText);
    m_display->setAccessibleDescription(description);
}

void CapturingDialog::startCapture(const CapturedKeys& current) {
    m_state.start(current);
    showKeys();
}

QString CapturingDialog::keyText() const {
    return QString::fromStdString(m_state.text());
}

void CapturingDialog::showEvent(QShowEvent* event) {
    SkinDialog::showEvent(event);
    m_binding.open(KeyDelivery::Enabled);
}

void CapturingDialog::done(int result) {
    m_binding.close();
    SkinDialog::done(result);
}

void CapturingDialog::keyReceived(KeyMessage message) {
    if (m_state.handle(message)) {
        showKeys();
    }
}

void CapturingDialog::showKeys() {
    m_display->setCaption(keyText());
    m_display->setShowCaption(!keyText().isEmpty());
    QAccessibleEvent changed(m_display, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace oblen

#include "moc_CapturingDialog.cpp"
