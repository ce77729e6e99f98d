#include "tools/tunegallery/MacroEditorPreview.h"

#include "controls/SkinLineEdit.h"
#include "controls/SkinListBox.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <optional>

namespace oblen::gallery {
namespace {

QString stepLine(const QString& name) {
    return QString(15, QLatin1Char(' ')) + name;
}

} // namespace

MacroEditorPreview::MacroEditorPreview(const std::filesystem::path& installFolder)
    : SkinnedPreview(installFolder, "background/dlg.png", "background/cfgMainback3.bmp",
                     QSize(757, 582)) {
    setWindowTitle(text("MACRO", 1));
    addLists(installFolder);
    addSettings();
    addButtons();
}

void MacroEditorPreview::addLists(const std::filesystem::path& installFolder) {
    label(edges(30, 28, 400, 58), text("MACRO", 1), Qt::white, 21);
    SkinLabel* macrosTitle = label(edges(38, 92, 211, 112), text("MACRO", 2), Qt::white, 15);
    SkinLabel* stepsTitle = label(edges(275, 88, 548, 106), text("MACRO", 3), Qt::white, 15);
    label(edges(275, 106, 548, 122), text("MACRO", 16), QColor(0xA8, 0xB0, 0xBC), 12, 400);
    label(edges(275, 122, 548, 138), text("MACRO", 17), QColor(0xA8, 0xB0, 0xBC), 12, 400);

    auto* macros = new SkinListBox(this);
    macros->setGeometry(edges(38, 120, 211, 466));
    macros->loadMarks(installFolder);
    macros->setSelectionStyle(true);
    macros->setNotifyClicks(true);
    for (const char* name : {"Reload combo", "Build order", "Copy and paste", "Crouch jump"}) {
        macros->addLine(name, 0);
    }
    macros->setCurrentRow(0);
    macrosTitle->setBuddy(macros);

    auto* steps = m_steps = new SkinListBox(this);
    steps->setGeometry(edges(275, 143, 548, 410));
    steps->loadMarks(installFolder);
    stepsTitle->setBuddy(steps);
    steps->setSelectionStyle(true);
    steps->setEditable(true);
    steps->addLine(stepLine("Left Ctrl"), SkinListBox::kPressMark);
    steps->addLine(SkinListBox::numberLine(40), 0);
    steps->addLine(stepLine("R"), SkinListBox::kPressMark);
    steps->addLine(SkinListBox::numberLine(60), 0);
    steps->addLine(stepLine("R"), SkinListBox::kReleaseMark);
    steps->addLine(stepLine("Left Ctrl"), SkinListBox::kReleaseMark);
    steps->addLine(stepLine("Left click"), SkinListBox::kPressMark);
    steps->addLine(stepLine("Left click"), SkinListBox::kReleaseMark);
    steps->setCurrentRow(2);

    label(edges(275, 421, 480, 434), text("MACRO", 11), Qt::white, 13, 400)
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label(edges(483, 421, 542, 434), "100", Qt::white, 13);
    label(edges(275, 443, 465, 456), text("MACRO", 12), Qt::white, 13, 400)
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label(edges(468, 443, 508, 456), "8", Qt::white, 13);
}

void MacroEditorPreview::addSettings() {
    label(edges(584, 92, 720, 112), text("MACRO", 4), Qt::white, 15);
    const QString off = "buttons/checkbox1-1.png";
    const QString on = "buttons/checkbox1-2.png";
    using Name = AccessibleNames::Name;
    struct Field {
        QRect rect;
        const char* value;
        int length;
        Name name;
    };
    struct Box {
        int top, key;
        bool checked;
        std::optional<Field> field; // the number field under the box, next in Tab order
    };
    const Box boxes[] = {
        {128, 5, true, {}},
        {159, 6, false, Field{edges(608, 176, 641, 191), "10", 5, Name::FixedDelayField}},
        {200, 8, true, Field{edges(608, 216, 641, 231), "3", 3, Name::RepeatCountField}},
        {240, 9, false, {}}};
    for (const Box& box : boxes) {
        SkinButton* check = button(edges(588, box.top, 599, box.top + 11), off, off, on, off, {});
        check->setToggleMode(true);
        check->setChecked(box.checked);
        label(edges(606, box.top - 2, 725, box.top + 14), text("MACRO", box.key), Qt::white, 13,
              400)
            ->setBuddy(check);
        if (box.field) {
            auto* edit = new SkinLineEdit(this);
            edit->setGeometry(box.field->rect);
            edit->setBorder(true);
            edit->setMaxLength(box.field->length);
            edit->setText(box.field->value);
            edit->setAccessibleName(names().name(box.field->name));
        }
    }
    label(edges(646, 177, 672, 191), text("MACRO", 7), Qt::white, 13, 400);
    label(edges(584, 294, 720, 312), text("MACRO", 15), Qt::white, 15);
}

void MacroEditorPreview::addButtons() {
    const QString plate = "buttons/ButtonAssign";
    auto darkCaption = [](SkinButton* b) {
        b->setTextColors(Qt::black, Qt::black, Qt::black);
        return b;
    };
    darkCaption(button(edges(29, 478, 130, 496), plate + "-1.png", plate + "-3.png",
                       plate + "-2.png", "buttons/RedButton-1.png", text("MACRO", 18)));
    darkCaption(button(edges(132, 478, 233, 496), plate + "-1.png", plate + "-3.png",
                       plate + "-2.png", "buttons/RedButton-1.png", text("MACRO", 19)))
        ->setEnabled(false);
    for (int i = 0; i < 8; ++i) {
        darkCaption(
            button(edges(592, 317 + 22 * i, 718, 336 + 22 * i), plate, text("MACRO", 20 + i)));
    }
    pictureButton(edges(359, 480, 389, 503), "buttons/iconstart1.png", "buttons/iconstart2.png",
                  "buttons/iconstart2.png", "buttons/iconstart2.png",
                  names().name(AccessibleNames::Name::StartRecording));
    pictureButton(edges(452, 480, 482, 503), "buttons/iconstop1.png", "buttons/iconstop2.png",
                  "buttons/iconstop2.png", "buttons/iconstop1.png",
                  names().name(AccessibleNames::Name::StopRecording))
        ->setEnabled(false);
    label(edges(300, 484, 356, 500), text("MACRO", 13), Qt::white, 13, 400)
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label(edges(486, 484, 545, 500), text("MACRO", 14), Qt::white, 13, 400);
    button(edges(38, 516, 127, 541), "buttons/ok", text("MACRO", 29));
    button(edges(132, 516, 221, 541), "buttons/ok", text("MACRO", 30));
    button(edges(518, 516, 607, 541), "buttons/ok", text("General", 46));
    button(edges(617, 516, 706, 541), "buttons/ok", text("General", 47));
}

void MacroEditorPreview::paintOver(QPainter& painter) {
    painter.setPen(QPen(QColor(0x01, 0x3C, 0x64), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(edges(27, 78, 236, 507));
    painter.drawRect(edges(253, 80, 572, 509));
    painter.drawRect(edges(572, 80, 727, 509));
    painter.setPen(QPen(QColor(0x73, 0x73, 0x73), 1));
    painter.drawLine(246, 88, 246, 503);
}

} // namespace oblen::gallery

namespace oblen::gallery {

void MacroEditorPreview::showEvent(QShowEvent* event) {
    SkinnedPreview::showEvent(event);
    // Once laid out, a delay line is opened for editing, as a double click does.
    QTimer::singleShot(0, this, [this] {
        if (m_steps->editing()) {
            return;
        }
        const QPointF centre = m_steps->visualItemRect(m_steps->item(3)).center();
        QMouseEvent click(QEvent::MouseButtonDblClick, centre,
                          m_steps->viewport()->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(m_steps->viewport(), &click);
    });
}

} // namespace oblen::gallery
