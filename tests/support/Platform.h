#pragma once
// What a few tests need of the machine beyond the game itself: other processes (a save killed
// mid-write) and threads (SDL's silent audio driver). The game's WebAssembly build, whose tests run
// under node, has neither; there such a test is reported as skipped, never as passed.

#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define PELMORA_NEEDS_PROCESSES() GTEST_SKIP() << "the WebAssembly build starts no processes"
#define PELMORA_NEEDS_THREADS() GTEST_SKIP() << "the WebAssembly build runs on one thread"
#else
#define PELMORA_NEEDS_PROCESSES() static_cast<void>(0)
#define PELMORA_NEEDS_THREADS() static_cast<void>(0)
#endif
