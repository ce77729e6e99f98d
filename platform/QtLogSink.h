#pragma once

namespace oblen {

// Makes Qt's message handler print every line of a Qt program: the plain C++ layers' lines go
// to it under oblen.settings, oblen.device, oblen.platform and oblen.sim, and each line is led
// by its level and category ("warning: oblen.device: ..."). Called first thing in main(),
// before any thread logs.
void installQtLogSink();

} // namespace oblen
