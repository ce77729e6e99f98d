// The foreign-toplevel protocol's interface tables, as wayland-scanner writes them in C. They
// are compiled here as C++ with C linkage: libwayland-client looks them up by those names, and
// the header's declarations give the constant tables external linkage. The tables' hidden
// visibility, which the header's declarations do not repeat, means nothing in a program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
extern "C" {
#include "agent/wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include "agent/wlr-foreign-toplevel-management-unstable-v1-protocol.c"
}
#pragma GCC diagnostic pop
