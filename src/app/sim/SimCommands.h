#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace drovenne::sim {

// Bad command-line arguments: the tool prints the message and the usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const char* Usage();

// Runs the command named by the first argument; returns the exit code.
int Dispatch(const std::vector<std::string>& args);

int LevelsCommand(const std::vector<std::string>& args);
int RunCommand(std::vector<std::string> args);
int ScriptCommand(std::vector<std::string> args);
int AutoplayCommand(std::vector<std::string> args);
int ProgressCommand(std::vector<std::string> args);

} // namespace drovenne::sim
