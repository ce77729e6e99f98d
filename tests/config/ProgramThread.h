#pragma once

#include <QApplication>
#include <QMetaObject>

namespace oblen::test {

// Runs f on the program's thread, inside whatever event loop runs there (a modal window's
// too), and gives its result: how a hand on a thread of its own looks at the windows while
// the program's thread sits in a window's exec(). Not to be called once that thread has left
// its event loops.
template <typename F> auto onProgramThread(F f) {
    decltype(f()) result{};
    QMetaObject::invokeMethod(
        qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
}

} // namespace oblen::test
