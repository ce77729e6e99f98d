#include "StateSheet.h"

#include "CBitmapBtn.h"
#include "SkinTheme.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace oblen::gallery {
namespace {

constexpr int kNameWidth = 150;
constexpr int kCellWidth = 184;
const char* const kColumns[] = {"Normal", "Hover", "Pressed", "Checked", "Disabled"};

// Puts a button into a state as the pointer would.
void enter(CBitmapBtn* button) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(button, &event);
}

void press(CBitmapBtn* button) {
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
    auto states = [](const QString& base) {
        return std::array<QString, 4>{base + "-1.png", base + "-3.png", base + "-2.png",
                                      base + "-1.png"};
    };
    auto row = [&](QString name, std::array<QString, 4> pictures, QSize size, QString text,
                   bool light, bool dark, bool square = false) {
        Row r{std::move(name),
              {pictures[0], pictures[1], pictures[2], pictures[3]},
              size,
              std::move(text),
              light,
              dark,
              square};
        addRow(r);
    };
    row("Command", states("buttons/ok"), {93, 26}, caption("General", 48), false, false);
    row("Page tab", states("buttons/tabbutton"), {162, 20}, caption("General", 49), false, false);
    row("Profile", states("buttons/ProfileButton"), {85, 19}, caption("General", 53), false, true);
    auto assign = states("buttons/ButtonAssign");
    assign[3] = "buttons/RedButton-1.png";
    row("Assignment", assign, {147, 20}, QString::fromStdString(texts.functionLabel(1)), true,
        true);
    const QString mode1 = "buttons/color-mode-page-1.png", mode3 = "buttons/color-mode-page-3.png";
    row("Lighting mode", {mode1, mode1, "buttons/color-mode-page-2.png", mode1}, {150, 26},
        caption("General", 80), false, true);
    row("Lighting mode", {mode3, mode3, "buttons/color-mode-page-4.png", mode3}, {150, 26},
        caption("General", 84), true, true);
    const QString dpi1 = "background/DPI-1.png";
    row("DPI stage", {dpi1, dpi1, "background/DPI-2.png", dpi1}, {62, 22}, caption("General", 15),
        true, false);
    const QString box = "buttons/checkbox1-1.png";
    row("Check box", {box, box, "buttons/checkbox1-2.png", box}, {59, 16}, caption("General", 9),
        true, true, true);
    row("Check box", {box, box, "buttons/checkbox1-2.png", box}, {89, 16}, caption("General", 27),
        false, false, true);
    row("Minimise", states("buttons/min"), {14, 13}, {}, false, false);
    row("Close", states("buttons/close"), {14, 13}, {}, false, false);
    row("Record",
        {"buttons/iconstart1.png", "buttons/iconstart2.png", "buttons/iconstart2.png",
         "buttons/iconstart2.png"},
        {30, 23}, {}, false, false);
    row("Stop",
        {"buttons/iconstop1.png", "buttons/iconstop2.png", "buttons/iconstop2.png",
         "buttons/iconstop1.png"},
        {30, 23}, {}, false, false);
    row("Menu entry",
        {"background/menuitem-n.png", "background/menuitem-d.png", "background/menuitem-d.png",
         "background/menuitem-n.png"},
        {190, 22}, QString::fromStdString(texts.functionLabel(6)), false, false);
    row("Sub-menu entry",
        {"background/menuitem-d2.png", "background/menuitem-n2.png", "background/menuitem-n2.png",
         "background/menuitem-d2.png"},
        {190, 22}, QString::fromStdString(texts.functionLabel(8)), false, false);
    const QString field = "background/menuitem-d-b.png";
    row("Key field", {field, field, field, field}, {150, 26}, "Shift + Ctrl + A", false, false);
    for (const char* badge :
         {"controls/circle.png", "controls/circle_up.png", "controls/circle_down.png"}) {
        row("Row badge", {badge, badge, badge, badge}, {19, 18},
            badge == QStringLiteral("controls/circle.png") ? "1" : "", true, true);
    }
    setFixedSize(kNameWidth + 5 * kCellWidth + 10, m_nextTop + 10);
}

void StateSheet::addRow(const Row& row) {
    const int top = m_nextTop;
    m_rows.emplace_back(top, row);
    for (int column = 0; column < 5; ++column) {
        CBitmapBtn* button = makeButton(row, column, top);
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

CBitmapBtn* StateSheet::makeButton(const Row& row, int column, int top) {
    auto* button = new CBitmapBtn(this);
    button->setGeometry(kNameWidth + column * kCellWidth + 8, top, row.size.width(),
                        row.size.height());
    button->setImages(m_pictures.picture(row.pictures[0]), m_pictures.picture(row.pictures[1]),
                      m_pictures.picture(row.pictures[2]), m_pictures.picture(row.pictures[3]));
    button->setShowCaption(!row.caption.isEmpty());
    button->setBackColor(row.lightSurface ? skin::kContent : skin::kSurface);
    const QColor ink = row.darkInk ? Qt::black : Qt::white;
    button->setTextColors(ink, ink, ink);
    if (row.square) {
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
        if (row.lightSurface) {
            painter.fillRect(QRect(kNameWidth, top - 5, 5 * kCellWidth, height + 10),
                             skin::kContent);
        }
        painter.setPen(Qt::white);
        painter.drawText(QRect(12, top, kNameWidth - 16, height), Qt::AlignVCenter | Qt::AlignLeft,
                         row.name);
    }
}

} // namespace oblen::gallery
