#include "config/dialogs/FireKeyDialog.h"

#include "controls/SkinLineEdit.h"
#include "settings/KeyTables.h"

#include <QButtonGroup>
#include <algorithm>
#include <array>

namespace oblen {
namespace {

// The dialog's layout; captions are keys of the skin's [FireKey] section.
constexpr const char* kCaptionSection = "FireKey";
struct Option {
    QRect rect;
    int captionKey;
};
constexpr std::array<Option, 4> kOptions{{
    {edges(36, 112, 87, 128), 1},
    {edges(89, 112, 156, 128), 2},
    {edges(159, 112, 218, 128), 3},
    {edges(36, 136, 144, 152), 4},
}};
constexpr Pictures kOptionPictures{"buttons/checkbox1-1.png", "buttons/checkbox1-1.png",
                                   "buttons/checkbox1-2.png", "buttons/checkbox1-1.png"};
constexpr int kSmallFontHeight = 14;
constexpr QRect kFireKeyDisplay = edges(60, 165, 159, 191);
constexpr QRect kCountLabel = edges(279, 130, 367, 149);
constexpr QRect kCountField = edges(383, 130, 444, 149);
constexpr int kCountCaptionKey = 7;
constexpr QRect kIntervalLabel = edges(279, 171, 367, 190);
constexpr QRect kIntervalField = edges(383, 171, 444, 190);
constexpr int kIntervalCaptionKey = 8;
constexpr int kFieldLength = 3;

// A field's number: 0 when empty or not a number, and no more than a byte holds.
uint8_t fieldValue(const QString& text) {
    bool isNumber = false;
    const uint value = text.trimmed().toUInt(&isNumber);
    return isNumber ? static_cast<uint8_t>(std::min(value, 255u)) : 0;
}

} // namespace

FireKeyDialog::FireKeyDialog(const std::filesystem::path& installFolder, const DialogTexts& texts,
                             const FireKeySettings& current, const KeyboardLayout& layout,
                             QWidget* parent, KeySourceFactory sources)
    : CapturingDialog(installFolder, texts.title, CaptureMode::SingleKey, layout,
                      std::move(sources), parent) {
    addTexts(texts);
    addOptions();
    addKeyDisplay(kFireKeyDisplay, skin().text(kCaptionSection, kOptions[3].captionKey));
    m_count = addField(QStringLiteral("count"), kCountLabel, kCountCaptionKey, kCountField,
                       current.count);
    m_interval = addField(QStringLiteral("interval"), kIntervalLabel, kIntervalCaptionKey,
                          kIntervalField, current.interval);
    addOkCancel();

    const bool targetIsKey = KeyOfDeviceCode(current.target).has_value();
    startCapture(targetIsKey ? CapturedKeys{current.target, 1, {}} : CapturedKeys{});
    chooseOption(static_cast<int>(current.mode));
}

FireKeyDialog::~FireKeyDialog() {
    // A dialog destroyed while shown hides on its way out and takes the focus from its field,
    // when this part of it is already gone.
    for (SkinLineEdit* field : {m_count, m_interval}) {
        disconnect(field, nullptr, this, nullptr);
    }
}

void FireKeyDialog::addOptions() {
    m_options = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(kOptions.size()); ++i) {
        const Option& option = kOptions[i];
        SkinButton* box = skin().button(this, option.rect, kOptionPictures);
        box->setObjectName(QStringLiteral("option%1").arg(i));
        box->setToggleMode(true);
        box->setSquare(true);
        box->setCaption(skin().text(kCaptionSection, option.captionKey), option.rect.height() + 4,
                        4);
        box->setShowCaption(true);
        box->setFont(kSmallFontHeight, 400);
        // Its caption lies on the dialog's picture.
        box->setBackColor(backgroundAt(QPoint(option.rect.right(), option.rect.center().y())));
        box->setAccessibleRole(QAccessible::RadioButton);
        m_options->addButton(box, i);
    }
    connect(m_options, &QButtonGroup::idClicked, this, &FireKeyDialog::chooseOption);
}

SkinLineEdit* FireKeyDialog::addField(const QString& name, const QRect& labelRect, int captionKey,
                                      const QRect& fieldRect, uint8_t value) {
    SkinLabel* label = skin().label(this, labelRect, skin().text(kCaptionSection, captionKey),
                                    Qt::white, kSmallFontHeight, 400);
    auto* field = new SkinLineEdit(this);
    field->setObjectName(name);
    field->setGeometry(fieldRect);
    field->setBorder(true);
    field->setMaxLength(kFieldLength);
    field->setText(QString::number(value));
    label->setBuddy(field);
    connect(field, &SkinLineEdit::focusChanged, this, &FireKeyDialog::fieldFocusChanged);
    return field;
}

void FireKeyDialog::showEvent(QShowEvent* event) {
    // Opened with delivery on, then set as the option and the focus say.
    CapturingDialog::showEvent(event);
    updateDelivery();
}

void FireKeyDialog::chooseOption(int option) {
    m_mode = static_cast<FireMode>(std::clamp(option, 0, 3));
    m_options->button(static_cast<int>(m_mode))->setChecked(true);
    updateDelivery();
}

void FireKeyDialog::fieldFocusChanged(int change) {
    // Focus leaves one field before it enters the other.
    m_fieldFocused = change == SkinLineEdit::kFocusGained;
    updateDelivery();
}

void FireKeyDialog::updateDelivery() {
    binding().setDelivery(m_mode == FireMode::Key && !m_fieldFocused ? KeyDelivery::Enabled
                                                                     : KeyDelivery::Suspended);
}

FireKeySettings FireKeyDialog::settings() const {
    FireKeySettings settings;
    settings.mode = m_mode;
    settings.target = m_mode == FireMode::Key
                          ? state().keys().keyCode
                          : static_cast<uint8_t>(kFireLeftClick + static_cast<int>(m_mode));
    settings.count = fieldValue(m_count->text());
    settings.interval = fieldValue(m_interval->text());
    return settings;
}

} // namespace oblen

#include "moc_FireKeyDialog.cpp"
