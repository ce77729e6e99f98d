#pragma once

#include <sys/types.h>

namespace oblen::test {

// The CPU time (user and system) a running process has used so far, in milliseconds.
double cpuMsOf(pid_t pid);

// How often the threads of a running process have woken up so far: each wake-up ends in a
// voluntary context switch when the thread waits again. Summed over its threads.
long wakeUpsOf(pid_t pid);

} // namespace oblen::test
