/*
 * Prints formatted lines to standard error, unless the quiet flag shared by both functions is set.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace pel {
namespace {
bool quietLog = false;
}

void setLogQuiet(bool quiet) { quietLog = quiet; }

void log(const char* format, ...) {
    if (quietLog) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}
} // namespace pel
