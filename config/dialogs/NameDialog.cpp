#include "config/dialogs/NameDialog.h"

#include "controls/SkinLineEdit.h"

#include <QValidator>

namespace oblen {
namespace {

constexpr Decal kFieldPicture{"background/menuitem-d.png", QRect(82, 146, 301, 27)};
constexpr QRect kField = edges(82, 146, 382, 176);

// The field cuts what does not fit at the length limit, which can split a character made of
// two UTF-16 units; the half left over is no character and is dropped.
class WholeCharacters final : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        for (qsizetype i = 0; i < input.size();) {
            const bool pair =
                i + 1 < input.size() && input[i].isHighSurrogate() && input[i + 1].isLowSurrogate();
            if (pair) {
                i += 2;
            } else if (input[i].isSurrogate()) {
                input.remove(i, 1);
                position -= i < position ? 1 : 0;
            } else {
                ++i;
            }
        }
        return Acceptable;
    }
};

} // namespace

NameDialog::NameDialog(const std::filesystem::path& installFolder, const DialogTexts& texts,
                       QWidget* parent)
    : SkinDialog(installFolder, texts.title, parent) {
    SkinLabel* prompt = addTexts(texts);
    addDecal(kFieldPicture);
    m_field = new SkinLineEdit(this);
    m_field->setObjectName(QStringLiteral("name"));
    m_field->setGeometry(kField);
    m_field->setMaxLength(kMaxLength);
    m_field->setValidator(new WholeCharacters(m_field));
    prompt->setBuddy(m_field);
    addOkCancel();
    m_field->setFocus();
}

QString NameDialog::name() const {
    return m_field->text();
}

} // namespace oblen

#include "moc_NameDialog.cpp"
