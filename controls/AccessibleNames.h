#pragma once

#include "settings/SkinText.h"

#include <QString>
#include <QWidget>
#include <filesystem>

namespace oblen {

// The names a screen reader speaks for controls that show only a picture, from the section
// [ACCESSIBLE] of skins.ini, so that a translation of the skin carries them. A control with a
// caption is named by it, and one with a label beside it by the label (made its buddy); these
// names are for the rest. Each lookup reads the file as it is now; a missing key is empty.
class AccessibleNames {
  public:
    enum class Name {
        Minimise = 1,
        Close = 2,
        StartRecording = 10,
        StopRecording = 11,
        FixedDelayField = 24,
        RepeatCountField = 25,
        Progress = 28,
        DpiValue = 29,    // what a DPI slider's value is heard as
        PointerStep = 30, // what a pointer slider's value is heard as
    };
    enum class Axis { Both, X, Y };
    static constexpr const char* kSection = "ACCESSIBLE";

    explicit AccessibleNames(const std::filesystem::path& installFolder);

    // Names a control that shows only a picture, for a screen reader and, as its tooltip, for
    // whoever points at it.
    static void namePicture(QWidget& control, const QString& name);

    QString name(Name name) const;
    // The seven colour buttons of the lighting page, 0 red ... 6 white.
    QString colour(int index) const;
    // The badges of the assignment rows, 0 ... 6 the mouse buttons 1 to 7, 7 and 8 the wheel.
    QString rowBadge(int row) const;
    // A DPI-stage slider, stage 0 ... 4, both axes or one.
    QString stageSlider(int stage, Axis axis) const;
    // The DPI number under a stage, which takes a typed number.
    QString stageNumber(int stage) const;
    // A macro step: its key or button as the list shows it, pressed or released.
    QString pressedStep(const QString& step) const;
    QString releasedStep(const QString& step) const;

  private:
    QString text(int key) const;

    SkinText m_texts;
};

} // namespace oblen
