#pragma once

#include <sys/types.h>

namespace oblen::test {

// The CPU time (user and system) a running process has used so far, in milliseconds.
double cpuMsOf(pid_t pid);

} // namespace oblen::test
