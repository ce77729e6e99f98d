#include "tools/tunegallery/StateSheet.h"

#include "controls/SkinButton.h"
#include "skin/SkinTheme.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace oblen::gallery {
namespace {

constexpr int kNameWidth = 150;
constexpr int kCellWidth = 184;
const char* const kColumns[] = {"Normal", "Hover", "Pressed", "Checked", "Disabled"};

// Puts a button into a state as the pointer would.
void enter(SkinButton* button) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(button, &event);
}

void press(SkinButton* button) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &event);
}

} // namespace

StateSheet::StateSheet(const std::filesystem::path& installFolder) : m_pictures(installFolder) {
    setWindowTitle("Skin states");
    const SkinText texts(installFolder);
    auto caption = [&](const char* section, int key) {
        return QString::fromStdString(texts.text(section, key));
    };
    auto label = [&](int code) { return QString::fromStdString(texts.functionLabel(code)); };
    auto states = [](const QString& base) {
        return std::array<QString, 4>{base + "-1.png", base + "-3.png", base + "-2.png",
                                      base + "-1.png"};
    };
    // The page tabs and profile buttons read "-2" as hover and "-3" as pressed.
    auto hoverSecond = [](const QString& base) {
        return std::array<QString, 4>{base + "-1.png", base + "-2.png", base + "-3.png",
                                      base + "-1.png"};
    };
    auto same = [](const QString& picture) {
        return std::array<QString, 4>{picture, picture, picture, picture};
    };
    auto checkedBy = [](const QString& normal, const QString& checked) {
        return std::array<QString, 4>{normal, normal, checked, normal};
    };
    auto assign = states("buttons/ButtonAssign");
    assign[3] = "buttons/RedButton-1.png";
    auto command = states("buttons/ok");
    command[3] = "buttons/ok-4.png";
    auto box = checkedBy("buttons/checkbox1-1.png", "buttons/checkbox1-2.png");
    box[3] = "buttons/checkbox1-3.png";
    const Surface dark = Surface::Dark, light = Surface::Light;
    const Row rows[] = {
        {"Command", command, {93, 26}, caption("General", 48)},
        {"Page tab", hoverSecond("buttons/tabbutton"), {162, 20}, caption("General", 49)},
        {"Profile",
         hoverSecond("buttons/ProfileButton"),
         {85, 19},
         caption("General", 53),
         dark,
         Ink::Black},
        {"Assignment", assign, {147, 20}, label(1), light, Ink::Black},
        {"Lighting mode",
         checkedBy("buttons/color-mode-page-1.png", "buttons/color-mode-page-2.png"),
         {150, 26},
         caption("General", 80),
         dark,
         Ink::Black},
        {"Lighting mode",
         checkedBy("buttons/color-mode-page-3.png", "buttons/color-mode-page-4.png"),
         {150, 26},
         caption("General", 84),
         light,
         Ink::Black},
        {"DPI stage",
         checkedBy("background/DPI-1.png", "background/DPI-2.png"),
         {62, 22},
         caption("General", 15),
         light},
        {"Check box", box, {59, 16}, caption("General", 9), light, Ink::Black, Shape::CheckBox},
        {"Check box", box, {89, 16}, caption("General", 27), dark, Ink::White, Shape::CheckBox},
        {"Minimise", states("buttons/min"), {14, 13}, {}},
        {"Close", states("buttons/close"), {14, 13}, {}},
        {"Record",
         {"buttons/iconstart1.png", "buttons/iconstart2.png", "buttons/iconstart2.png",
          "buttons/iconstart3.png"},
         {30, 23},
         {}},
        {"Stop",
         {"buttons/iconstop1.png", "buttons/iconstop2.png", "buttons/iconstop2.png",
          "buttons/iconstop3.png"},
         {30, 23},
         {}},
        {"Menu entry",
         {"background/menuitem-n.png", "background/menuitem-d.png", "background/menuitem-d.png",
          "background/menuitem-n.png"},
         {190, 22},
         label(6)},
        {"Sub-menu entry",
         {"background/menuitem-d2.png", "background/menuitem-n2.png", "background/menuitem-n2.png",
          "background/menuitem-d2.png"},
         {190, 22},
         label(8)},
        {"Key field", same("background/menuitem-d-b.png"), {150, 26}, "Shift + Ctrl + A"},
        {"Row badge", same("controls/circle.png"), {19, 18}, "1", light, Ink::Black},
        {"Row badge", same("controls/circle_up.png"), {19, 18}, {}, light},
        {"Row badge", same("controls/circle_down.png"), {19, 18}, {}, light},
    };
    for (const Row& row : rows) {
        addRow(row);
    }
    setFixedSize(kNameWidth + 5 * kCellWidth + 10, m_nextTop + 10);
}

void StateSheet::addRow(const Row& row) {
    const int top = m_nextTop;
    m_rows.emplace_back(top, row);
    for (int column = 0; column < 5; ++column) {
        SkinButton* button = makeButton(row, column, top);
        switch (column) {
        case 1:
            enter(button);
            break;
        case 2:
            press(button);
            break;
        case 3:
            button->setToggleMode(true);
            button->setChecked(true);
            break;
        case 4:
            button->setEnabled(false);
            break;
        default:
            break;
        }
    }
    m_nextTop += std::max(row.size.height(), 20) + 12;
}

SkinButton* StateSheet::makeButton(const Row& row, int column, int top) {
    auto* button = new SkinButton(this);
    button->setGeometry(kNameWidth + column * kCellWidth + 8, top, row.size.width(),
                        row.size.height());
    button->setImages(m_pictures.picture(row.pictures[0]), m_pictures.picture(row.pictures[1]),
                      m_pictures.picture(row.pictures[2]), m_pictures.picture(row.pictures[3]));
    button->setShowCaption(!row.caption.isEmpty());
    button->setBackColor(row.surface == Surface::Light ? skin::kContent : skin::kSurface);
    const QColor ink = row.ink == Ink::Black ? Qt::black : Qt::white;
    button->setTextColors(ink, ink, ink);
    if (row.shape == Shape::CheckBox) {
        button->setSquare(true);
        button->setCaption(row.caption, row.size.height() + 4, 4);
        button->setFont(14, 400);
    } else {
        button->setCaption(row.caption);
        button->setFont(row.size.height() >= 19 ? 15 : 13, 700);
    }
    return button;
}

void StateSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), skin::kSurface);
    painter.setPen(QColor(0xA8, 0xB0, 0xBC));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    for (int column = 0; column < 5; ++column) {
        painter.drawText(QRect(kNameWidth + column * kCellWidth + 8, 10, kCellWidth, 20),
                         Qt::AlignLeft, kColumns[column]);
    }
    font.setBold(false);
    painter.setFont(font);
    for (const auto& [top, row] : m_rows) {
        const int height = std::max(row.size.height(), 20);
        if (row.surface == Surface::Light) {
            painter.fillRect(QRect(kNameWidth, top - 5, 5 * kCellWidth, height + 10),
                             skin::kContent);
        }
        painter.setPen(Qt::white);
        painter.drawText(QRect(12, top, kNameWidth - 16, height), Qt::AlignVCenter | Qt::AlignLeft,
                         row.name);
    }
}

} // namespace oblen::gallery
