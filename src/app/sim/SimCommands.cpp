#include "app/sim/SimCommands.h"

#include <cstdio>

namespace drovenne::sim {

const char* Usage()
{
    return "usage:\n"
           "  drovenne-sim levels\n"
           "      every level as JSON, in list order\n"
           "  drovenne-sim run --level NAME|ID [--seed N] [--seconds S] [--timescale 1|2]\n"
           "      plays a new game headless in frames of 1/60 s for S seconds (default 60)\n"
           "      and prints the game record as JSON\n";
}

int Dispatch(const std::vector<std::string>& args)
{
    if (args.empty()) {
        throw UsageError("no command given");
    }
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "levels") {
        return LevelsCommand(rest);
    }
    if (command == "run") {
        return RunCommand(rest);
    }
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(Usage(), stdout);
        return 0;
    }
    throw UsageError("unknown command '" + command + "'");
}

} // namespace drovenne::sim
