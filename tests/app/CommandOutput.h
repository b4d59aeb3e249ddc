#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

// What a shell command printed on standard output, and how it exited.
struct CommandOutput {
    int exitCode = -1;
    std::string out;
};

// Runs the command through the shell; exit code -1 when it could not start
// or did not exit normally.
inline CommandOutput RunCommandOutput(const std::string& command)
{
    CommandOutput result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
