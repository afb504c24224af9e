#pragma once
// Runs a shell command as a player or the build would, for tests of the executables.

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace pel::test {

struct CommandRun {
    int status = -1;  // the exit status; -1 when the command could not run or did not exit
    std::string out;  // what it printed (the command redirects standard error itself)
};

inline CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

} // namespace pel::test
