#pragma once
// What a few tests need of the machine beyond the game itself: other processes (a save killed
// mid-write), threads (SDL's silent audio driver), named pipes (content that is no regular file) and
// file locks (another copy of the game holding the data folder).
// The game's WebAssembly build, whose tests run under node, has none of them; there such a test is
// reported as skipped, never as passed.

#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define PELMORA_NEEDS_PROCESSES() GTEST_SKIP() << "the WebAssembly build starts no processes"
#define PELMORA_NEEDS_THREADS() GTEST_SKIP() << "the WebAssembly build runs on one thread"
#define PELMORA_NEEDS_PIPES() GTEST_SKIP() << "the WebAssembly build's file system has no pipes"
#define PELMORA_NEEDS_FILE_LOCKS() GTEST_SKIP() << "the WebAssembly build's file system has no locks"
#else
#define PELMORA_NEEDS_PROCESSES() static_cast<void>(0)
#define PELMORA_NEEDS_THREADS() static_cast<void>(0)
#define PELMORA_NEEDS_PIPES() static_cast<void>(0)
#define PELMORA_NEEDS_FILE_LOCKS() static_cast<void>(0)
#endif
