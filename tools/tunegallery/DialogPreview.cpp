#include "tools/tunegallery/DialogPreview.h"

#include "controls/SkinLineEdit.h"
#include "skin/SkinTheme.h"

namespace oblen::gallery {
namespace {

SkinLabel* italic(SkinLabel* label) {
    label->setFont(21, 700, true);
    return label;
}

} // namespace

DialogPreview::DialogPreview(const std::filesystem::path& installFolder, Kind kind)
    : SkinnedPreview(installFolder, "background/dlg.png", "background/cfgMainback2.bmp",
                     QSize(478, 292)) {
    switch (kind) {
    case Kind::Warning:
        addWarning();
        break;
    case Kind::KeyCapture:
        addKeyCapture();
        break;
    case Kind::FireKey:
        addFireKey();
        break;
    case Kind::NameEntry:
        addNameEntry();
        break;
    }
    addOkCancel();
}

void DialogPreview::addOkCancel() {
    button(edges(135, 219, 228, 245), "buttons/ok", text("General", 46));
    button(edges(234, 219, 327, 245), "buttons/ok", text("General", 47));
}

void DialogPreview::addWarning() {
    setWindowTitle("Warning");
    addDecal("background/warn.png", QRect(34, 104, 96, 90));
    italic(label(edges(103, 42, 376, 69), text("WARNING", 3), Qt::white, 21));
    label(edges(127, 103, 405, 141), text("WARNING", 4), Qt::white, 16, 400);
    label(edges(127, 157, 405, 187), text("WARNING", 5), Qt::white, 15, 400);
}

void DialogPreview::addKeyCapture() {
    setWindowTitle("Key combination");
    label(edges(99, 32, 382, 66), text("SINGLEKEY", 4), Qt::white, 21);
    label(edges(45, 86, 433, 124), text("SINGLEKEY", 3), Qt::white, 16, 400);
    const QString field = "background/menuitem-d-b.png";
    button(edges(81, 145, 382, 171), field, field, field, field, "Shift + Ctrl + A");
}

void DialogPreview::addFireKey() {
    setWindowTitle("Rapid fire");
    label(edges(99, 32, 382, 66), text("SINGLEKEY", 7), Qt::white, 21);
    label(edges(45, 86, 433, 124), text("SINGLEKEY", 7), Qt::white, 16, 400);
    const QRect options[] = {edges(36, 112, 87, 128), edges(89, 112, 156, 128),
                             edges(159, 112, 218, 128), edges(36, 136, 144, 152)};
    for (int i = 0; i < 4; ++i) {
        checkBox(options[i], text("FireKey", 1 + i), 14, Qt::white, skin::kSurface)
            ->setChecked(i == 3);
    }
    const QString field = "background/menuitem-d-b.png";
    button(edges(60, 165, 159, 191), field, field, field, field, "F");
    SkinLabel* count = label(edges(279, 130, 367, 149), text("FireKey", 7), Qt::white, 14, 400);
    SkinLabel* interval = label(edges(279, 171, 367, 190), text("FireKey", 8), Qt::white, 14, 400);
    for (const auto& [rect, value, name] :
         {std::tuple{edges(383, 130, 444, 149), "3", count},
          std::tuple{edges(383, 171, 444, 190), "10", interval}}) {
        auto* edit = new SkinLineEdit(this);
        edit->setGeometry(rect);
        edit->setBorder(true);
        edit->setMaxLength(3);
        edit->setText(value);
        name->setBuddy(edit);
    }
}

void DialogPreview::addNameEntry() {
    setWindowTitle("New macro");
    label(edges(99, 32, 382, 66), text("SINGLEKEY", 6), Qt::white, 21);
    SkinLabel* prompt = label(edges(45, 86, 433, 124), text("SINGLEKEY", 5), Qt::white, 16, 400);
    addDecal("background/menuitem-d.png", QRect(82, 146, 301, 27));
    auto* edit = new SkinLineEdit(this);
    prompt->setBuddy(edit);
    edit->setGeometry(edges(82, 146, 382, 176));
    edit->setMaxLength(20);
    edit->setColors(Qt::white, QColor(0x0B, 0x0D, 0x11));
    edit->setText("Reload combo");
}

} // namespace oblen::gallery
