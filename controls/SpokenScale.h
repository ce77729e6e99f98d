#pragma once

#include <QString>
#include <functional>
#include <utility>

namespace oblen {

// What a slider's positions stand for, as a screen reader is to hear them: the value at a
// position and the position nearest a value (which need not grow the way the positions do),
// the smallest step between values, and the text of a value ("%1" the value, "%2" the
// largest).
struct SpokenScale {
    std::function<int(int position)> valueAt;
    std::function<int(int value)> positionOf;
    int step = 1;
    QString text;

    // The positions themselves, in steps of one.
    static SpokenScale positions(QString text) {
        return {[](int position) { return position; }, [](int value) { return value; }, 1,
                std::move(text)};
    }
};

} // namespace oblen
