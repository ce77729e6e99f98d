#include "skin/SkinCatalog.h"

#include "skin/BackgroundArt.h"
#include "skin/ButtonArt.h"
#include "skin/ControlArt.h"

#include <QDir>
#include <QFileInfo>

namespace oblen::skin {
namespace {

constexpr auto kOutline = SkinPicture::Colours::BlackAndWhite;

// Which picture of a button base name shows which face: most buttons read "-1" normal, "-2"
// pressed, "-3" hover; the page tabs and profile buttons read "-2" as hover and "-3" as pressed.
enum class StateOrder { PressedSecond, HoverSecond };

// The three state pictures of a button base name.
void addStates(std::vector<SkinPicture>& pictures, const QString& base, QSize size,
               const std::function<QImage(QSize, Face)>& draw,
               StateOrder order = StateOrder::PressedSecond) {
    const Face second = order == StateOrder::PressedSecond ? Face::Pressed : Face::Hover;
    const Face third = order == StateOrder::PressedSecond ? Face::Hover : Face::Pressed;
    const Face faces[] = {Face::Normal, second, third};
    for (int i = 0; i < 3; ++i) {
        const Face face = faces[i];
        pictures.push_back({QStringLiteral("%1-%2.png").arg(base).arg(i + 1), size,
                            [draw, face](QSize s) { return draw(s, face); }});
    }
}

void addButtons(std::vector<SkinPicture>& p) {
    using namespace ButtonArt;
    addStates(p, "buttons/ok", {93, 26}, command);
    p.push_back({"buttons/ok-4.png", {93, 26}, [](QSize s) { return command(s, Face::Disabled); }});
    addStates(p, "buttons/min", {14, 13}, minimise);
    addStates(p, "buttons/close", {14, 13}, ButtonArt::close);
    addStates(p, "buttons/tabbutton", {162, 20}, tab, StateOrder::HoverSecond);
    addStates(p, "buttons/ProfileButton", {85, 19}, profile, StateOrder::HoverSecond);
    addStates(p, "buttons/ButtonAssign", {147, 20}, assignment);
    p.push_back({"buttons/RedButton-1.png", {101, 18}, [](QSize s) {
                     return assignment(s, Face::Disabled);
                 }});
    p.push_back({"buttons/checkbox1-1.png", {16, 16}, [](QSize s) { return checkbox(s, false); }});
    p.push_back({"buttons/checkbox1-2.png", {16, 16}, [](QSize s) { return checkbox(s, true); }});
    p.push_back({"buttons/checkbox1-3.png", {16, 16}, disabledCheckbox});
    p.push_back({"buttons/color-mode-page-1.png", {150, 26}, [](QSize s) {
                     return lightingMode(s, Face::Normal, false);
                 }});
    p.push_back({"buttons/color-mode-page-2.png", {150, 26}, [](QSize s) {
                     return lightingMode(s, Face::Pressed, false);
                 }});
    p.push_back({"buttons/color-mode-page-3.png", {150, 26}, [](QSize s) {
                     return lightingMode(s, Face::Normal, true);
                 }});
    p.push_back({"buttons/color-mode-page-4.png", {150, 26}, [](QSize s) {
                     return lightingMode(s, Face::Pressed, true);
                 }});
    p.push_back({"buttons/iconstart1.png", {30, 23}, [](QSize s) { return record(s, false); }});
    p.push_back({"buttons/iconstart2.png", {30, 23}, [](QSize s) { return record(s, true); }});
    p.push_back({"buttons/iconstop1.png", {30, 23}, [](QSize s) { return stop(s, false); }});
    p.push_back({"buttons/iconstop2.png", {30, 23}, [](QSize s) { return stop(s, true); }});
    p.push_back({"buttons/iconstart3.png", {30, 23}, disabledRecord});
    p.push_back({"buttons/iconstop3.png", {30, 23}, disabledStop});
}

void addBackgrounds(std::vector<SkinPicture>& p) {
    using namespace BackgroundArt;
    const QSize window(800, 612);
    p.push_back({"background/cfgMainback.png", window, mainWindow});
    p.push_back({"background/cfgMainback.bmp", window, mainOutline, kOutline});
    p.push_back({"background/dlg.png", kDialogArtSize, dialog});
    p.push_back({"background/cfgMainback2.bmp", {478, 292}, dialogOutline, kOutline});
    p.push_back({"background/cfgMainback3.bmp", kDialogArtSize, dialogOutline, kOutline});
    p.push_back({"background/cfgMainback4.bmp", {560, 440}, dialogOutline, kOutline});
    p.push_back({"background/mouse-layout-front.png", {201, 280}, mouseLayout});
    p.push_back({"background/light.png", {608, 281}, lightingStage});
    p.push_back({"background/warn.png", {96, 90}, warning});
    p.push_back({"background/macrolist-back.bmp", {175, 299}, listPattern});
    p.push_back({"background/DPI-1.png", {62, 22}, [](QSize s) {
                     return ButtonArt::dpiStage(s, Face::Normal);
                 }});
    p.push_back({"background/DPI-2.png", {62, 22}, [](QSize s) {
                     return ButtonArt::dpiStage(s, Face::Pressed);
                 }});
    const std::pair<const char*, QColor> swatches[] = {
        {"红色", QColor(255, 0, 0)},    {"绿色", QColor(0, 255, 0)},
        {"蓝色", QColor(0, 0, 255)},    {"青色", QColor(0, 255, 255)},
        {"黄色", QColor(255, 255, 0)},  {"紫色", QColor(255, 0, 255)},
        {"白色", QColor(255, 255, 255)}};
    for (const auto& swatch : swatches) {
        const QColor colour = swatch.second;
        p.push_back({QStringLiteral("background/%1.png").arg(QString::fromUtf8(swatch.first)),
                     {24, 24},
                     [colour](QSize s) { return colourSwatch(s, colour); }});
    }
}

void addControls(std::vector<SkinPicture>& p) {
    using namespace ControlArt;
    const QSize menuEntry(170, 22);
    p.push_back({"background/menuitem-n.png", menuEntry,
                 [](QSize s) { return menuItem(s, false, false); }});
    p.push_back(
        {"background/menuitem-d.png", menuEntry, [](QSize s) { return menuItem(s, true, false); }});
    p.push_back({"background/menuitem-d2.png", menuEntry,
                 [](QSize s) { return menuItem(s, false, true); }});
    p.push_back(
        {"background/menuitem-n2.png", menuEntry, [](QSize s) { return menuItem(s, true, true); }});
    p.push_back({"background/menuitem-d-b.png", {301, 26}, keyField});
    p.push_back({"background/423.png", {7, 9}, [](QSize s) { return stepMark(s, true); }});
    p.push_back({"background/424.png", {7, 9}, [](QSize s) { return stepMark(s, false); }});
    p.push_back({"background/trackbar-back-b.png", {210, 18}, [](QSize s) {
                     return horizontalTrack(s, false);
                 }});
    p.push_back({"background/dbclick-back.png", {210, 18}, [](QSize s) {
                     return horizontalTrack(s, true);
                 }});
    p.push_back({"controls/circle.png", {19, 18}, [](QSize s) { return badge(s, Chevron::None); }});
    p.push_back(
        {"controls/circle_up.png", {19, 18}, [](QSize s) { return badge(s, Chevron::Up); }});
    p.push_back(
        {"controls/circle_down.png", {19, 18}, [](QSize s) { return badge(s, Chevron::Down); }});
    p.push_back({"controls/y.png", {10, 18}, [](QSize s) { return thumb(s, true); }});
    p.push_back({"controls/x.png", {22, 12}, [](QSize s) { return thumb(s, false); }});
    p.push_back({"controls/x2.png", {51, 12}, [](QSize s) { return thumb(s, false); }});
    p.push_back({"controls/x3.png", {22, 12}, [](QSize s) { return thumb(s, false); }});
    p.push_back({"controls/dpi-indicator-x2.png", {51, 181}, [](QSize s) {
                     return verticalTrack(s, true, false);
                 }});
    p.push_back({"controls/dpi-indicator-x.png", {22, 181}, [](QSize s) {
                     return verticalTrack(s, false, false);
                 }});
    p.push_back({"controls/dpi-indicator-y.png", {22, 181}, [](QSize s) {
                     return verticalTrack(s, false, true);
                 }});
    const QSize bar(474, 42);
    p.push_back({"controls/updatebar_n.jpg", bar, progressBarEmpty});
    p.push_back({"controls/updatebar_o.jpg", bar, progressBarFilled});
    p.push_back({"controls/updatebar_Mask.BMP", bar, progressBarMask, kOutline});
    p.push_back({"oblen-kx7.png", {128, 128}, [](QSize s) { return applicationIcon(s.width()); }});
}

// Outlines, progress pictures and the list pattern carry no alpha: BMP and JPEG are opaque.
QImage forFile(const QImage& image, const QString& suffix, SkinPicture::Colours colours) {
    if (colours == SkinPicture::Colours::BlackAndWhite) {
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    }
    if (suffix == "bmp") {
        return image.convertToFormat(QImage::Format_RGB888);
    }
    if (suffix == "jpg") {
        return image.convertToFormat(QImage::Format_RGB32);
    }
    return image;
}

} // namespace

std::vector<SkinPicture> skinPictures() {
    std::vector<SkinPicture> pictures;
    addButtons(pictures);
    addBackgrounds(pictures);
    addControls(pictures);
    return pictures;
}

bool writeSkin(const QString& root, QString& error) {
    const QString base = root + "/images/0409/";
    for (const SkinPicture& picture : skinPictures()) {
        const QString path = base + picture.path;
        const QString suffix = QFileInfo(path).suffix().toLower();
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QImage image = forFile(picture.draw(picture.size), suffix, picture.colours);
        // Quality matters for JPEG only; PNG keeps Qt's default, full compression.
        const int quality = suffix == "jpg" ? 95 : -1;
        if (image.size() != picture.size ||
            !image.save(path, suffix.toUpper().toLatin1().constData(), quality)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace oblen::skin
