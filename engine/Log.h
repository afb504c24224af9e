#pragma once
// The platform's log: one line per call on standard error, printf-style.

namespace pel {
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Silences the log (tests that feed bad files on purpose use it to keep output readable).
void setLogQuiet(bool quiet);
} // namespace pel
